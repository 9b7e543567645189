// The furniture restore on the game controller: every listed piece that has fallen (its name
// carries the fallen mark "(Clone)") is replaced by a fresh copy of its template at its anchor.
// The end of day starts it at every day change; the enemy starts it 15 s after she reaches a
// noise marker, so furniture knocked over to lure her stands again.
#pragma once
#include <cstddef>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {
template <class T> class ClassBuilder;
} // namespace engine

namespace days {

class furnitureControlls : public engine::Component {
public:
    // One template name and one anchor per listed piece, in the restore's order.
    std::string bordVR; ///< template "LitetBordVR"
    engine::Ref<engine::GameObject> bordVRPos;
    std::string lampaVR; ///< template "LampaVR"
    engine::Ref<engine::GameObject> lampaVRPos;
    std::string TavlaVR; ///< template "TavlaVR"
    engine::Ref<engine::GameObject> TavlaVRPos;
    std::string TavlaRumBV; ///< template "RumBVTavla"
    engine::Ref<engine::GameObject> TavlaRumBVPos;
    std::string LampaRumBV; ///< template "RumBVLampa"
    engine::Ref<engine::GameObject> LampaRumBVPos;
    std::string LjusstakeHall; ///< template "LjusstakeHall"
    engine::Ref<engine::GameObject> LjusstakeHallPos;
    std::string LjusstakeHall2; ///< template "LjusstakeHall2"
    engine::Ref<engine::GameObject> LjusstakeHallPos2;
    std::string LjusstakeCellar; ///< template "LjusstakeCellar"
    engine::Ref<engine::GameObject> LjusstakeCellarPos;
    std::string LitenTavla1; ///< template "LitenTavla1"
    engine::Ref<engine::GameObject> LitenTavla1Pos;
    std::string LitenTavla2; ///< template "LitenTavla2"
    engine::Ref<engine::GameObject> LitenTavla2Pos;
    std::string LitenTavla3; ///< template "LitenTavla3"
    engine::Ref<engine::GameObject> LitenTavla3Pos;
    std::string TavlaSR1; ///< template "TavlaSR1"
    engine::Ref<engine::GameObject> TavlaSR1Pos;
    std::string ChairSR1; ///< template "ChairSR1"
    engine::Ref<engine::GameObject> ChairSR1Pos;
    std::string Galge; ///< template "Galge"
    engine::Ref<engine::GameObject> GalgePos;
    std::string LampaSR2; ///< template "LampaSR2"
    engine::Ref<engine::GameObject> LampaSR2Pos;
    std::string LitetBordSR3; ///< template "LitetBordSR3"
    engine::Ref<engine::GameObject> LitetBordSR3Pos;
    std::string TavlaSR3; ///< template "TavlaSR3"
    engine::Ref<engine::GameObject> TavlaSR3Pos;
    std::string TavlaKitchen; ///< template "TavlaKitchen"
    engine::Ref<engine::GameObject> TavlaKitchenPos;
    std::string Tallrik1; ///< template "Tallrik1"
    engine::Ref<engine::GameObject> Tallrik1Pos;
    std::string Tallrik2; ///< template "Tallrik2"
    engine::Ref<engine::GameObject> Tallrik2Pos;
    std::string Tallrik3; ///< template "Tallrik3"
    engine::Ref<engine::GameObject> Tallrik3Pos;
    std::string GallerDoor; ///< template "GallerDoor"
    engine::Ref<engine::GameObject> GallerDoorPos;
    std::string WoodenBox; ///< template "WoodenBox"
    engine::Ref<engine::GameObject> WoodenBoxPos;
    std::string Pedistal; ///< template "Pedistal"
    engine::Ref<engine::GameObject> PedistalPos;
    std::string Manikin; ///< template "ManikinDoll"
    engine::Ref<engine::GameObject> ManikinPos;
    std::string BurkOH; ///< template "MetalCanOuthouse"
    engine::Ref<engine::GameObject> BurkOHPos;

    static constexpr size_t kPieces = 26;

    static void reflect(engine::ClassBuilder<furnitureControlls>& c);
    void onCreate() override;

    /// The furniture-restore sequence; the caller starts it on its own component. One walk
    /// of the rows; 0.5 s per fallen piece, none for the others.
    engine::Sequence cleanUp();

private:
    /// The fallen names (template + "(Clone)"), by row.
    const std::string& fallenName(size_t row);
    std::string fallen_[kPieces];
};

} // namespace days
