// The remote text configuration of the start scene, kept across scene loads, one instance.
//
// Seam: only the class-wide instance and the offer link are here; the consent question, the
// download, the parsing of the other links and ad IDs, the loading bar and the banner check
// are built with the front end, which owns this class from then on.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
template <class T> class ClassBuilder;
} // namespace engine

namespace frontend {

class DURL : public engine::Component {
public:
    /// The one instance, or null. Seam: set with the front end (the first instance keeps the
    /// place, later copies destroy their own object). Cleared when that instance goes.
    static inline DURL* instance = nullptr;

    /// The offer page (the text between "cpaLinkBegin" and "cpaLinkLast" of the configuration);
    /// empty until the configuration has arrived, and then an empty link opens nothing.
    std::string cpaLink;

    ~DURL() override;
    static void reflect(engine::ClassBuilder<DURL>& c);
};

} // namespace frontend
