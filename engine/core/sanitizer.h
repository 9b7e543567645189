// Whether the engine keeps freed storage for reuse. Not under the address sanitizer: it must
// see every block's lifetime to find a use after free.
#pragma once

namespace engine {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kKeepsStorage = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kKeepsStorage = false;
#else
inline constexpr bool kKeepsStorage = true;
#endif
#else
inline constexpr bool kKeepsStorage = true;
#endif

} // namespace engine
