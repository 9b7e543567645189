#include "days/startNewDay.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/reflection.h"
#include "engine/screen/screen_elements.h"

namespace days {

void startNewDay::reflect(engine::ClassBuilder<startNewDay>& c) {
    ENGINE_FIELDS(c, fadeBlackSpeed, fadeTextSpeed, blackScreen, blackScreenTexture, bloodscreen, bloodOnBed, day1, day2,
                  day3, day4, day5, day6, day1Text, day2Text, day3Text, day4Text, day5Text, day6Text, day5LastDay,
                  day5LastDayText, animationHolder, playerInBed, Player, playerCam, clipPlaneHolder, playerHead,
                  joystick, joystickTexture, joystickRingTexture, crouchButton, optionButton, allBedButtons, mittPrick,
                  Hagwen, HagwenEye, HagwenEyeColor, daysCounter, doorRoom1, doorRoom2, doorklocka1, doorklocka2,
                  gameController, soundHolder, soundHolder2, musicHolder, kliverUrBedLjud, haveToLeaveText,
                  KnarrandeGolv, KnarrandeGolvExtreme, adsPauseContinueButton, savedValue, scriptC, RandomNR, OP1,
                  OP1_2, OP1_5, OP1_6, OP1_7, OP2, OP2_3, OP2_4, OP3, OP3_2, OP3_3, OP3_4, OP3_5, OP4, OP4_2, OP4_3,
                  OP4_4, OP4_5, OP5, OP5_2, OP5_3, OP5_4, RandomNRTavelbitar, tavla, tavelbitar, tavelbit1, tavelbit2,
                  tavelbit3, tavelbit4, allaTavelbitarOnPlace, playerGetExtraDay, tavelBitPlace1, tavelBitPlace2,
                  tavelBitPlace3, Teddy, TeddyPos, vorthaineAppeard, allTexts);
}

void SoundEffectsPlayerInBed::reflect(engine::ClassBuilder<SoundEffectsPlayerInBed>& c) {
    ENGINE_FIELDS(c, startText);
    ENGINE_OPS(c, startTextSound);
}

// SEAM: the day-text sound comes with the game start.
void SoundEffectsPlayerInBed::startTextSound() {}

} // namespace days
