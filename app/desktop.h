// The desktop loop: the game in a window at the display's rate.
#pragma once
#include "app/options.h"

namespace app {

using DesktopOptions = Options;

/// Opens the window, loads the scene and runs until the window closes. With a screenshot
/// file: renders `frames` frames at a fixed 1/60 s, writes the PNG and returns 0. With
/// benchFrames: runs that many frames without vsync and prints the median and p95 frame time.
int runDesktop(const DesktopOptions& options);

} // namespace app
