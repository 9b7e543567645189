// The difficulty choice of the option screen: a dropdown whose entries are, by index,
// 0 extreme, 1 hard, 2 normal, 3 easy. Extreme forces the fog on and greys the fog and
// extra-locks options; any other choice restores them.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class UIDropdown;
template <class T> class ClassBuilder;
} // namespace engine

namespace frontend {

class dropDownOptions : public engine::Component {
public:
    /// The chosen difficulty, one flag on; set with each choice, read by nothing.
    bool easyModeOn = false;
    bool normalModeOn = false;
    bool hardModeOn = false;
    bool extremeModeOn = false;
    /// The dropdown; its value change is bound to diffOptions in the scene data.
    engine::Ref<engine::UIDropdown> dropdownOptions;
    /// The fog option's greyed and normal marks.
    engine::Ref<engine::GameObject> grayedBock;
    engine::Ref<engine::GameObject> originalBock;
    /// The extra-locks option's greyed and normal marks.
    engine::Ref<engine::GameObject> twoLocksgrayedBock;
    engine::Ref<engine::GameObject> twoLocksoriginalBock;

    /// Shows the stored difficulty and counts the start in "isfirstplay" (up to 2).
    void start() override;
    /// Stores the difficulty of the dropdown's index ("DiffData", "fogOnExtreme").
    void diffOptions();
    /// Opens the offer page (DURL's cpaLink) in the system browser; an empty link opens nothing.
    void CPALink();
    static void reflect(engine::ClassBuilder<dropDownOptions>& c);

    /// Dropdown index of each stored difficulty (0 normal, 1 easy, 2 hard, 3 extreme).
    static constexpr int kIndexOfDifficulty[4] = {2, 3, 1, 0};

private:
    void choose(int difficulty);
};

} // namespace frontend
