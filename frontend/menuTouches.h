// How the menu's buttons read touches. Each sits on its own screen-space texture and tests a
// touch with that texture's hit test, in one of three styles:
//   end-tap       every touch that ends over it this frame acts (two such touches act twice);
//   begin-tap     every touch that begins over it this frame acts;
//   held-release  only the first touch counts: while it is over the button the button is
//                 pressed (one click per press); a first touch elsewhere cancels; in a frame
//                 with no touch at all a pressed button acts. Sliding off before lifting opens
//                 nothing.
#pragma once

namespace engine {
class Component;
class ScreenTexture;
} // namespace engine

namespace frontend {

/// The ScreenTexture on the component's own object, or null (logged once).
const engine::ScreenTexture* ownTexture(const engine::Component& self);
/// Touches ending / beginning over the own texture this frame.
int endTaps(const engine::Component& self);
int beginTaps(const engine::Component& self);

enum class Held {
    None,    ///< nothing to do this frame
    Pressed, ///< the first touch is over the button and this press has not clicked yet
    Acts,    ///< no touch, and the button was pressed
};
/// One frame of a held-release button. Sets and clears `pressed` and the click latch `sounds`
/// as the style says; the caller plays the click on Pressed and acts on Acts (clearing what its
/// action clears).
Held heldRelease(const engine::Component& self, bool& pressed, bool& sounds);

} // namespace frontend
