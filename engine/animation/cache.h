// The process-wide cache of parsed clips and animator controllers, by file path. Parsed data
// is immutable, so worlds share it; a failed read is cached with its error.
#pragma once
#include <map>
#include <memory>
#include <string>

namespace engine {

struct AnimationClip;
struct AnimatorController;

namespace detail {
struct AnimationCache {
    template <class T> struct Entry {
        std::shared_ptr<const T> value;
        std::string error;
    };
    std::map<std::string, Entry<AnimationClip>, std::less<>> clips;
    std::map<std::string, Entry<AnimatorController>, std::less<>> controllers;
};
AnimationCache& animationCache();
} // namespace detail

} // namespace engine
