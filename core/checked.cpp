#include "core/checked.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"

namespace core::detail {

void logMiss(const engine::Component& self, const void* field, std::string_view what) {
    engine::logErrorOnce(self.className(), " on ", self.gameObject().path(), ": ", engine::fieldName(self, field), " ",
                         what);
}

} // namespace core::detail
