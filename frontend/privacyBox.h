// The menu's privacy box. Its answer is stored under "GDPRoption" (1 accepted, 0 rejected)
// and affects no ad request; the ad consent stays what the start scene stored. CheckingGDPR
// accepts at once when it starts, so with both components in the menu the box ends hidden
// whichever starts first.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
template <class T> class ClassBuilder;
} // namespace engine

namespace frontend {

class CheckingGDPR : public engine::Component {
public:
    /// The menu's instance, set when it starts; null once it goes.
    static inline CheckingGDPR* Instance = nullptr;

    engine::Ref<engine::GameObject> GDPRmenu;
    engine::Ref<engine::GameObject> menuButtons;
    engine::Ref<engine::GameObject> optionMenu;

    ~CheckingGDPR() override;
    void start() override;
    /// Hides the box, shows the buttons, stores "GDPRoption" 1 (Reject: 0).
    void AcceptGdprButton();
    void RejectGdprButton();
    static void reflect(engine::ClassBuilder<CheckingGDPR>& c);
};

/// Shows the box on a menu start while "GDPRoption" is 0 (and "ADSon" is 0).
class StartTheApp : public engine::Component {
public:
    engine::Ref<engine::GameObject> GDPRmenu;
    engine::Ref<engine::GameObject> menuButtons;
    engine::Ref<engine::GameObject> optionMenu;

    void start() override;
    static void reflect(engine::ClassBuilder<StartTheApp>& c);
};

} // namespace frontend
