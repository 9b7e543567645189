// Everything game code needs of the engine core.
#pragma once
#include "engine/core/component.h"
#include "engine/core/content.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/preferences.h"
#include "engine/core/reflection.h"
#include "engine/core/sequence.h"
#include "engine/core/world.h"
