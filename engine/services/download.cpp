/*
 * Runs each HTTP fetch on its own thread and passes the result to the main thread through a Job.
 * get() queues the Job and starts run(), which fills in the result and sets `done` last;
 * beginFrame() joins the worker and marks the Job handed, and only then do finished() and take()
 * see it. A worker touches nothing but its own Job and a copy of the settings, so jobs_ has no
 * lock and must be used from one thread.
 */
#include "engine/services/download.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/setup.h"

namespace engine {

// Held by unique_ptr so its address stays fixed while jobs_ grows, because the worker keeps a raw
// pointer to it. `result` belongs to the worker until it is joined; `handed` and `taken` are plain
// bools because the worker never touches them.
struct Downloads::Job {
    Id id = 0;
    std::string url;
    int64_t dueFrame = 0; // lockstep: the frame whose boundary hands it over
    std::thread worker;
    std::atomic<bool> done{false};
    std::atomic<bool> cancel{false};
    Result result;
    bool handed = false;
    bool taken = false;
};

namespace {

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

void globalInit() {
    // Not thread-safe in libcurl itself: done once, from the main thread, before any worker.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
    std::string* body;
    size_t cap;
    // Tells a stop at the cap from other write failures, which libcurl reports with the same code.
    bool overCap = false;
};

size_t write(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // The whole chunk is refused, not cut: with a cap of 10 and 8 bytes held, 2 more fit and 3
    // abort.
    if (sink->body->size() + n > sink->cap) {
        sink->overCap = true;
        return 0; // aborts the transfer
    }
    sink->body->append(data, n);
    return n;
}

// A nonzero return makes libcurl abort the transfer. Relaxed order is enough, as the flag
// publishes no other data.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load(std::memory_order_relaxed) ? 1 : 0;
}

} // namespace

bool Downloads::isFetchable(std::string_view url) {
    size_t rest;
    if (startsWithNoCase(url, "https://")) rest = 8;
    else if (startsWithNoCase(url, "http://")) rest = 7;
    else return false;
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

std::string Downloads::redacted(std::string_view url) {
    const size_t cut = url.find_first_of("?#");
    std::string out(url.substr(0, std::min<size_t>(cut, 200)));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

Downloads::Downloads(Settings settings) : settings_(settings) { globalInit(); }

Downloads::~Downloads() {
    // Every Job is cancelled before the first join, so the transfers wind down side by side
    // instead of one after another. The joins are required: destroying a joinable std::thread ends
    // the program.
    for (auto& j : jobs_) j->cancel = true;
    for (auto& j : jobs_)
        if (j->worker.joinable()) j->worker.join();
}

Downloads::Id Downloads::get(const World& world, std::string url) {
    auto job = std::make_unique<Job>();
    job->id = nextId_++;
    // A request made in frame 10 with handOverFrames 1 is due in frame 11; 0 or less counts as 1,
    // so a result never appears in the frame that asked.
    job->dueFrame = world.time.frameCount + std::max(1, settings_.handOverFrames);
    if (!isFetchable(url)) {
        job->result.error = url.empty() ? "no address" : "not an http or https address";
        if (url.empty()) logInfo("Downloads: no address given; nothing is fetched");
        else logError("Downloads: refusing an address that is not a plain http(s) one (", url.size(), " bytes)");
        // Lets polled mode hand the refusal over although no worker exists. The Job's url stays
        // empty, which keeps beginFrame() from logging the failure again.
        job->done = true;
    } else {
        logInfo("Downloads: fetching ", redacted(url));
        job->url = std::move(url);
        Job* raw = job.get();
        // Copied because settings() lets the main thread change the original while the worker
        // runs.
        const Settings s = settings_;
        job->worker = std::thread([raw, s] { run(*raw, s); });
    }
    jobs_.push_back(std::move(job));
    return jobs_.back()->id;
}

void Downloads::run(Job& job, Settings s) {
    Result r;
    CURL* h = curl_easy_init();
    if (!h) {
        r.error = "libcurl could not start a transfer";
    } else {
        Sink sink{&r.body, s.maxBytes};
        char message[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(h, CURLOPT_URL, job.url.c_str());
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(h, CURLOPT_MAXREDIRS, s.maxRedirects);
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, s.timeoutMs);
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, s.timeoutMs);
        // Stops a body whose announced length is too large; write() catches one that announces
        // none.
        curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(s.maxBytes));
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L); // no SIGALRM from a worker thread
        curl_easy_setopt(h, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(h, CURLOPT_USERAGENT, "hagwen/1");
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, write);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
        // libcurl calls the progress function only with this set to 0; without it a cancel would
        // go unnoticed.
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, progress);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, &job.cancel);
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, message);
        const CURLcode rc = curl_easy_perform(h);
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &r.status);
        // An HTTP error status is still a completed transfer: a 404 gives ok with status 404, so
        // callers must check both.
        if (rc == CURLE_OK) {
            r.ok = true;
        } else {
            // Drops whatever arrived before the failure, so a partial body is never handed over.
            r.body.clear();
            if (sink.overCap || rc == CURLE_FILESIZE_EXCEEDED)
                r.error = "the body is larger than " + std::to_string(s.maxBytes) + " bytes";
            else if (rc == CURLE_OPERATION_TIMEDOUT)
                r.error = "timed out after " + std::to_string(s.timeoutMs) + " ms";
            else if (rc == CURLE_TOO_MANY_REDIRECTS)
                r.error = "more than " + std::to_string(s.maxRedirects) + " redirects";
            else if (rc == CURLE_UNSUPPORTED_PROTOCOL)
                r.error = "redirected to a scheme other than http or https";
            else
                r.error = curl_easy_strerror(rc);
        }
        curl_easy_cleanup(h);
    }
    job.result = std::move(r);
    // Must come after the result is stored: the release pairs with the acquire in beginFrame(),
    // which treats `done` as the sign that the result is complete.
    job.done.store(true, std::memory_order_release);
}

void Downloads::beginFrame(World& world) {
    for (auto& j : jobs_) {
        if (j->handed) continue;
        if (settings_.lockstep) {
            // `done` is deliberately not consulted in lockstep, since its timing differs from run
            // to run.
            if (world.time.frameCount < j->dueFrame) continue;
        } else if (!j->done.load(std::memory_order_acquire)) {
            continue;
        }
        if (j->worker.joinable()) j->worker.join(); // lockstep: waits here, bounded by the timeout
        j->handed = true;
        if (j->result.ok)
            logInfo("Downloads: ", redacted(j->url), " gave ", j->result.body.size(), " bytes (HTTP ", j->result.status,
                    ")");
        else if (!j->url.empty())
            logError("Downloads: ", redacted(j->url), " failed: ", j->result.error);
    }
    // Taken jobs are done with.
    std::erase_if(jobs_, [](const std::unique_ptr<Job>& j) { return j->taken; });
}

bool Downloads::finished(Id id) const {
    for (const auto& j : jobs_)
        if (j->id == id) return j->handed && !j->taken;
    return false;
}

Downloads::Result Downloads::take(Id id) {
    for (auto& j : jobs_)
        if (j->id == id && j->handed && !j->taken) {
            // Only marks the Job, which beginFrame() erases later; until then the mark makes a
            // second take() fail and finished() return false.
            j->taken = true;
            return std::move(j->result);
        }
    Result none;
    none.error = "no such finished download";
    return none;
}

// Refused addresses count too until their hand-over, as do finished transfers still waiting for a
// frame boundary.
size_t Downloads::pending() const {
    return size_t(std::count_if(jobs_.begin(), jobs_.end(), [](const auto& j) { return !j->handed; }));
}

void installDownloads(World& world, const EngineOptions& options) {
    if (world.service<Downloads>()) return;
    Downloads::Settings s;
    s.lockstep = options.headless;
    world.addService(std::make_unique<Downloads>(s));
}

} // namespace engine
