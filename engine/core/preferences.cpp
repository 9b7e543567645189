/*
 * Keeps two maps in memory, integers and strings, and mirrors them to one JSON file. The
 * constructor clears leftover temporaries and loads; setters change the maps and mark them dirty
 * only on a real change; flush, flushIfDue and the destructor lead to attempt, which calls write
 * and keeps the retry count. An unreadable file is moved aside at load or, if that fails, before
 * the first write that manages it, so the rename in write does not land on it. With an empty path
 * nothing is written.
 */
#include "engine/core/preferences.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/content.h"
#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF. The file is JSON, which
// holds only valid UTF-8; anything else would fail at the write, long after the set.
bool validUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        const unsigned char c = *p;
        int more;
        // Bounds for the second byte only, narrowed below for four lead bytes: E0 80 would start
        // an overlong form, ED A0 a surrogate, F4 90 something past the last code point. Later
        // bytes keep the plain 80..BF range.
        unsigned char lo = 0x80, hi = 0xBF;
        if (c < 0x80) { ++p; continue; }
        if (c >= 0xC2 && c <= 0xDF) more = 1;
        else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else return false;
        // A lead byte with more = 2 needs three bytes left; with two left, end - p is 2 and the
        // text is cut short.
        if (end - p <= more) return false;
        if (p[1] < lo || p[1] > hi) return false;
        for (int i = 2; i <= more; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF) return false;
        p += more + 1;
    }
    return true;
}

std::string errnoText() { return std::strerror(errno); }

} // namespace

Preferences::Preferences(std::string filePath) : path_(std::move(filePath)) { load(); }

Preferences::~Preferences() {
    // flush ignores the retry wait, so a store in the middle of a back-off still gets one last try
    // here.
    if (path_.empty() || flush()) return;
    logError("preferences: ", path_, " could not be written; the changes since the last write are lost");
}

std::string Preferences::defaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x && x[0] == '/') return (fs::path(x) / "hagwen").string();
    if (const char* h = std::getenv("HOME"); h && *h) return (fs::path(h) / ".local/share/hagwen").string();
    return (fs::temp_directory_path() / "hagwen").string();
}

// A write killed half way leaves its temporary file; the next start clears ours away (only
// names beginning "<file>.tmp": the ".broken-" copies are the player's and stay).
void Preferences::removeStaleTemporaries() {
    const fs::path file(path_);
    const std::string prefix = file.filename().string() + ".tmp";
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(file.parent_path().empty() ? fs::path(".") : file.parent_path(), ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::error_code st;
        // The status of the entry itself, not of what a link points to; a link is removed and its
        // target stays.
        const auto type = it->symlink_status(st).type();
        if (st || (type != fs::file_type::regular && type != fs::file_type::symlink)) continue;
        if (fs::remove(it->path(), st)) ++removed;
    }
    if (removed) logInfo("preferences: removed ", removed, " temporary file", removed == 1 ? "" : "s",
                         " left by an interrupted write");
}

// Keeps an unreadable file under a name nothing holds yet: two broken files in one second
// must both stay. A hard link fails on a taken name instead of replacing it.
bool Preferences::moveAside(std::string& why) {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string base = path_ + ".broken-" + std::to_string(stamp);
    for (int n = 0; n < 1000; ++n) {
        const std::string candidate = n == 0 ? base : base + "-" + std::to_string(n);
        if (::link(path_.c_str(), candidate.c_str()) == 0) {
            ::unlink(path_.c_str()); // should this fail, the copy is kept all the same
            quarantined_ = candidate;
            return true;
        }
        // The name is taken: go on to the next, in the order base, base-1, base-2.
        if (errno == EEXIST) continue;
        // Some file systems have no hard links: rename, to a name checked free just before.
        const int linkErr = errno;
        std::error_code ec;
        // rename would replace a file already under the candidate's name, hence the exists test,
        // which must itself have succeeded.
        if (linkErr != EACCES && linkErr != EROFS && !fs::exists(candidate, ec) && !ec &&
            std::rename(path_.c_str(), candidate.c_str()) == 0) {
            quarantined_ = candidate;
            return true;
        }
        // The calls above may have changed errno; the reason reported is the link's.
        errno = linkErr;
        why = errnoText();
        return false;
    }
    why = "too many kept copies";
    return false;
}

void Preferences::load() {
    removeStaleTemporaries();
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;
    auto broken = [&](const std::string& why) {
        // Entries read before the bad one are already in the maps; a broken file must give none of
        // them.
        ints_.clear();
        strings_.clear();
        std::string moveError;
        if (moveAside(moveError)) {
            logError("preferences ", path_, " unreadable (", why, "); using defaults; kept the old file as ",
                     quarantined_);
        } else {
            brokenInPlace_ = true;
            logError("preferences ", path_, " unreadable (", why, "); using defaults; could not move it aside (",
                     moveError, "), so it stays as it is and is not written over");
        }
    };
    const auto size = fs::file_size(path_, ec);
    if (ec) return broken("cannot stat");
    // Checked before reading, so an oversized file is never pulled into memory.
    if (size > kMaxFileBytes) return broken("larger than 1 MiB");
    std::ifstream in(path_, std::ios::binary);
    if (!in) return broken("cannot open");
    std::stringstream buf;
    buf << in.rdbuf();
    json j;
    std::string why;
    if (!parseJson(buf.str(), j, why)) return broken(why);
    if (!j.is_object()) return broken("not an object");
    // A file without one of the two sections is valid and reads as if that section were empty.
    static const json empty = json::object();
    auto section = [&](const char* name) {
        auto it = j.find(name);
        return it == j.end() ? &empty : &*it;
    };
    const json& ints = *section("ints");
    const json& strings = *section("strings");
    if (!ints.is_object() || !strings.is_object()) return broken("ints/strings are not objects");
    for (auto& [k, v] : ints.items()) {
        // The same size limits as in the setters, so an entry accepted there is not refused here
        // for its length on the next start.
        if (k.size() > kMaxKeyBytes || !v.is_number_integer()) return broken("bad integer entry");
        int n = 0;
        if (!readNumber(v, n, why)) return broken("integer out of range");
        ints_[k] = n;
    }
    for (auto& [k, v] : strings.items()) {
        if (k.size() > kMaxKeyBytes || !v.is_string() || v.get_ref<const std::string&>().size() > kMaxStringBytes)
            return broken("bad string entry");
        strings_[k] = v.get<std::string>();
    }
}

int Preferences::getInt(std::string_view key, int fallback) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? fallback : it->second;
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? std::string(fallback) : it->second;
}

void Preferences::setInt(std::string_view key, int value) {
    if (key.size() > kMaxKeyBytes) { logError("preference key too long; not stored"); return; }
    if (!validUtf8(key)) { logError("preference key is not valid UTF-8; not stored"); return; }
    auto it = ints_.find(key);
    if (it != ints_.end()) {
        if (it->second == value) return;
        it->second = value;
    } else if (!spareInts_.empty() && key.size() <= kKeptKeyBytes) {
        // The node is already allocated and its key has room for kKeptKeyBytes, so renaming it and
        // linking it in allocates nothing. A key may only be changed while its node is outside a
        // map.
        IntMap::node_type entry = std::move(spareInts_.back());
        spareInts_.pop_back();
        entry.key().assign(key);
        entry.mapped() = value;
        ints_.insert(std::move(entry));
    } else {
        ints_.emplace(std::string(key), value);
    }
    dirty_ = true;
}

// Tops up to count: with 5 spares left and count 8, three are made.
void Preferences::keepRoomForNewKeys(size_t count) {
    spareInts_.reserve(count);
    while (spareInts_.size() < count) {
        // Nodes come only from a map, so each is emplaced in a throwaway one and extracted; moving
        // the key in carries its reserved buffer along.
        IntMap made;
        std::string key;
        key.reserve(kKeptKeyBytes);
        spareInts_.push_back(made.extract(made.emplace(std::move(key), 0).first));
    }
}

void Preferences::setString(std::string_view key, std::string_view value) {
    if (key.size() > kMaxKeyBytes || value.size() > kMaxStringBytes) { logError("preference too long; not stored"); return; }
    if (!validUtf8(key)) { logError("preference key is not valid UTF-8; not stored"); return; }
    if (!validUtf8(value)) { logError("preference \"", key, "\": the text is not valid UTF-8; not stored"); return; }
    auto it = strings_.find(key);
    if (it != strings_.end() && it->second == value) return;
    strings_[std::string(key)] = std::string(value);
    dirty_ = true;
}

bool Preferences::hasKey(std::string_view key) const { return ints_.contains(key) || strings_.contains(key); }

// The two maps are independent, so one key may hold an integer and a string at once; both go.
void Preferences::deleteKey(std::string_view key) {
    if (auto it = ints_.find(key); it != ints_.end()) { ints_.erase(it); dirty_ = true; }
    if (auto it = strings_.find(key); it != strings_.end()) { strings_.erase(it); dirty_ = true; }
}

void Preferences::deleteAll() {
    if (ints_.empty() && strings_.empty()) return;
    ints_.clear();
    strings_.clear();
    dirty_ = true;
}

bool Preferences::write(std::string& why) {
    // Must come before the rename at the end, which would replace the unreadable file. The flag
    // drops only once the file is aside, so a failed move is tried again at the next write.
    if (brokenInPlace_) {
        if (!moveAside(why)) {
            why = "the unreadable file there could not be moved aside: " + why;
            return false;
        }
        brokenInPlace_ = false;
        logInfo("preferences: kept the unreadable file as ", quarantined_);
    }
    std::string text;
    try {
        text = json{{"ints", ints_}, {"strings", strings_}}.dump(2) + "\n";
    } catch (const std::exception& e) { // the setters refuse what JSON cannot hold; should that slip
        why = e.what();
        return false;
    }
    std::error_code ec;
    const fs::path dir = fs::path(path_).parent_path();
    if (!dir.empty()) fs::create_directories(dir, ec);
    // Beside the target, since rename cannot cross file systems, and with the suffix
    // removeStaleTemporaries looks for.
    const std::string tmp = path_ + ".tmp";
    // Write, sync, then rename over the old file: a crash or a full disk leaves the old one.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        why = "cannot create " + tmp + ": " + errnoText();
        return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        // write may take only part of the text; done marks where the next call goes on. EINTR
        // means nothing was taken, so the same part is sent again.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = "write failed: " + (n < 0 ? errnoText() : std::string("nothing written"));
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += size_t(n);
    }
    // Without the sync, a power cut after the rename could leave the new name on a file whose data
    // never reached the disk.
    if (::fsync(fd) != 0) {
        // errno is read before close and unlink, which may change it.
        why = "sync failed: " + errnoText();
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        why = "close failed: " + errnoText();
        ::unlink(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path_.c_str()) != 0) {
        why = "rename failed: " + errnoText();
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself reaches the disk with the directory.
    if (const int d = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    // A failed directory sync is not reported: the new file already stands under its name.
    return true;
}

bool Preferences::attempt() {
    std::string why;
    if (write(why)) {
        dirty_ = false;
        if (failedTries_ > 0)
            logInfo("preferences: ", path_, " written again after ", failedTries_, " failed tr",
                    failedTries_ == 1 ? "y" : "ies");
        failedTries_ = backoff_ = waits_ = 0;
        return true;
    }
    // Only the first failure of a run is logged. dirty_ stays set, so the next attempt writes all
    // changes made since.
    if (failedTries_++ == 0)
        logError("preferences: cannot write ", path_, " (", why, "); kept the previous file, will retry");
    // Waits run 30, 60, 120, 240, 480, 960, then 1800, where 1920 is capped.
    backoff_ = backoff_ == 0 ? kRetryFirst : std::min(backoff_ * 2, kRetryMost);
    waits_ = backoff_;
    return false;
}

bool Preferences::flush() {
    if (!dirty_ || path_.empty()) return true;
    return attempt();
}

bool Preferences::flushIfDue() {
    if (!dirty_ || path_.empty()) return true;
    // After a first failure 30 calls return false here and the 31st tries again.
    if (waits_ > 0) {
        --waits_;
        return false;
    }
    return attempt();
}

} // namespace engine
