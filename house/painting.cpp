/*
 * Moves the child room's story on when something enters a zone or a counter fills. Placing a
 * painting piece clears its held flag on the item hub and sets the matching placed flag on the day
 * controller. Laying the teddy in the cradle takes two stages: the trigger arms `fadeDown`, and
 * `update` then fades the teddy over many frames before it shows the ghost child and stores the
 * result. The hint texts work through `travelDown`: a writer switches the text on and sets the
 * flag, and the text slides, hides and rearms itself.
 */
#include "house/painting.h"

#include "core/checked.h"
#include "core/names.h"
#include "core/prefs.h"
#include "days/startNewDay.h"
#include "enemy/EnemyAIHagwen.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/renderers.h"
#include "engine/screen/screen_elements.h"
#include "player/pickUp.h"
#include "player/soundEffects.h"

namespace house {

namespace {
constexpr std::string_view kTeddyTag = "teddy";
// The cradle finds the teddy to fade by this exact object name, so a teddy spawned under another
// name would never fade.
constexpr std::string_view kDroppedTeddy = "Teddy(Clone)";
bool isPlayer(const engine::Collider& other) { return other.gameObject().compareTag(core::tags::Player); }
} // namespace

// ---------------------------------------------------------------- the painting frame
void tavelbitTrigger::reflect(engine::ClassBuilder<tavelbitTrigger>& c) {
    ENGINE_FIELDS(c, checkTavelbitar, checkTavla, tb1Ram, tb2Ram, tb3Ram, tb4Ram, tb1Hand, tb2Hand, tb3Hand, tb4Hand,
                  dropObjectButton, mittenRing, soundHolder);
}

// Reacts to staying rather than entering, so a piece that comes into the hand while the player
// already stands here is placed too.
void tavelbitTrigger::onTriggerStay(engine::Collider& other) {
    if (!isPlayer(other)) return;
    auto* hub = core::need(*this, checkTavelbitar);
    if (!hub) return;
    // One row ties a piece to its four fields. With `havetb2` set, the second row sets
    // `tavelbit2`, shows `tb2Ram` and hides `tb2Hand`.
    struct Piece {
        bool player::pickUp::*held;
        bool days::startNewDay::*placed;
        engine::Ref<engine::GameObject> tavelbitTrigger::*inFrame;
        engine::Ref<engine::GameObject> tavelbitTrigger::*inHand;
    };
    using P = player::pickUp;
    using D = days::startNewDay;
    using T = tavelbitTrigger;
    static constexpr Piece kPieces[] = {
        {&P::havetb1, &D::tavelbit1, &T::tb1Ram, &T::tb1Hand},
        {&P::havetb2, &D::tavelbit2, &T::tb2Ram, &T::tb2Hand},
        {&P::havetb3, &D::tavelbit3, &T::tb3Ram, &T::tb3Hand},
        {&P::havetb4, &D::tavelbit4, &T::tb4Ram, &T::tb4Hand},
    };
    for (const Piece& p : kPieces) {
        if (!(hub->*p.held)) continue;
        // Clearing the flag is what ends the placing: the next step finds nothing held, so the
        // sound plays once.
        hub->*p.held = false;
        if (auto* day = core::need(*this, checkTavla)) day->*p.placed = true;
        core::show(*this, this->*p.inFrame, true);
        core::show(*this, this->*p.inHand, false);
        core::show(*this, dropObjectButton, false);
        core::show(*this, mittenRing, false);
        if (auto* fx = core::need(*this, soundHolder)) fx->tavelbitPlace();
        return; // one item in hand: one piece a step
    }
}

// ---------------------------------------------------------------- the cradle
void teddyInVagga::reflect(engine::ClassBuilder<teddyInVagga>& c) {
    ENGINE_FIELDS(c, vorthaine, teddyTexture, rend, gameController, hagwen, fadeDown, HagwenStartPos);
}

// If the lookup gives null, the fade still runs on the material's own shader.
void teddyInVagga::start() { shader1 = engine::Shader::find(kTeddyFadeShader); }

// The capture check comes before the retagging, so a teddy that enters during a capture keeps its
// tag and can still count on a later entry. Once accepted, the changed tag keeps the same teddy
// from starting a second fade.
void teddyInVagga::onTriggerEnter(engine::Collider& other) {
    auto* her = core::need(*this, hagwen);
    if (her && her->playerGetCaught) return;
    engine::GameObject& teddy = other.gameObject();
    if (!teddy.compareTag(kTeddyTag)) return;
    teddy.setTag(std::string(core::tags::Untagged)); // no longer an item
    fadeDown = true;
    // Knocked out she is left where she lies: switching her off would end her knock-out for good,
    // and she gets up at a start point anyway.
    if (her && !her->knockedOut()) {
        // She is moved while switched off. Without a start point she is still switched off and on,
        // but stays where she is.
        engine::GameObject& body = her->gameObject();
        body.setActive(false);
        if (engine::GameObject* at = core::need(*this, HagwenStartPos)) body.setPosition(at->position());
        body.setActive(true);
    }
    // Set as soon as the teddy is laid, while `TeddyInPlace` is written only when the fade has
    // ended.
    if (auto* day = core::need(*this, gameController)) day->vorthaineAppeard = true;
}

// The material's alpha is the only record of progress, so a pause resumes where it stopped. From
// alpha 1 at 0.3 per second the fade takes about 3.3 s.
void teddyInVagga::update() {
    if (!fadeDown) return;
    if (auto* her = core::need(*this, hagwen); her && her->playerGetCaught) return; // a capture pauses it
    engine::GameObject* teddy = world().find(kDroppedTeddy);
    teddyTexture.reset(teddy);
    if (!teddy) return; // tried again next frame
    auto* r = teddy->getComponentInChildren<engine::MeshRenderer>();
    rend.reset(r);
    if (!r) {
        engine::logErrorOnce("teddyInVagga: ", teddy->path(), " has no MeshRenderer");
        return;
    }
    engine::Material& m = r->material();
    if (shader1) m.shader = shader1;
    m.color.a -= kTeddyFadeSpeed * world().time.deltaTime;
    if (m.color.a > 0) return;
    // Dropped before the teddy is destroyed; otherwise later frames would go on searching for it.
    fadeDown = false;
    core::show(*this, vorthaine, true);
    world().destroy(*teddy);
    core::prefs::writeInt(world(), core::prefs::TeddyInPlace, 1);
}

// ---------------------------------------------------------------- the teddy's guard
void teddyFalls::reflect(engine::ClassBuilder<teddyFalls>& c) { ENGINE_FIELDS(c, objectResetPos, ParentObject, player); }

// Switches off collision for one pair only: the collider on `ParentObject`, not one on this
// object, and the player's character controller.
void teddyFalls::ignorePlayer(engine::GameObject& rig) {
    engine::GameObject* body = core::need(*this, ParentObject);
    if (!body) return;
    auto* mine = body->getComponent<engine::Collider>();
    auto* capsule = rig.getComponent<engine::CharacterController>();
    if (!mine || !capsule) {
        engine::logErrorOnce("teddyFalls on ", gameObject().path(), ": no collider on the teddy or the player");
        return;
    }
    engine::physics(world()).ignoreCollision(*mine, *capsule);
}

void teddyFalls::start() {
    objectResetPos.reset(world().find(core::objects::ObjectResetPoint));
    engine::GameObject* rig = world().find(core::objects::Player);
    player.reset(rig);
    if (rig) ignorePlayer(*rig);
}

void teddyFalls::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    if (o.compareTag(core::tags::Player)) {
        // Repeats the call made in `start`, which covers a player that could not be found then.
        ignorePlayer(o);
    } else if (o.compareTag(core::tags::Resetfloor)) {
        engine::GameObject* at = core::need(*this, objectResetPos);
        engine::GameObject* body = core::need(*this, ParentObject);
        // Moves the whole teddy body, not just the object carrying this trigger.
        if (at && body) body->setPosition(at->position());
    }
}

// ---------------------------------------------------------------- hint texts
void TextInactivate::reflect(engine::ClassBuilder<TextInactivate>& c) { ENGINE_FIELDS(c, travelDown, timer); }
void TextInactive2::reflect(engine::ClassBuilder<TextInactive2>& c) {
    // Registers the inherited fields through the base builder, so both texts share one field list.
    auto base = c.base<TextInactivate>();
    TextInactivate::reflect(base);
}

void TextInactivate::setHeight(float y) {
    engine::Vec3 p = gameObject().localPosition();
    p.y = y;
    gameObject().setLocalPosition(p);
}

void TextInactivate::start() {
    setHeight(restingHeight());
    travelDown = true;
}

// The slide counts frames while the timer counts seconds, so the distance depends on frame rate:
// at 60 frames per second, 3 s gives about 180 steps of 0.001, from 14.15 down to roughly 13.97.
void TextInactivate::update() {
    if (travelDown) {
        timer -= world().time.deltaTime;
        setHeight(gameObject().localPosition().y - kHintTextSlidePerFrame);
    }
    if (timer < 0) {
        travelDown = false;
        // Timer and height are restored before hiding, so the next showing starts with the full
        // time at the resting height.
        timer = kHintTextSeconds;
        setHeight(restingHeight());
        gameObject().setActive(false);
    }
}

void NeedToGetOuttrigger::reflect(engine::ClassBuilder<NeedToGetOuttrigger>& c) { ENGINE_FIELDS(c, needToGetOutText); }

void NeedToGetOuttrigger::onTriggerEnter(engine::Collider& other) {
    // The `destroyed` test stops a further entry from showing the hint again once the zone is
    // marked for removal.
    if (!isPlayer(other) || gameObject().destroyed()) return;
    if (auto* text = core::need(*this, needToGetOutText)) {
        text->gameObject().setActive(true);
        // Needed for a text that has started before, since `start` sets the flag only on the first
        // showing.
        text->travelDown = true;
    }
    world().destroy(gameObject());
}

void CountBooks::reflect(engine::ClassBuilder<CountBooks>& c) {
    ENGINE_FIELDS(c, books, bookText, findAllBooks, allaBooksSkylt);
    ENGINE_OPS(c, countUpBooks);
}

void CountBooks::update() {
    if (auto* text = core::need(*this, bookText)) text->text = std::to_string(books) + " / 8";
    if (books != 8 || findAllBooks) return;
    // Latched before the sign is looked up, so the sign is tried once and is not switched on again
    // after it hides itself.
    findAllBooks = true;
    if (auto* sign = core::need(*this, allaBooksSkylt)) {
        sign->gameObject().setActive(true);
        sign->travelDown = true;
    }
}

} // namespace house
