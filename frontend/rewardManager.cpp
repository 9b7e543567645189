#include "frontend/rewardManager.h"

#include "engine/core/reflection.h"

namespace frontend {

// A destroyed instance must never be reached through the class-wide pointer.
rewardManager::~rewardManager() {
    if (Instance == this) Instance = nullptr;
}

void rewardManager::reflect(engine::ClassBuilder<rewardManager>& c) { ENGINE_FIELDS(c, VideoButton); }

} // namespace frontend
