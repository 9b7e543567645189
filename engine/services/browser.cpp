/*
 * Checks an address against a strict form and then, by mode, either starts xdg-open on it or only
 * records it. openUrl() finds the service in the world and forwards to open(). The process ids of
 * launched children collect in children_, where reap() polls them without blocking, so exited
 * children are collected while the game runs.
 */
#include "engine/services/browser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/setup.h"

extern char** environ;

namespace engine {

namespace {
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
} // namespace

bool Browser::isOpenable(std::string_view url) {
    if (url.size() > kMaxUrlBytes) return false;
    size_t rest;
    if (startsWithNoCase(url, "https://")) rest = 8;
    else if (startsWithNoCase(url, "http://")) rest = 7;
    else return false;
    // A host must follow the scheme.
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
    // Unsigned, so UTF-8 bytes from 0x80 up do not turn negative and fail the test.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

Browser::~Browser() { reap(); }

bool Browser::open(std::string_view url) {
    if (!isOpenable(url)) {
        // The address may be long or hostile: log its length, not the text.
        logError("Browser: not opening an address that is not a plain http(s) link (", url.size(), " bytes)");
        return false;
    }
    const std::string u(url);
    if (mode_ == Mode::Record) {
        logInfo("Browser: would open ", u);
        opened_.push_back(u);
        return true;
    }
    logInfo("Browser: opening ", u);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(u.c_str()), nullptr};
    pid_t pid = 0;
    // Returns the error number itself; 0 means the process started, not that a page opened.
    const int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        logError("Browser: could not start xdg-open (error ", rc, ")");
        return false;
    }
    children_.push_back(pid);
    opened_.push_back(u);
    return true;
}

void Browser::reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        // waitpid gives 0 while the child still runs, which keeps it; an error drops the pid too.
        return r == pid || r < 0;
    });
}

bool openUrl(World& world, std::string_view url) {
    Browser* b = world.service<Browser>();
    if (!b) {
        logErrorOnce("openUrl: the world has no browser service; nothing is opened");
        return false;
    }
    return b->open(url);
}

void installBrowser(World& world, const EngineOptions& options) {
    if (world.service<Browser>()) return;
    world.addService(std::make_unique<Browser>(options.headless ? Browser::Mode::Record : Browser::Mode::Launch));
}

} // namespace engine
