// Samples every active clip player and animator once a frame, in scene order, after the
// scripts and navigation (so a speed or a play set this frame applies at once).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/ids.h"
#include "engine/core/service.h"

namespace engine {

class AnimationPlayer;

class AnimationService : public Service {
public:
    /// Registers every player that already exists in the world (they were created before
    /// the service was installed).
    explicit AnimationService(World& world);

    void animate(World& world, float dt) override;
    /// Every player of the new scene, switched on or not, makes room for its clip states.
    void sceneLoaded(World& world) override;

    // --- used by AnimationPlayer ---
    void add(AnimationPlayer& player);
    void remove(AnimationPlayer& player);
    size_t playerCount() const { return players_.size(); }

private:
    // Checked through the world before each use, so an entry whose component went away
    // without a destroy call (never created) cannot dangle.
    struct Entry {
        ObjectId object;
        uint64_t serial;
        AnimationPlayer* player;
    };
    AnimationPlayer* live(World& world, const Entry& e) const;

    std::vector<Entry> players_; // sorted by scene order when `sorted_`
    std::vector<Entry> frame_;   // this frame's copy: events may add or remove players
    bool sorted_ = true;
};

} // namespace engine
