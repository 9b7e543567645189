// On-screen buttons of the game: which of this frame's touches begin or end over one.
// Every button of the game acts on one of these, so a swipe that only passes over it does nothing.
#pragma once

namespace engine {
class ScreenTexture;
} // namespace engine

namespace core {

/// How many of this frame's touches end (the finger lifted) over `button`.
int endedTouchesOver(const engine::ScreenTexture& button);
/// How many of this frame's touches begin over `button`.
int beganTouchesOver(const engine::ScreenTexture& button);

} // namespace core
