// Scenario tests that begin with the player in control: the game scene starts with the
// wake-up in bed (about 20 s with the rig off); this skips it right after the scene loads.
#pragma once
#include <gtest/gtest.h>

#include "core/names.h"
#include "days/startNewDay.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace support {

/// Completes the game start at once (the choices, then the hand-over). False, with a test
/// failure, when the scene has no game controller with the day hub.
inline bool finishGameStart(engine::World& world) {
    engine::GameObject* gc = world.find(core::objects::GameController);
    auto* day = gc ? gc->getComponent<days::startNewDay>() : nullptr;
    if (!day) {
        ADD_FAILURE() << "no startNewDay on the game controller";
        return false;
    }
    day->finishStart();
    return true;
}

} // namespace support
