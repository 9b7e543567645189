#include "engine/core/preferences.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

Preferences::Preferences(std::string filePath) : path_(std::move(filePath)) { load(); }

Preferences::~Preferences() {
    if (!path_.empty()) flush();
}

std::string Preferences::defaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x && x[0] == '/') return (fs::path(x) / "hagwen").string();
    if (const char* h = std::getenv("HOME"); h && *h) return (fs::path(h) / ".local/share/hagwen").string();
    return (fs::temp_directory_path() / "hagwen").string();
}

void Preferences::load() {
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;
    auto broken = [&](const std::string& why) {
        ints_.clear();
        strings_.clear();
        const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch()).count();
        quarantined_ = path_ + ".broken-" + std::to_string(stamp);
        std::error_code mv;
        fs::rename(path_, quarantined_, mv);
        if (mv) quarantined_.clear();
        logError("preferences ", path_, " unreadable (", why, "); using defaults",
                 quarantined_.empty() ? std::string() : "; kept the old file as " + quarantined_);
    };
    const auto size = fs::file_size(path_, ec);
    if (ec) return broken("cannot stat");
    if (size > kMaxFileBytes) return broken("larger than 1 MiB");
    std::ifstream in(path_, std::ios::binary);
    if (!in) return broken("cannot open");
    std::stringstream buf;
    buf << in.rdbuf();
    json j;
    try {
        j = json::parse(buf.str());
    } catch (const std::exception& e) {
        return broken(e.what());
    }
    if (!j.is_object()) return broken("not an object");
    const json ints = j.value("ints", json::object());
    const json strings = j.value("strings", json::object());
    if (!ints.is_object() || !strings.is_object()) return broken("ints/strings are not objects");
    for (auto& [k, v] : ints.items()) {
        if (k.size() > kMaxKeyBytes || !v.is_number_integer()) return broken("bad integer entry");
        const auto n = v.get<int64_t>();
        if (n < INT32_MIN || n > INT32_MAX) return broken("integer out of range");
        ints_[k] = int(n);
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
    auto it = ints_.find(key);
    if (it != ints_.end() && it->second == value) return;
    ints_[std::string(key)] = value;
    dirty_ = true;
}

void Preferences::setString(std::string_view key, std::string_view value) {
    if (key.size() > kMaxKeyBytes || value.size() > kMaxStringBytes) { logError("preference too long; not stored"); return; }
    auto it = strings_.find(key);
    if (it != strings_.end() && it->second == value) return;
    strings_[std::string(key)] = std::string(value);
    dirty_ = true;
}

bool Preferences::hasKey(std::string_view key) const { return ints_.contains(key) || strings_.contains(key); }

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

bool Preferences::flush() {
    if (!dirty_ || path_.empty()) return true;
    json j{{"ints", ints_}, {"strings", strings_}};
    const std::string text = j.dump(2) + "\n";
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    const std::string tmp = path_ + ".tmp";
    // Write, sync, then rename over the old file: a crash or a full disk leaves the old one.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) { logError("preferences: cannot write ", tmp); return false; }
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            logError("preferences: write failed (disk full?); kept the previous file");
            return false;
        }
        done += size_t(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(tmp.c_str());
        logError("preferences: sync failed; kept the previous file");
        return false;
    }
    if (std::rename(tmp.c_str(), path_.c_str()) != 0) {
        ::unlink(tmp.c_str());
        logError("preferences: rename failed; kept the previous file");
        return false;
    }
    dirty_ = false;
    return true;
}

} // namespace engine
