#include "engine/animation/animation_service.h"

#include <algorithm>

#include "engine/animation/clip_mixer.h"
#include "engine/core/world.h"

namespace engine {

AnimationService::AnimationService(World& world) {
    for (AnimationPlayer* p : world.findComponents<AnimationPlayer>(true)) add(*p);
}

void AnimationService::sceneLoaded(World& world) {
    const auto all = world.findComponents<AnimationPlayer>(true); // switched off ones join later
    for (AnimationPlayer* p : all) p->keepRoom();
    players_.reserve(std::max(players_.size(), all.size()) + 16);
    frame_.reserve(players_.capacity());
}

void AnimationService::add(AnimationPlayer& player) {
    for (const Entry& e : players_)
        if (e.player == &player && e.serial == player.serial()) return;
    const Entry entry{player.gameObject().id(), player.serial(), &player};
    if (!players_.empty()) {
        // Scene order is object creation order; components of one object in their own order.
        const AnimationPlayer& last = *players_.back().player;
        if (last.gameObject().serial() > player.gameObject().serial()) sorted_ = false;
    }
    players_.push_back(entry);
}

void AnimationService::remove(AnimationPlayer& player) {
    auto same = [&](const Entry& e) { return e.player == &player; };
    std::erase_if(players_, same);
    std::erase_if(frame_, same);
}

AnimationPlayer* AnimationService::live(World& world, const Entry& e) const {
    Component* c = world.componentBySerial(e.object, e.serial);
    return c == e.player ? e.player : nullptr;
}

void AnimationService::animate(World& world, float dt) {
    std::erase_if(players_, [&](const Entry& e) { return !live(world, e); });
    if (!sorted_) {
        // Object and component serials name each entry once, so no two compare equal and an
        // in-place sort gives the stable order without a scratch buffer.
        std::sort(players_.begin(), players_.end(), [](const Entry& a, const Entry& b) {
            const uint64_t sa = a.player->gameObject().serial(), sb = b.player->gameObject().serial();
            return sa != sb ? sa < sb : a.serial < b.serial;
        });
        sorted_ = true;
    }
    frame_.assign(players_.begin(), players_.end());
    for (size_t i = 0; i < frame_.size(); ++i) {
        AnimationPlayer* p = live(world, frame_[i]);
        if (!p || p->gameObject().destroyed()) continue;
        if (!world.ensureStarted(*p)) continue;
        p->animate(dt);
    }
    frame_.clear();
}

} // namespace engine
