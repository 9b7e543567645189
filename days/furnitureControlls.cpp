#include "days/furnitureControlls.h"

#include <string_view>
#include <utility>

#include "core/checked.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"

namespace days {

void furnitureControlls::reflect(engine::ClassBuilder<furnitureControlls>& c) {
    ENGINE_FIELDS(c, bordVR, bordVRPos, lampaVR, lampaVRPos, TavlaVR, TavlaVRPos, TavlaRumBV, TavlaRumBVPos, LampaRumBV,
                  LampaRumBVPos, LjusstakeHall, LjusstakeHallPos, LjusstakeHall2, LjusstakeHallPos2, LjusstakeCellar,
                  LjusstakeCellarPos, LitenTavla1, LitenTavla1Pos, LitenTavla2, LitenTavla2Pos, LitenTavla3,
                  LitenTavla3Pos, TavlaSR1, TavlaSR1Pos, ChairSR1, ChairSR1Pos, Galge, GalgePos, LampaSR2, LampaSR2Pos,
                  LitetBordSR3, LitetBordSR3Pos, TavlaSR3, TavlaSR3Pos, TavlaKitchen, TavlaKitchenPos, Tallrik1,
                  Tallrik1Pos, Tallrik2, Tallrik2Pos, Tallrik3, Tallrik3Pos, GallerDoor, GallerDoorPos, WoodenBox,
                  WoodenBoxPos, Pedistal, PedistalPos, Manikin, ManikinPos, BurkOH, BurkOHPos);
}

namespace {
using Row = std::pair<std::string furnitureControlls::*, engine::Ref<engine::GameObject> furnitureControlls::*>;
// The restore's order.
constexpr Row kRows[furnitureControlls::kPieces] = {
    {&furnitureControlls::bordVR, &furnitureControlls::bordVRPos},
    {&furnitureControlls::lampaVR, &furnitureControlls::lampaVRPos},
    {&furnitureControlls::TavlaVR, &furnitureControlls::TavlaVRPos},
    {&furnitureControlls::TavlaRumBV, &furnitureControlls::TavlaRumBVPos},
    {&furnitureControlls::LampaRumBV, &furnitureControlls::LampaRumBVPos},
    {&furnitureControlls::LjusstakeHall, &furnitureControlls::LjusstakeHallPos},
    {&furnitureControlls::LjusstakeHall2, &furnitureControlls::LjusstakeHallPos2},
    {&furnitureControlls::LjusstakeCellar, &furnitureControlls::LjusstakeCellarPos},
    {&furnitureControlls::LitenTavla1, &furnitureControlls::LitenTavla1Pos},
    {&furnitureControlls::LitenTavla2, &furnitureControlls::LitenTavla2Pos},
    {&furnitureControlls::LitenTavla3, &furnitureControlls::LitenTavla3Pos},
    {&furnitureControlls::TavlaSR1, &furnitureControlls::TavlaSR1Pos},
    {&furnitureControlls::ChairSR1, &furnitureControlls::ChairSR1Pos},
    {&furnitureControlls::Galge, &furnitureControlls::GalgePos},
    {&furnitureControlls::LampaSR2, &furnitureControlls::LampaSR2Pos},
    {&furnitureControlls::LitetBordSR3, &furnitureControlls::LitetBordSR3Pos},
    {&furnitureControlls::TavlaSR3, &furnitureControlls::TavlaSR3Pos},
    {&furnitureControlls::TavlaKitchen, &furnitureControlls::TavlaKitchenPos},
    {&furnitureControlls::Tallrik1, &furnitureControlls::Tallrik1Pos},
    {&furnitureControlls::Tallrik2, &furnitureControlls::Tallrik2Pos},
    {&furnitureControlls::Tallrik3, &furnitureControlls::Tallrik3Pos},
    {&furnitureControlls::GallerDoor, &furnitureControlls::GallerDoorPos},
    {&furnitureControlls::WoodenBox, &furnitureControlls::WoodenBoxPos},
    {&furnitureControlls::Pedistal, &furnitureControlls::PedistalPos},
    {&furnitureControlls::Manikin, &furnitureControlls::ManikinPos},
    {&furnitureControlls::BurkOH, &furnitureControlls::BurkOHPos},
};
constexpr std::string_view kFallenMark = "(Clone)";
} // namespace

void furnitureControlls::onCreate() {
    for (size_t i = 0; i < kPieces; ++i) fallenName(i);
    // Her restore and the day's may overlap: frames for both, made now and kept.
    engine::Sequence first = cleanUp(), second = cleanUp();
}

const std::string& furnitureControlls::fallenName(size_t i) {
    // Made once per template name (the names are the scene's), so a restore builds no strings.
    const std::string& name = this->*kRows[i].first;
    std::string& fallen = fallen_[i];
    if (fallen.size() != name.size() + kFallenMark.size() || !fallen.starts_with(name) || !fallen.ends_with(kFallenMark))
        fallen = name + std::string(kFallenMark);
    return fallen;
}

engine::Sequence furnitureControlls::cleanUp() {
    // The listed names are the templates' own: a copy is named template + "(Clone)", the
    // fallen mark, so the fresh copy must be renamed to fall and be found again.
    for (size_t i = 0; i < kPieces; ++i) {
        const std::string& name = this->*kRows[i].first;
        if (name.empty()) continue;
        const std::string& fallen = fallenName(i);
        engine::GameObject* piece = world().find(fallen);
        if (!piece) continue;
        world().destroy(*piece);
        engine::GameObject* anchor = core::need(*this, this->*kRows[i].second);
        if (!anchor) continue;
        if (!world().instantiate(name, anchor->position(), anchor->rotation())) continue;
        co_await engine::wait(0.5f);
        // After the wait the destroyed piece is gone: this is the fresh copy (or none, when an
        // overlapping run has already renamed it).
        if (engine::GameObject* copy = world().find(fallenName(i))) copy->setName(this->*kRows[i].first);
    }
}

} // namespace days
