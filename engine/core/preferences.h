// Key-value preference store: integers and strings under string keys. Kept in memory and,
// for a file-backed store, written by atomic replace at most once a frame (and on flush).
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Preferences {
public:
    /// In-memory only (tests).
    Preferences() = default;
    /// Backed by a file. A missing file is an empty store; a broken or hostile file reads as
    /// defaults, is logged, and is moved aside (never overwritten) so nothing stored is lost.
    explicit Preferences(std::string filePath);
    ~Preferences();

    /// Absent keys read `fallback` (0 by default).
    int getInt(std::string_view key, int fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    /// Writes the file now if anything changed. False when the write failed; the old file is
    /// then left as it was. A run of failures logs once, and the write that ends it logs too.
    bool flush();
    /// The frame loop's write: like flush, but after a failure (a full disk, a read-only
    /// directory) it lets kRetryFirst calls pass before trying again, doubling up to kRetryMost.
    bool flushIfDue();
    bool dirty() const { return dirty_; }
    /// Makes `count` integer entries ahead (outside the store), so storing that many new keys
    /// of up to kKeptKeyBytes allocates nothing. What is stored and written does not change.
    void keepRoomForNewKeys(size_t count);
    static constexpr size_t kKeptKeyBytes = 48;
    const std::string& filePath() const { return path_; }
    /// Where a broken file was moved, empty when none was.
    const std::string& quarantinedPath() const { return quarantined_; }

    /// $XDG_DATA_HOME/hagwen (or ~/.local/share/hagwen) unless overridden.
    static std::string defaultDataDir();

    /// Hard limits on what a file may hold; larger files are treated as broken.
    static constexpr size_t kMaxFileBytes = 1 << 20;
    static constexpr size_t kMaxKeyBytes = 256;
    static constexpr size_t kMaxStringBytes = 64 * 1024;
    /// Calls of flushIfDue skipped after a failed write: the first wait, and the longest.
    static constexpr int kRetryFirst = 30;
    static constexpr int kRetryMost = 1800;

private:
    void load();
    void removeStaleTemporaries();
    bool moveAside(std::string& why);
    bool write(std::string& why);
    bool attempt();
    std::string path_;
    std::string quarantined_;
    bool brokenInPlace_ = false; // an unreadable file we could not move aside: never written over
    int failedTries_ = 0;
    int backoff_ = 0;
    int waits_ = 0;
    using IntMap = std::map<std::string, int, std::less<>>;
    IntMap ints_;
    std::vector<IntMap::node_type> spareInts_; // made ahead by keepRoomForNewKeys
    std::map<std::string, std::string, std::less<>> strings_;
    bool dirty_ = false;
};

} // namespace engine
