// The player's item hub. Every frame it casts a short use ray from the view, shows the hand
// button and the centre ring when the ray rests on something to take or use, and acts on the
// pending requests: take the aimed item (putting the held one back at the drop point), drop
// the held item, lay the plank over the floor hole. At most one item is held; each item is a
// triple of fields: in-hand model, template put back into the house, held flag.
//
// The use targets (locks, puzzles, fixtures) are dispatched here too, after the items: a press
// uses the held item on the target, or shows a hint that names what is missing.
#pragma once
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class ClipPlayer;
template <class T> class ClassBuilder;
} // namespace engine
namespace enemy {
class EnemyAIHagwen;
}
namespace days {
class CheckExitDoor;
}

namespace player {

class soundEffects;

class pickUp : public engine::Component {
public:
    // --- scene references and control fields (the contract with other subsystems) ---
    /// The enemy: she learns whether the player carries the teddy.
    engine::Ref<enemy::EnemyAIHagwen> Hagwen;
    /// Origin and forward axis of the use ray.
    engine::Ref<engine::GameObject> SeeRay;
    /// Layers the use ray hits: 256 when created, inverted once when the scene starts (every
    /// layer but 8).
    int layerMask = 256;
    /// Interaction blocked while caught or escaping: the ray's results are hidden and a press
    /// is discarded, but a drop still happens. Written by the capture and escape sequences.
    bool playerTaken = false;
    /// Pending press of the hand button (SeeObjects sets it; consumed here).
    bool PickUp = false;
    /// Pending drop (drop button, capture sequences); consumed only by an actual drop.
    bool dropObject = false;
    /// Pending request to lay the held plank over the floor hole (floor-hole button).
    bool placeObject = false;
    /// Hand button, drop points (put-down items appear there; the plank's own when dropped),
    /// drop button, floor-hole button, the sound library, the centre ring.
    engine::Ref<engine::GameObject> pickUpButton;
    engine::Ref<engine::GameObject> dropPoint;
    engine::Ref<engine::GameObject> dropPointPlanka;
    engine::Ref<engine::GameObject> dropObjectButton;
    engine::Ref<engine::GameObject> placeObjectButton;
    engine::Ref<soundEffects> soundHolder;
    engine::Ref<engine::GameObject> mittenRing;
    // --- use targets (the house issue's rows) ---
    engine::Ref<engine::GameObject> avklipptKabelCellar;
    engine::Ref<engine::GameObject> avklipptKabelVind;
    engine::Ref<engine::GameObject> KabelVind;
    engine::Ref<engine::GameObject> avklipptKabel;
    engine::Ref<engine::GameObject> fan;
    engine::Ref<engine::GameObject> fanCollider;
    /// Once-per-dispatch latch of a use; audio() clears it.
    bool playSound = false;
    /// Clips played once on this object's audio source (uses, then the pick-up clips).
    engine::AudioClipRef klippKabel;
    engine::AudioClipRef taBortPlanka;
    engine::AudioClipRef doorLocked;
    engine::AudioClipRef safeDoordoorLocked;
    engine::AudioClipRef safeDoorOpen;
    engine::AudioClipRef vapenDoorOpen;
    engine::AudioClipRef hitCam;
    engine::AudioClipRef plockaUppObject;
    engine::AudioClipRef plockaUppNyckel;
    engine::AudioClipRef plockaUppCrossbow;
    engine::AudioClipRef placeBattery;
    engine::AudioClipRef pickUpTeddy;
    engine::AudioClipRef placebrunnsvev;
    engine::AudioClipRef placeMelon;
    engine::AudioClipRef drarIspak;
    engine::Ref<engine::GameObject> LampaDoor1;
    engine::Ref<engine::GameObject> LampaDoor2;
    engine::Ref<engine::GameObject> gameController;
    engine::Ref<engine::GameObject> Bom;
    engine::Ref<engine::GameObject> DdoorLock;
    /// Crossbow visuals: fire button, arrow model, loaded and unloaded crossbow.
    engine::Ref<engine::GameObject> arrowButton;
    engine::Ref<engine::GameObject> arrowArmborst;
    engine::Ref<engine::GameObject> Armborstladdad;
    engine::Ref<engine::GameObject> ArmborstOladdad;
    /// The crossbow is loaded (with haveArrow; both cleared when it fires).
    bool armborstArrowOK = false;
    // --- items: in-hand model, template put back into the house, held flag ---
    engine::Ref<engine::GameObject> avbitare;
    std::string newAvbitare;
    bool haveAvbitare = false;
    engine::Ref<engine::GameObject> hammare;
    std::string newHammare;
    bool haveHammare = false;
    engine::Ref<engine::GameObject> vas;
    std::string newvas;
    bool havevas = false;
    engine::Ref<engine::GameObject> vas2;
    std::string newvas2;
    bool havevas2 = false;
    engine::Ref<engine::GameObject> safeKey;
    std::string newsafeKey;
    bool havesafeKey = false;
    engine::Ref<engine::GameObject> exitKey;
    std::string newexitKey;
    bool haveexitKey = false;
    engine::Ref<engine::GameObject> hanglockKey;
    std::string newhanglockKey;
    bool havehanglockKey = false;
    engine::Ref<engine::GameObject> padlockCode;
    std::string newpadlockCode;
    bool havepadlockCode = false;
    engine::Ref<engine::GameObject> armborst;
    std::string newarmborst;
    bool havearmborst = false;
    /// The arrow is not a held item: it loads the crossbow.
    std::string newArrow;
    bool haveArrow = false;
    /// The crossbow's aim, shown while it is loaded.
    engine::Ref<engine::GameObject> shootArrowRay;
    engine::Ref<engine::GameObject> weaponKey;
    std::string newweaponKey;
    bool haveweaponKey = false;
    engine::Ref<engine::GameObject> screwdriver;
    std::string newscrewdriver;
    bool havescrewdriver = false;
    engine::Ref<engine::GameObject> planka;
    std::string newplanka;
    bool haveplanka = false;
    engine::Ref<engine::GameObject> battery;
    std::string newbattery;
    bool havebattery = false;
    engine::Ref<engine::GameObject> playhouseKey;
    std::string newplayhouseKey;
    bool haveplayhouseKey = false;
    engine::Ref<engine::GameObject> carKey;
    std::string newcarKey;
    bool havecarKey = false;
    engine::Ref<engine::GameObject> melon;
    std::string newmelon;
    bool havemelon = false;
    engine::Ref<engine::GameObject> teddy;
    std::string newteddy;
    bool haveteddy = false;
    engine::Ref<engine::GameObject> kugg1;
    std::string newkugg1;
    bool havekugg1 = false;
    engine::Ref<engine::GameObject> kugg2;
    std::string newkugg2;
    bool havekugg2 = false;
    engine::Ref<engine::GameObject> message;
    std::string newmessage;
    bool havemessage = false;
    engine::Ref<engine::GameObject> brunnsvev;
    std::string newbrunnsvev;
    bool havebrunnsvev = false;
    engine::Ref<engine::GameObject> oldShotgun;
    /// The shotgun clips "Load" and "OpenEmpty".
    engine::Ref<engine::ClipPlayer> oldShotgunAnim;
    std::string newoldShotgun;
    bool haveoldShotgun = false;
    /// The shotgun is loaded; kept while the shotgun lies in the house.
    bool oldShotgunLoaded = false;
    /// Shotgun fire button, its aim and the loaded ammunition model.
    engine::Ref<engine::GameObject> shootButton;
    engine::Ref<engine::GameObject> shootRay;
    engine::Ref<engine::GameObject> ammo;
    engine::Ref<engine::GameObject> gunDel1;
    std::string newgunDel1;
    bool havegunDel1 = false;
    engine::Ref<engine::GameObject> gunDel2;
    std::string newgunDel2;
    bool havegunDel2 = false;
    engine::Ref<engine::GameObject> gunDel3;
    std::string newgunDel3;
    bool havegunDel3 = false;
    /// A plank can be laid: the player stands at the floor hole with a plank (hole trigger).
    bool plankaHighlighted = false;
    engine::Ref<engine::GameObject> highlightedPlanka;
    engine::Ref<engine::GameObject> highlightedPlankaTrigger;
    engine::Ref<engine::GameObject> plankaHole;
    /// Screw plates (use targets).
    engine::Ref<engine::GameObject> skruvPlatta;
    engine::Ref<engine::GameObject> skruvPlattaOutside;
    // --- aim texts (shown while the ray rests on the item) ---
    engine::Ref<engine::GameObject> hangLockKeyText;
    engine::Ref<engine::GameObject> padlockCodeText;
    engine::Ref<engine::GameObject> hammerText;
    engine::Ref<engine::GameObject> safeKeyText;
    engine::Ref<engine::GameObject> AvbitarTongText;
    engine::Ref<engine::GameObject> HusnyckelText;
    engine::Ref<engine::GameObject> CrossbowText;
    engine::Ref<engine::GameObject> TranquilizerDartText;
    engine::Ref<engine::GameObject> weaponKeyText;
    engine::Ref<engine::GameObject> screwdriverText;
    engine::Ref<engine::GameObject> plankText;
    engine::Ref<engine::GameObject> batteryText;
    engine::Ref<engine::GameObject> tavelbitText;
    engine::Ref<engine::GameObject> playhouseKeyText;
    engine::Ref<engine::GameObject> melonText;
    engine::Ref<engine::GameObject> teddyText;
    engine::Ref<engine::GameObject> cogwheelText;
    engine::Ref<engine::GameObject> winchhandleText;
    engine::Ref<engine::GameObject> PartOfShotgunText;
    engine::Ref<engine::GameObject> ShotgunText;
    engine::Ref<engine::GameObject> AmmoText;
    engine::Ref<engine::GameObject> carKeyText;
    // --- hint texts (hidden together when the hint time runs out) ---
    engine::Ref<engine::GameObject> ShotgunLoadedText;
    engine::Ref<engine::GameObject> NeedShotgunText;
    engine::Ref<engine::GameObject> NeedhangLockKeyText;
    engine::Ref<engine::GameObject> NeedpadlockCodeText;
    engine::Ref<engine::GameObject> NeedhammerText;
    engine::Ref<engine::GameObject> NeedsafeKeyText;
    engine::Ref<engine::GameObject> NeedAvbitarTongText;
    engine::Ref<engine::GameObject> NeedHusnyckelText;
    engine::Ref<engine::GameObject> NeedCrossbowText;
    engine::Ref<engine::GameObject> NeedweaponKeyText;
    engine::Ref<engine::GameObject> NeedscrewdriverText;
    engine::Ref<engine::GameObject> NeedbatteryText;
    engine::Ref<engine::GameObject> NeedplayhouseKeyText;
    engine::Ref<engine::GameObject> cutThingsHereText;
    engine::Ref<engine::GameObject> NeedWinchhandleText;
    engine::Ref<engine::GameObject> NeedFindSwitchText;
    engine::Ref<engine::GameObject> missinTavelbitarText;
    engine::Ref<engine::GameObject> NeedcarKeyText;
    engine::Ref<engine::GameObject> CantopenDoorYetText;
    // --- cage and camera, exit-door and puzzle parts (use targets) ---
    engine::Ref<engine::GameObject> kamera;
    engine::Ref<engine::GameObject> kameraBroken;
    engine::Ref<engine::GameObject> kameraSeeTrigger;
    engine::Ref<engine::GameObject> galler;
    engine::Ref<engine::GameObject> gallerColliders;
    /// The camera trap has caught the player; nothing clears it.
    bool playerInPrison = false;
    engine::Ref<engine::GameObject> prisonDoor;
    engine::Ref<engine::GameObject> batteryOnPlace;
    engine::Ref<engine::GameObject> batterySpak;
    // --- painting pieces ---
    engine::Ref<engine::GameObject> tb1;
    std::string newtb1;
    bool havetb1 = false;
    engine::Ref<engine::GameObject> tb2;
    std::string newtb2;
    bool havetb2 = false;
    engine::Ref<engine::GameObject> tb3;
    std::string newtb3;
    bool havetb3 = false;
    engine::Ref<engine::GameObject> tb4;
    std::string newtb4;
    bool havetb4 = false;
    // --- puzzle parts (use targets) ---
    engine::Ref<engine::GameObject> playhouseDoor;
    engine::Ref<engine::GameObject> giljoCutArea;
    engine::Ref<engine::GameObject> melonInPlace;
    engine::Ref<engine::GameObject> giljotin;
    engine::Ref<engine::GameObject> somethingInsideMelonText;
    /// The melon hint has been shown once.
    bool haveSeenMelonText = false;
    /// Cog 1 / cog 2 is fitted.
    bool kugg1OK = false;
    bool kugg2OK = false;
    engine::Ref<engine::GameObject> playHouseLucka;
    engine::Ref<engine::GameObject> SomethingMissingHereText;
    engine::Ref<engine::GameObject> kugg1inPlace;
    engine::Ref<engine::GameObject> kugg2inPlace;
    engine::Ref<engine::GameObject> brunnsvevInPlace;
    engine::Ref<engine::GameObject> brunnsvevsHolder;
    engine::Ref<engine::GameObject> extremeLockOn;
    engine::Ref<engine::GameObject> extremeLockOff;
    /// A hint text shows, and its age in seconds; past 3 s every hint text is hidden.
    bool textTimerOnOff = false;
    float textTimer = 0;

    /// Clears the once-per-dispatch latch `playSound` (called at the end of every use).
    void audio();

    static void reflect(engine::ClassBuilder<pickUp>& c);
    void start() override;
    void update() override;

    /// The held item's tag ("hammer", "teddy", ...), empty when nothing is held.
    std::string_view heldItem() const;

    /// One row of the item table (in pickUp.cpp).
    struct ItemRow;

private:
    void hideAimResults();
    void hideAimTexts();
    void hideHints();
    void itemBranch(const ItemRow& row, engine::GameObject& hit);
    void arrowBranch(engine::GameObject& hit);
    void ammoBranch(engine::GameObject& hit);
    void useTargetFrame(size_t row, engine::GameObject& hit);
    void useTarget(size_t row, engine::GameObject& hit);
    void showHint(const engine::Ref<engine::GameObject>& hint);
    bool holding(bool held, const engine::Ref<engine::GameObject>& hint);
    bool latch();
    void freeTarget(engine::GameObject& target);
    void retag(engine::GameObject& target);
    void lampGreen(const engine::Ref<engine::GameObject>& lamp);
    days::CheckExitDoor* exitDoor();
    void useUp(bool pickUp::*held, const engine::Ref<engine::GameObject>& model);
    void putDown(const ItemRow& row, const engine::Ref<engine::GameObject>& at);
    void tail();
    void playClip(const engine::AudioClipRef& clip);
    void setTeddyFlag(bool carried);
    void create(const std::string& templateName, const engine::Ref<engine::GameObject>& at);
};

} // namespace player
