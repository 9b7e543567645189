#include "engine/core/input.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace engine {

float Input::axis(std::string_view name) const {
    float v = 0;
    if (auto it = frame_.rawAxes.find(name); it != frame_.rawAxes.end()) v += it->second;
    if (auto it = axes_.find(name); it != axes_.end()) v += it->second;
    return v;
}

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
// "axes":{"Horizontal":1},"accel":[x,y,z]}
bool InputLog::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) { error = "cannot open input log " + path; return false; }
    frames.clear();
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        try {
            const json j = json::parse(line);
            const int64_t frame = j.at("frame").get<int64_t>();
            if (frame < 0) throw std::runtime_error("negative frame");
            InputFrame f;
            if (auto t = j.find("touches"); t != j.end()) {
                for (const auto& tj : *t) {
                    Touch touch;
                    touch.fingerId = tj.value("id", 0);
                    touch.position = {tj.value("x", 0.0f), tj.value("y", 0.0f)};
                    touch.deltaPosition = {tj.value("dx", 0.0f), tj.value("dy", 0.0f)};
                    touch.tapCount = tj.value("taps", 1);
                    if (!parsePhase(tj.value("phase", std::string("began")), touch.phase))
                        throw std::runtime_error("unknown touch phase");
                    f.touches.push_back(touch);
                }
            }
            if (auto a = j.find("axes"); a != j.end())
                for (auto& [k, v] : a->items()) f.rawAxes[k] = v.get<float>();
            if (auto a = j.find("accel"); a != j.end() && a->size() == 3)
                f.acceleration = {(*a)[0].get<float>(), (*a)[1].get<float>(), (*a)[2].get<float>()};
            frames[frame] = std::move(f);
        } catch (const std::exception& e) {
            error = path + ":" + std::to_string(lineNo) + ": " + e.what();
            return false;
        }
    }
    return true;
}

bool InputLog::save(const std::string& path, std::string& error) const {
    std::ofstream out(path, std::ios::trunc);
    if (!out) { error = "cannot write input log " + path; return false; }
    for (const auto& [frame, f] : frames) {
        json j;
        j["frame"] = frame;
        if (!f.touches.empty()) {
            json ts = json::array();
            for (const auto& t : f.touches)
                ts.push_back({{"id", t.fingerId}, {"x", t.position.x}, {"y", t.position.y},
                              {"dx", t.deltaPosition.x}, {"dy", t.deltaPosition.y},
                              {"phase", phaseName(t.phase)}, {"taps", t.tapCount}});
            j["touches"] = ts;
        }
        if (!f.rawAxes.empty()) j["axes"] = f.rawAxes;
        if (f.acceleration != Vec3(0)) j["accel"] = {f.acceleration.x, f.acceleration.y, f.acceleration.z};
        out << j.dump() << '\n';
    }
    return bool(out);
}

} // namespace engine
