/*
 * Holds the storage of the GL function pointers, null until load() fills them. load() tries the
 * whole table even after a miss, and reports the first name not found.
 */
#include "engine/backends/desktop/gl.h"

namespace engine::gl {

#define HAGWEN_GL_DEFINE(type, name, symbol) type name = nullptr;
HAGWEN_GL_FUNCTIONS(HAGWEN_GL_DEFINE)
#undef HAGWEN_GL_DEFINE

bool load(void* (*getProc)(const char*), const char*& missing) {
    missing = nullptr;
#define HAGWEN_GL_LOAD(type, name, symbol)                                                              \
    name = reinterpret_cast<type>(getProc(#symbol));                                                    \
    if (!name && !missing) missing = #symbol;
    HAGWEN_GL_FUNCTIONS(HAGWEN_GL_LOAD)
#undef HAGWEN_GL_LOAD
    return missing == nullptr;
}

} // namespace engine::gl
