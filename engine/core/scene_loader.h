// Builds objects from scene data and writes them back (copies of scene objects use both).
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/reflection.h"

namespace engine {

/// Builds root objects (and subtrees) without any lifecycle call. On error nothing is left
/// behind: the built objects are freed and `error` names the file, object and field.
/// `templateRoot`: "./" paths resolve inside the first built root (template copies).
bool buildObjects(World& world, const std::vector<std::pair<std::string, Json>>& objects, bool templateRoot,
                  std::vector<GameObject*>& batch, std::string& error);

/// The object and its subtree as scene data; references inside it are relative.
Json saveObject(const GameObject& object);

} // namespace engine
