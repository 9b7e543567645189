/*
 * Closes the house's doors, drawers and cupboards by walking one table that pairs each object
 * reference with the name of its close clip.
 */
#include "days/resetDay.h"

#include <string_view>
#include <utility>

#include "core/checked.h"
#include "engine/animation/clip_player.h"
#include "engine/core/reflection.h"

namespace days {

void resetDay::reflect(engine::ClassBuilder<resetDay>& c) {
    ENGINE_FIELDS(c, door1, door2, door3, door4, door5, door6, door7, door8, door9, door10, loda1, loda2, loda3, loda4,
                  loda5, loda6, loda7, loda8, loda9, loda10, loda11, loda12, kylDoor, kitchenDoor1, kitchenDoor2,
                  kitchenDoor3, kitchenDoor4, kitchenDoor5, kitchenDoor6, vitrinDoor1, vitrinDoor2, vitrinDoor3,
                  vitrinDoor4);
    ENGINE_OPS(c, resetDays);
}

void resetDay::resetDays() {
    // Clips follow the kind of fixture, not the number in the field name: door5, door6 and door10
    // are small doors, and drawers 1, 2, 11 and 12 use Loda1Close while 3 to 10 use Loda2Close.
    // The rows hold pointers to this component's fields, valid for the length of the call. A new
    // fixture needs a row here as well as its field.
    const std::pair<const Obj*, std::string_view> rows[] = {
        {&door1, "InnerdoorClose"},     {&door2, "InnerdoorClose"},     {&door3, "InnerdoorClose"},
        {&door4, "InnerdoorClose"},     {&door5, "SmallDoorClose"},     {&door6, "SmallDoorClose"},
        {&door7, "Garde1Close"},        {&door8, "Garde1Close"},        {&door9, "Garde1Close"},
        {&door10, "SmallDoorClose"},    {&loda1, "Loda1Close"},         {&loda2, "Loda1Close"},
        {&loda3, "Loda2Close"},         {&loda4, "Loda2Close"},         {&loda5, "Loda2Close"},
        {&loda6, "Loda2Close"},         {&loda7, "Loda2Close"},         {&loda8, "Loda2Close"},
        {&loda9, "Loda2Close"},         {&loda10, "Loda2Close"},        {&loda11, "Loda1Close"},
        {&loda12, "Loda1Close"},        {&kylDoor, "KylClose"},         {&kitchenDoor1, "KitchenDoor1Close"},
        {&kitchenDoor2, "KitchenDoor1Close"}, {&kitchenDoor3, "KitchenDoor1Close"},
        {&kitchenDoor4, "KitchenDoor1Close"}, {&kitchenDoor5, "KitchenDoor2Close"},
        {&kitchenDoor6, "KitchenDoor2Close"}, {&vitrinDoor1, "VitrindoorVRLClose"},
        {&vitrinDoor2, "VitrindoorVRRClose"}, {&vitrinDoor3, "VitrindoorHallLClose"},
        {&vitrinDoor4, "VitrindoorHallClose"},
    };
    // A fixture without a clip player is passed over and the remaining rows still play.
    for (auto [ref, clip] : rows)
        if (auto* clips = core::on<engine::ClipPlayer>(*this, *ref)) clips->play(clip);
}

} // namespace days
