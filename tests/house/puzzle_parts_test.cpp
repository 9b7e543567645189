// The puzzles' components in small worlds: the plate's step rule, the sliding door's run, the
// crank button's touch rule, the hint texts and the book counter, and the holes a scene may have.
#include <gtest/gtest.h>

#include "core/prefs.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/colliders.h"
#include "engine/screen/screen_elements.h"
#include "house/floorHole.h"
#include "house/painting.h"
#include "house/playerVevar.h"
#include "house/slidingPlates.h"
#include "tests/house/fixture.h"

namespace {

using engine::Vec3;

// ---------------------------------------------------------------- sliding plates
struct PlateCase {
    // A flag that is true means that side is free. The step is the expected change in local
    // position, half a unit along x or z.
    bool upp, h, ner, v;
    Vec3 step;
};

TEST(SlidingPlate, TheFirstFreeSideInTheOrderUppHNerVDecides) {
    // Rows with two free sides settle the order. Upp and H together move by -0.5 in z, so Upp
    // wins, while H and V together move by -0.5 in x, so H beats V. With no side free the plate
    // stays.
    const PlateCase cases[] = {
        {true, true, false, false, {0, 0, -0.5f}}, {false, true, true, false, {-0.5f, 0, 0}},
        {false, false, true, true, {0, 0, 0.5f}},  {true, false, false, true, {0, 0, -0.5f}},
        {false, true, false, true, {-0.5f, 0, 0}}, {false, false, false, true, {0.5f, 0, 0}},
        {false, false, false, false, {0, 0, 0}},
    };
    for (const PlateCase& c : cases) {
        test::DoorWorld d;
        auto& plate = d.w().createObject("Plate");
        plate.setLocalPosition({1, 2, 3});
        auto* p = plate.addComponent<house::plattaflyttas>();
        p->Upp = c.upp, p->H = c.h, p->Ner = c.ner, p->V = c.v;
        p->flyttaPlatta = test::DoorWorld::sound("slide");
        // One frame first, so the plate's component has started before MovePlatta is called.
        d.w().step(support::kFrame);
        p->MovePlatta();
        // The plate starts away from the origin, so a move that set a position instead of adding a
        // step would show up here.
        const Vec3 moved = plate.localPosition() - Vec3{1, 2, 3};
        EXPECT_NEAR(glm::length(moved - c.step), 0, 1e-5f) << c.upp << c.h << c.ner << c.v;
        d.w().step(support::kFrame);
        // A plate that cannot move must also stay silent. The count is read after another frame,
        // which gives the sound time to be played.
        EXPECT_EQ(d.played("slide"), c.step == Vec3{0} ? 0u : 1u);
    }
}

TEST(SlidingPlate, MovesAtMostOnceAFrameHoweverManyTapsBeginOnIt) {
    test::DoorWorld d;
    auto& plate = d.w().createObject("Plate");
    auto* p = plate.addComponent<house::plattaflyttas>();
    p->Upp = true;
    d.w().step(support::kFrame);
    p->MovePlatta();
    p->MovePlatta(); // a second touch in the same frame: the side flags have not caught up
    EXPECT_FLOAT_EQ(plate.localPosition().z, -0.5f);
    // The next frame lifts the limit, so the third call moves the plate again, from -0.5 to -1.0.
    d.w().step(support::kFrame);
    p->MovePlatta();
    EXPECT_FLOAT_EQ(plate.localPosition().z, -1.0f);
}

// ---------------------------------------------------------------- the sliding door
TEST(SlidingDoor, OpensWhilePressedSlidesBackFromWhereItIsAndStopsItsSoundAtTheEnds) {
    test::DoorWorld d;
    auto& door = d.w().createObject("Door");
    // Only x should change as the door slides. The odd y and z are there to be checked unchanged
    // at the end.
    door.setPosition({3, 1, 4});
    auto* src = door.addComponent<engine::AudioSource>();
    src->playOnAwake = false;
    src->loop = true;
    src->clip = test::DoorWorld::sound("slideLoop");
    auto* s = door.addComponent<house::doorSlide>();
    d.w().step(support::kFrame);
    // Closed when it starts; its first frame already runs it a frame's way past the end.
    EXPECT_GE(door.position().x, house::kSlideDoorClosedX);
    EXPECT_LT(door.position().x, house::kSlideDoorClosedX + 0.06f);
    EXPECT_TRUE(s->maxV);

    s->plattaTryck = true;
    s->StartSound();
    support::stepFor(d.w(), 0.7);
    const float halfway = door.position().x;
    // 2.1 units in 0.7 s is 3 units a second. At 60 frames a second that is 0.05 a frame, so the
    // margin of 0.06 used in this test allows about one frame of travel.
    EXPECT_NEAR(halfway, house::kSlideDoorClosedX - 2.1f, 0.06f);
    EXPECT_FALSE(s->maxV);
    EXPECT_TRUE(src->isPlaying());

    // The check one frame later must find the door just past the halfway point, so a door that
    // jumped to an end before sliding back would fail.
    s->plattaTryck = false; // stepped off halfway: back from where it is
    d.w().step(support::kFrame);
    EXPECT_GT(door.position().x, halfway);
    EXPECT_LT(door.position().x, halfway + 0.06f);
    support::stepFor(d.w(), 0.3);
    const float back = door.position().x;
    s->plattaTryck = true; // on again: it turns round
    d.w().step(support::kFrame);
    EXPECT_LT(door.position().x, back);

    // At 3 units a second this allows up to 6 units of travel, enough to reach the open end, where
    // the door stops and silences its loop.
    support::stepFor(d.w(), 2.0);
    EXPECT_TRUE(s->maxH);
    EXPECT_LE(door.position().x, house::kSlideDoorOpenX);
    EXPECT_GT(door.position().x, house::kSlideDoorOpenX - 0.06f); // not clamped: a frame's run past
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FLOAT_EQ(door.position().y, 1);
    EXPECT_FLOAT_EQ(door.position().z, 4);
}

// ---------------------------------------------------------------- the crank button
struct CrankButton {
    // A crank, its sound and a screen button wired together, with helpers to feed in touches. The
    // world comes first among the members because the pointers after it refer to objects that live
    // in it.
    test::DoorWorld d;
    house::playerVevar* crank = nullptr;
    house::vevarBrunnLjud* sound = nullptr;
    engine::Vec2 at{};

    CrankButton() {
        auto& rig = d.w().createObject("Rig");
        crank = rig.addComponent<house::playerVevar>();
        auto& well = d.w().createObject("WellSound");
        auto* src = well.addComponent<engine::AudioSource>();
        src->playOnAwake = false;
        src->loop = true;
        sound = well.addComponent<house::vevarBrunnLjud>();
        sound->vevLjud = test::DoorWorld::sound("crank");
        auto& button = d.w().createObject("CrankButton");
        button.setPosition({0.5f, 0.5f, 0});
        auto* tex = button.addComponent<engine::ScreenTexture>();
        // A square of 100 pixels whose offset of -50 centres it on the button's position, so a
        // touch less than 50 pixels to the side still hits.
        tex->pixelInset = {-50, -50, 100, 100};
        auto* b = button.addComponent<house::vevaBrunnsVev>();
        b->brunnsVevScriptHolder.reset(crank);
        b->brunnsLjud.reset(sound);
        d.w().step(support::kFrame);
        // Read from the texture after a frame rather than worked out, so the test does not depend
        // on the screen's size.
        at = tex->screenRect().center();
    }
    // Runs exactly one frame with one finger. A call stands for one frame of a gesture, so a held
    // touch needs a call for each frame.
    void touch(engine::TouchPhase phase, engine::Vec2 p) {
        engine::InputFrame in;
        in.touches.push_back({.fingerId = 0, .position = p, .phase = phase});
        d.w().step(support::kFrame, in);
    }
};

TEST(CrankButton, AStillTouchHoldsAMovingOneDoesNotAndLettingGoStopsTheSound) {
    CrankButton c;
    c.touch(engine::TouchPhase::Began, c.at);
    EXPECT_FALSE(c.crank->playerHoldButton);
    // The touch drifts by at most 4 pixels and so stays on the button. It is the Moved phase that
    // keeps the crank from being held, not the place.
    for (int i = 0; i < 5; ++i) c.touch(engine::TouchPhase::Moved, c.at + engine::Vec2{float(i), 0});
    EXPECT_FALSE(c.crank->playerHoldButton); // a moving touch never cranks
    c.touch(engine::TouchPhase::Stationary, c.at);
    EXPECT_TRUE(c.crank->playerHoldButton);

    // Set by hand in place of a turning crank, so the sound can be tested without one.
    c.sound->PlayerVevar = true; // the crank turns
    c.touch(engine::TouchPhase::Stationary, c.at);
    EXPECT_EQ(c.d.played("crank"), 1u);
    auto* src = c.sound->gameObject().getComponent<engine::AudioSource>();
    EXPECT_TRUE(src->isPlaying());
    c.touch(engine::TouchPhase::Ended, c.at);
    EXPECT_FALSE(c.crank->playerHoldButton);
    EXPECT_FALSE(c.sound->PlayerVevar);
    // Letting go only clears the flags. The sound component sees that in its next frame and stops
    // the source then.
    c.d.w().step(support::kFrame);
    EXPECT_FALSE(src->isPlaying()); // and the sound with it
    c.touch(engine::TouchPhase::Ended, c.at + engine::Vec2{400, 0}); // elsewhere: nothing
    EXPECT_FALSE(c.crank->playerHoldButton);
}

// ---------------------------------------------------------------- hint texts and books
struct Hint {
    test::DoorWorld d;
    engine::GameObject* text = nullptr;
    house::TextInactivate* hint = nullptr;

    explicit Hint(bool twin) {
        auto& parent = d.w().createObject("Hints");
        text = &d.w().createObject("Text", &parent);
        text->setLocalPosition({0, 3, 0});
        text->addComponent<engine::ScreenText>()->text = "hint";
        // TextInactive2 derives from TextInactivate, so one pointer serves both. The text starts
        // at height 3, and the component itself brings it to its resting height.
        hint = twin ? text->addComponent<house::TextInactive2>() : text->addComponent<house::TextInactivate>();
    }
};

TEST(HintText, FirstShowingSlidesDownAndHidesAfterThreeSecondsAndALaterOneWithoutTravelDownStays) {
    for (bool twin : {false, true}) {
        Hint h(twin);
        const float rest = twin ? house::kHintTextHeight2 : house::kHintTextHeight;
        h.d.w().step(support::kFrame);
        EXPECT_TRUE(h.hint->travelDown);
        support::stepFrames(h.d.w(), 10);
        // Eleven frames have run, one before the flag was checked and ten after it, so the text is
        // 11 x 0.001 = 0.011 below its rest.
        EXPECT_NEAR(h.text->localPosition().y, rest - 0.011f, 1e-4f) << twin; // 0.001 a frame
        support::stepFor(h.d.w(), 2.7);
        EXPECT_TRUE(h.text->activeSelf());
        support::stepFor(h.d.w(), 0.2);
        EXPECT_FALSE(h.text->activeSelf());
        // Hiding puts both the height and the timer back, so a later showing starts from the same
        // state as the first.
        EXPECT_FLOAT_EQ(h.text->localPosition().y, rest);
        EXPECT_FLOAT_EQ(h.hint->timer, 3.0f);

        h.text->setActive(true); // shown again, no travelDown: it stays
        support::stepFor(h.d.w(), 5);
        EXPECT_TRUE(h.text->activeSelf());
        EXPECT_FLOAT_EQ(h.text->localPosition().y, rest);
        // Setting the flag again is what starts a new slide and a new three seconds. Switching the
        // text on does not.
        h.hint->travelDown = true;
        support::stepFor(h.d.w(), 3.1);
        EXPECT_FALSE(h.text->activeSelf());
    }
}

TEST(HintText, TheTimerRunsOnFrameTimeSoAPausedGameKeepsItUp) {
    Hint h(false);
    h.d.w().step(support::kFrame);
    h.d.w().time.timeScale = 0;
    // Longer than the three seconds the hint normally lasts, so a timer running on real time would
    // have hidden it.
    support::stepFor(h.d.w(), 5);
    EXPECT_TRUE(h.text->activeSelf());
    h.d.w().time.timeScale = 1;
    support::stepFor(h.d.w(), 3.1);
    EXPECT_FALSE(h.text->activeSelf());
}

TEST(BookCounter, ShowsZeroOfEightAndAtEightShowsTheSignOnce) {
    Hint sign(false);
    engine::World& w = sign.d.w();
    // Lets the sign start while it is on. It is then switched off, so only the counter can bring
    // it back.
    w.step(support::kFrame);
    sign.text->setActive(false);
    auto& counter = w.createObject("Books");
    auto* text = counter.addComponent<engine::ScreenText>();
    auto* books = counter.addComponent<house::CountBooks>();
    books->bookText.reset(text);
    books->allaBooksSkylt.reset(sign.hint);
    support::stepFrames(w, 2);
    EXPECT_EQ(text->text, "0 / 8");
    // All eight are counted between two frames, so the text and the sign must follow from the
    // total and not from seeing each step.
    for (int i = 0; i < 8; ++i) books->countUpBooks();
    w.step(support::kFrame);
    EXPECT_EQ(text->text, "8 / 8");
    EXPECT_TRUE(sign.text->activeSelf());
    EXPECT_TRUE(sign.hint->travelDown);
    EXPECT_TRUE(books->findAllBooks);
    support::stepFor(w, 3.2);
    EXPECT_FALSE(sign.text->activeSelf());
    // The total is still eight here. findAllBooks is already set, so the sign must not come back.
    support::stepFor(w, 1);
    EXPECT_FALSE(sign.text->activeSelf()); // once
}

// ---------------------------------------------------------------- holes in the scene
TEST(PuzzleParts, EveryReferenceMayBeMissingTheCallIsSkippedAndLogged) {
    // Made before the world, so that complaints logged while components start are caught too.
    support::LogCapture log;
    test::DoorWorld d;
    engine::World& w = d.w();
    // The zones all lie in the same place, reaching from the floor to 3 m, so one player standing
    // at the origin enters every one of them.
    auto zone = [&](const char* name) -> engine::GameObject& {
        auto& o = w.createObject(name);
        auto* box = o.addComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {2, 3, 2};
        o.setPosition({0, 1.5f, 0});
        return o;
    };
    zone("Plate").addComponent<house::tryckplatta>();
    zone("Floor").addComponent<house::triggerFallFloor>();
    zone("Hole").addComponent<house::placePlanka>();
    zone("Timer").addComponent<house::stratFallTimer>();
    zone("Painting").addComponent<house::tavelbitTrigger>();
    zone("Hint").addComponent<house::NeedToGetOuttrigger>();
    zone("RopeStop").addComponent<house::stopRopeTrigger>();
    w.createObject("Door").addComponent<house::doorSlide>();
    // The flags and the count of eight set here push these components past their idle state, to
    // the point where they need the references that were left empty.
    w.createObject("Crank").addComponent<house::playerVevar>()->vevInPlace = true;
    w.createObject("Sound").addComponent<house::vevarBrunnLjud>()->PlayerVevar = true;
    w.createObject("Books").addComponent<house::CountBooks>()->books = 8;
    auto* cradle = zone("Cradle").addComponent<house::teddyInVagga>();
    d.player({0, 0, 0});
    support::stepFrames(w, 10);
    // Set only after ten frames, so the cradle first runs with the player inside and then takes
    // its fading path, also without its references.
    cradle->fadeDown = true;
    support::stepFrames(w, 10);
    // A lower bound and not an exact count, since how often a component repeats its message is not
    // what is tested. Reaching this line at all shows that no missing reference stopped the run.
    EXPECT_GT(log.count("is not set"), 5);
}

} // namespace
