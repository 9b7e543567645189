/*
 * Combines a frame's raw and derived axis values, and stores recorded input as text with one JSON
 * object per line. A frame starts with beginFrame, which drops the derived axes, so anything
 * passed to addAxis has to come after it; axis then sums both sources. Saving leaves out empty
 * parts and loading fills them with defaults. A log loads as a whole or not at all, and the first
 * bad line is reported with its number.
 */
#include "engine/core/input.h"

#include <cmath>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/content.h"
#include "engine/core/log.h"

namespace engine {

// A name found in both maps is summed and not clamped: 0.75 raw plus 0.5 derived reads as 1.25.
float Input::axis(std::string_view name) const {
    float v = 0;
    if (auto it = frame_.rawAxes.find(name); it != frame_.rawAxes.end()) v += it->second;
    if (auto it = axes_.find(name); it != axes_.end()) v += it->second;
    return v;
}

// Several calls for one name within a frame add up instead of replacing each other.
void Input::addAxis(std::string_view name, float value) {
    auto it = axes_.find(name);
    if (it == axes_.end()) axes_.emplace(std::string(name), value);
    else it->second += value;
}

void Input::beginFrame(InputFrame frame) {
    frame_ = std::move(frame);
    axes_.clear();
}

namespace {
using nlohmann::json;

// These names must match the table in parsePhase, or a saved log will not load. A value outside
// the enum is written as "began".
const char* phaseName(TouchPhase p) {
    switch (p) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Canceled: return "canceled";
    }
    return "began";
}
// Matching is case-sensitive, and p is left alone when the name is unknown.
bool parsePhase(const std::string& s, TouchPhase& p) {
    static const std::pair<const char*, TouchPhase> names[] = {
        {"began", TouchPhase::Began}, {"moved", TouchPhase::Moved}, {"stationary", TouchPhase::Stationary},
        {"ended", TouchPhase::Ended}, {"canceled", TouchPhase::Canceled}};
    for (auto& [n, v] : names)
        if (s == n) { p = v; return true; }
    return false;
}
} // namespace

// One JSON object per line: {"frame":N,"touches":[{"id":0,"x":..,"y":..,"phase":"began","taps":1}],
// "axes":{"Horizontal":1},"accel":[x,y,z]}. Writing and reading share the checks below: every
// number is finite and fits its type, so whatever is recorded replays.
namespace {

// Turns one parsed line into a frame. It keeps a reference to the JSON value, which must outlive
// it, and error is set whenever read returns false.
struct LineReader {
    const json& line;
    std::string error; // "field: why"

    template <class T> bool number(const json& obj, const char* key, T& out, const std::string& where) {
        auto it = obj.find(key);
        // A missing key is no error: out keeps the default it came with. Only a value that is
        // present and unreadable fails, with a message such as "touches[1].x: " and the reason.
        if (it == obj.end()) return true;
        std::string why;
        if (readNumber(*it, out, why)) return true;
        error = where + key + ": " + why;
        return false;
    }

    bool read(int64_t& frameNo, InputFrame& f) {
        if (!line.is_object()) { error = "expected an object"; return false; }
        // Checked apart because number() accepts a missing key, and a line without its frame
        // number could not be placed.
        if (!line.contains("frame")) { error = "frame: missing"; return false; }
        if (!number(line, "frame", frameNo, "")) return false;
        if (frameNo < 0) { error = "frame: negative"; return false; }
        if (auto t = line.find("touches"); t != line.end()) {
            if (!t->is_array()) { error = "touches: expected an array"; return false; }
            for (size_t i = 0; i < t->size(); ++i) {
                const json& tj = (*t)[i];
                const std::string where = "touches[" + std::to_string(i) + "].";
                if (!tj.is_object()) { error = "touches[" + std::to_string(i) + "]: expected an object"; return false; }
                // Keys left out keep this struct's defaults, so a touch without "phase" and "taps"
                // is a first tap that has just begun.
                Touch touch;
                if (!number(tj, "id", touch.fingerId, where) || !number(tj, "x", touch.position.x, where) ||
                    !number(tj, "y", touch.position.y, where) || !number(tj, "dx", touch.deltaPosition.x, where) ||
                    !number(tj, "dy", touch.deltaPosition.y, where) || !number(tj, "taps", touch.tapCount, where))
                    return false;
                // The string test comes first, since get<std::string>() throws on a value of
                // another type.
                if (auto p = tj.find("phase"); p != tj.end() && (!p->is_string() || !parsePhase(p->get<std::string>(), touch.phase))) {
                    error = where + "phase: unknown touch phase";
                    return false;
                }
                f.touches.push_back(touch);
            }
        }
        if (auto a = line.find("axes"); a != line.end()) {
            if (!a->is_object()) { error = "axes: expected an object"; return false; }
            for (auto& [k, v] : a->items()) {
                std::string why;
                float value = 0;
                if (!readNumber(v, value, why)) { error = "axes." + k + ": " + why; return false; }
                f.rawAxes[k] = value;
            }
        }
        // Taken only as an array of exactly three values; otherwise the acceleration stays zero.
        if (auto a = line.find("accel"); a != line.end() && a->is_array() && a->size() == 3)
            for (int i = 0; i < 3; ++i) {
                std::string why;
                if (!readNumber((*a)[size_t(i)], f.acceleration[i], why)) {
                    error = "accel[" + std::to_string(i) + "]: " + why;
                    return false;
                }
            }
        return true;
    }
};

// JSON has no infinity or NaN (the library writes null, which no reader takes back); a
// device that ever sends one is recorded as the nearest finite value.
struct FiniteWriter {
    // Counts over the whole save, so the log gets one summary line and not one per value.
    int replaced = 0;
    float operator()(float v) {
        if (std::isfinite(v)) return v;
        ++replaced;
        // NaN has to be handled before the sign test: it compares false with 0 and would otherwise
        // come out as the lowest float.
        if (std::isnan(v)) return 0.0f;
        return v > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    }
};

} // namespace

// If the file cannot be opened, the frames already held stay. Once reading has begun they are
// gone, and a bad line leaves the log empty, so a caller never gets half a recording.
bool InputLog::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) { error = "cannot open input log " + path; return false; }
    frames.clear();
    std::string text;
    int lineNo = 0;
    while (std::getline(in, text)) {
        // Blank lines count too, so the number in an error message is the line's place in the
        // file.
        ++lineNo;
        // The file is opened in binary mode, so "\r" may remain at the end of a line and counts as
        // blank here.
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        json j;
        std::string why;
        int64_t frame = 0;
        InputFrame f;
        if (parseJson(text, j, why)) {
            LineReader reader{j, {}};
            if (reader.read(frame, f)) {
                // When two lines carry the same frame number, the later one wins.
                frames[frame] = std::move(f);
                continue;
            }
            why = reader.error;
        }
        // Reached only when parsing or reading failed; why then holds the parser's reason or the
        // reader's field and reason.
        error = path + ":" + std::to_string(lineNo) + ": " + why;
        frames.clear();
        return false;
    }
    return true;
}

// Replaces an existing file. Values that are not finite do not make it fail; they are replaced and
// logged, and the result is still true.
bool InputLog::save(const std::string& path, std::string& error) const {
    std::ofstream out(path, std::ios::trunc | std::ios::binary);
    if (!out) { error = "cannot write input log " + path; return false; }
    FiniteWriter finite;
    // The map yields frames in ascending order. Each is dumped without indentation, and JSON
    // escapes line breaks inside strings, so a frame stays on the one line that load expects. A
    // frame without any input becomes just its number, as in {"frame":7}.
    for (const auto& [frame, f] : frames) {
        json j;
        j["frame"] = frame;
        if (!f.touches.empty()) {
            json ts = json::array();
            for (const auto& t : f.touches)
                ts.push_back({{"id", t.fingerId}, {"x", finite(t.position.x)}, {"y", finite(t.position.y)},
                              {"dx", finite(t.deltaPosition.x)}, {"dy", finite(t.deltaPosition.y)},
                              {"phase", phaseName(t.phase)}, {"taps", t.tapCount}});
            j["touches"] = ts;
        }
        if (!f.rawAxes.empty()) {
            json axes = json::object();
            for (const auto& [name, v] : f.rawAxes) axes[name] = finite(v);
            j["axes"] = axes;
        }
        if (f.acceleration != Vec3(0))
            j["accel"] = {finite(f.acceleration.x), finite(f.acceleration.y), finite(f.acceleration.z)};
        // An axis name that is not UTF-8 is written with replacement characters, not thrown on.
        out << j.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
    }
    if (finite.replaced)
        logError("input log ", path, ": ", finite.replaced, " value", finite.replaced == 1 ? "" : "s",
                 " that were not finite numbers recorded as the nearest finite ones");
    // Writes are buffered, so a full disk may show only at this flush; without it such a save
    // would report success.
    if (!out.flush()) { error = "cannot write input log " + path; return false; }
    return true;
}

} // namespace engine
