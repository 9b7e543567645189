// The difficulty labels of the option screen: exactly the stored difficulty's label shows,
// and the fog and extra-locks marks are greyed while extreme is chosen.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
template <class T> class ClassBuilder;
} // namespace engine

namespace frontend {

class DiffEasyTextCheck : public engine::Component {
public:
    engine::Ref<engine::GameObject> diffEasyText;
    engine::Ref<engine::GameObject> diffHardText;
    engine::Ref<engine::GameObject> diffNormalText;
    engine::Ref<engine::GameObject> diffExtremeText;
    /// The same option marks as dropDownOptions holds.
    engine::Ref<engine::GameObject> originalBock;
    engine::Ref<engine::GameObject> grayedBock;
    engine::Ref<engine::GameObject> originalTwoLocksBock;
    engine::Ref<engine::GameObject> grayedtwoExtraLocks;

    void start() override;
    void update() override;
    static void reflect(engine::ClassBuilder<DiffEasyTextCheck>& c);
};

} // namespace frontend
