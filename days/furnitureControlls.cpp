#include "days/furnitureControlls.h"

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

engine::Sequence furnitureControlls::cleanUp() {
    // The listed names are the templates' own: a copy is named template + "(Clone)", the
    // fallen mark, so the fresh copy must be renamed to fall and be found again.
    const std::pair<const std::string*, const engine::Ref<engine::GameObject>*> rows[] = {
        {&bordVR, &bordVRPos},           {&lampaVR, &lampaVRPos},           {&TavlaVR, &TavlaVRPos},
        {&TavlaRumBV, &TavlaRumBVPos},   {&LampaRumBV, &LampaRumBVPos},     {&LjusstakeHall, &LjusstakeHallPos},
        {&LjusstakeHall2, &LjusstakeHallPos2}, {&LjusstakeCellar, &LjusstakeCellarPos},
        {&LitenTavla1, &LitenTavla1Pos}, {&LitenTavla2, &LitenTavla2Pos},   {&LitenTavla3, &LitenTavla3Pos},
        {&TavlaSR1, &TavlaSR1Pos},       {&ChairSR1, &ChairSR1Pos},         {&Galge, &GalgePos},
        {&LampaSR2, &LampaSR2Pos},       {&LitetBordSR3, &LitetBordSR3Pos}, {&TavlaSR3, &TavlaSR3Pos},
        {&TavlaKitchen, &TavlaKitchenPos}, {&Tallrik1, &Tallrik1Pos},       {&Tallrik2, &Tallrik2Pos},
        {&Tallrik3, &Tallrik3Pos},       {&GallerDoor, &GallerDoorPos},     {&WoodenBox, &WoodenBoxPos},
        {&Pedistal, &PedistalPos},       {&Manikin, &ManikinPos},           {&BurkOH, &BurkOHPos},
    };
    for (auto [name, anchorRef] : rows) {
        if (name->empty()) continue;
        const std::string fallen = *name + "(Clone)";
        engine::GameObject* piece = world().find(fallen);
        if (!piece) continue;
        world().destroy(*piece);
        engine::GameObject* anchor = core::need(*this, *anchorRef);
        if (!anchor) continue;
        if (!world().instantiate(*name, anchor->position(), anchor->rotation())) continue;
        co_await engine::wait(0.5f);
        // After the wait the destroyed piece is gone: this is the fresh copy (or none, when an
        // overlapping run has already renamed it).
        if (engine::GameObject* copy = world().find(fallen)) copy->setName(*name);
    }
}

} // namespace days
