#include "core/checked.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"

namespace core::detail {

void logMiss(const engine::Component& self, const void* field, std::string_view what) {
    // Built in the kept line buffer: a hole polled every frame costs no allocation.
    std::string& line = engine::detail::onceBuffer();
    line.clear();
    line += self.className();
    line += " on ";
    self.gameObject().appendPath(line);
    line += ": ";
    line += engine::fieldName(self, field);
    line += ' ';
    line += what;
    engine::logErrorOnceText(line);
}

} // namespace core::detail
