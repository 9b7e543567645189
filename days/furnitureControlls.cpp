#include "days/furnitureControlls.h"

#include "engine/core/reflection.h"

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

// SEAM: the day-change issue walks the 26 rows here.
engine::Sequence furnitureControlls::cleanUp() { co_return; }

} // namespace days
