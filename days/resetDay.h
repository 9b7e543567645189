// The door restore on "GameController": at every day change the room doors, small doors,
// wardrobes, drawers, the fridge, the kitchen cupboards and the glass cabinets play their close
// clips; the door reactors write the resting tags from the clip.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
template <class T> class ClassBuilder;
}

namespace days {

class resetDay : public engine::Component {
public:
    using Obj = engine::Ref<engine::GameObject>;
    /// The fixtures, each with a clip player holding its close clip (see resetDays).
    Obj door1, door2, door3, door4, door5, door6, door7, door8, door9, door10;
    Obj loda1, loda2, loda3, loda4, loda5, loda6, loda7, loda8, loda9, loda10, loda11, loda12;
    Obj kylDoor;
    Obj kitchenDoor1, kitchenDoor2, kitchenDoor3, kitchenDoor4, kitchenDoor5, kitchenDoor6;
    Obj vitrinDoor1, vitrinDoor2, vitrinDoor3, vitrinDoor4;

    static void reflect(engine::ClassBuilder<resetDay>& c);

    /// Plays every fixture's close clip (play, not cross-fade), in field order.
    void resetDays();
};

} // namespace days
