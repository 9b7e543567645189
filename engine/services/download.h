// HTTP text downloads on a worker thread (libcurl). Only http and https are fetched, redirects
// included (at most maxRedirects of them, each to http or https again); anything else is
// refused before a thread starts. A timeout and a size cap bound every request: a body over the
// cap is a failure, never a truncated text.
//
// Results reach the main thread only at a frame boundary (the service's beginFrame). Polled,
// a result is handed over in the first frame after the worker finished. In lockstep (headless)
// it is handed over in a fixed frame, handOverFrames after the request, the main thread waiting
// for the worker there if it has to, so a run repeats bit for bit whatever the threads did.
//
//   Downloads::Id id = downloads.get(world, url);
//   co_await engine::waitUntil([&] { return downloads.finished(id); });
//   Downloads::Result r = downloads.take(id);
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/service.h"

namespace engine {

struct EngineOptions;

class Downloads : public Service {
public:
    struct Settings {
        /// Whole request, connection included, milliseconds.
        long timeoutMs = 10000;
        /// Largest body accepted, bytes.
        size_t maxBytes = 256 * 1024;
        long maxRedirects = 5;
        /// Hand results over in a fixed frame (headless) instead of when they arrive.
        bool lockstep = false;
        /// Lockstep: frames between the request and the hand-over (at least 1).
        int handOverFrames = 1;
    };
    struct Result {
        /// The transfer completed (any HTTP status).
        bool ok = false;
        long status = 0;
        /// The response body; empty when the download failed.
        std::string body;
        /// Why it failed, for the log; never holds the address.
        std::string error;
    };
    using Id = uint64_t;

    explicit Downloads(Settings settings);
    /// Ends every transfer at once and waits for the workers.
    ~Downloads() override;
    Downloads(const Downloads&) = delete;
    Downloads& operator=(const Downloads&) = delete;

    /// Starts a GET of `url`. A refused address fails without a thread; its result is handed
    /// over at the next boundary like any other.
    Id get(const World& world, std::string url);
    /// The result has been handed over and not yet taken.
    bool finished(Id id) const;
    /// The handed-over result (once); an unknown, pending or taken id gives a failed result.
    Result take(Id id);
    /// Requests not handed over yet.
    size_t pending() const;

    /// An http:// or https:// address with a host and no whitespace or control characters.
    static bool isFetchable(std::string_view url);
    /// The address without its query and fragment, for log lines (a token may sit there).
    static std::string redacted(std::string_view url);

    Settings& settings() { return settings_; }

    void beginFrame(World& world) override;

private:
    struct Job;
    static void run(Job& job, Settings settings);
    Settings settings_;
    std::vector<std::unique_ptr<Job>> jobs_;
    Id nextId_ = 1;
};

/// Adds the download service: lockstep when headless, polled otherwise.
void installDownloads(World& world, const EngineOptions& options);

} // namespace engine
