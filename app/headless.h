// The headless runner: a fixed 60 frames per simulated second, no window, recorded sound.
#pragma once
#include "app/options.h"

namespace app {
/// Runs the scene; prints "frames=<n> objects=<n> sequences=<n>" last. Returns the exit code.
int runHeadless(const Options& options);
} // namespace app
