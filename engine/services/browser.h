// Opening web pages in the system browser. Only http and https addresses are opened, and
// only through an argument vector to xdg-open: an address from the network never meets a
// shell. Headless (tests, the runner) the addresses are recorded instead.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "engine/core/service.h"

namespace engine {

class World;
struct EngineOptions;

class Browser : public Service {
public:
    enum class Mode {
        Launch, ///< runs xdg-open
        Record, ///< keeps the addresses in opened()
    };
    explicit Browser(Mode mode) : mode_(mode) {}
    ~Browser() override;

    /// Opens `url`; false (logged) for an address that is not openable or a launch that failed.
    bool open(std::string_view url);
    /// An http:// or https:// address with a host, at most kMaxUrlBytes long, without
    /// whitespace or control characters.
    static bool isOpenable(std::string_view url);
    static constexpr size_t kMaxUrlBytes = 4096;

    Mode mode() const { return mode_; }
    /// What open() accepted, in order (both modes).
    const std::vector<std::string>& opened() const { return opened_; }
    void clearOpened() { opened_.clear(); }

    /// Reaps finished xdg-open processes.
    void beginFrame(World&) override { reap(); }

private:
    void reap();
    Mode mode_;
    std::vector<std::string> opened_;
    std::vector<pid_t> children_;
};

/// Opens `url` with the world's browser; a world without one logs once and opens nothing.
bool openUrl(World& world, std::string_view url);

/// Adds the browser: recording when headless, launching otherwise.
void installBrowser(World& world, const EngineOptions& options);

} // namespace engine
