// The web pages the front end opens, and the one way it opens them. Addresses that arrive with
// the configuration are opened only when they are plain http(s) links (the browser's rule);
// anything else is logged by its length and not opened.
#pragma once
#include <string>
#include <string_view>

namespace engine {
class Component;
class World;
} // namespace engine

namespace frontend::links {

/// The store's details page, followed by the application identifier.
inline constexpr std::string_view kStorePagePrefix = "https://play.google.com/store/apps/details?id=";
/// The built-in privacy-policy page (the terms link when the configuration has none).
inline constexpr std::string_view kPrivacyPolicyPage = "https://hagwen.example/privacy";
/// The privacy box's "more info" page.
inline constexpr std::string_view kSecondPrivacyPolicyPage = "https://hagwen.example/privacy/ad-partners";

/// The store details page of this app (the platform's application identifier).
std::string storeDetailsPage(const engine::World& world);
/// A link that may be opened: http:// or https://, a host, no whitespace or control
/// characters, not overly long.
bool openable(std::string_view url);
/// Opens `url` in the system browser: an empty link opens nothing, silently; one that is not
/// openable is logged (naming `self`) and not opened.
void open(const engine::Component& self, std::string_view url);

} // namespace frontend::links
