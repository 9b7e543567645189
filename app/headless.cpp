/*
 * Runs the scene without a window, one fixed 1/60 s step after another, and writes whatever
 * outputs the options ask for. The replay log is read before the session is built, and the
 * navigation mesh and plan pictures are written before the first step, so they show the scene as
 * it was loaded. The recorded input, live sequences and state hash come after the loop and
 * describe the run's end. A failed load or write ends the run with exit code 2.
 */
#include "app/headless.h"

#include <cmath>
#include <cstdio>

#include "app/session.h"
#include "engine/core/content.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/platform.h"

#include "engine/navigation/debug_views.h"

namespace app {

// One top-down picture per storey band of the scene's settings ("storeys"), or one of
// everything, with the patrol points and start places marked.
static bool writePlanPictures(const engine::World& world, const std::string& prefix) {
    std::vector<std::pair<std::string, engine::Vec3>> markers;
    for (engine::GameObject* o : world.allObjects()) {
        const std::string& n = o->name();
        // Only objects without a parent are marked, so a matching name deeper in a hierarchy adds
        // no marker.
        if (n.rfind("Nav", 0) == 0 || n.find("StartPos") != std::string::npos || n == "PlayerSpawn")
            if (!o->parent()) markers.emplace_back(n, o->position());
    }
    struct Band {
        std::string name;
        float minY, maxY;
    };
    std::vector<Band> bands;
    const auto& settings = world.content().sceneSettings();
    // An entry with a missing or empty name, or without numeric minY and maxY, is passed over
    // rather than failing the run.
    if (auto s = settings.find("storeys"); s != settings.end() && s->is_array())
        for (const auto& b : *s)
            if (b.is_object() && !b.value("name", std::string()).empty() && b.contains("minY") && b.contains("maxY") &&
                b["minY"].is_number() && b["maxY"].is_number())
                bands.push_back({b["name"].get<std::string>(), b["minY"].get<float>(), b["maxY"].get<float>()});
    if (bands.empty()) bands.push_back({"all", -1000.0f, 1000.0f});
    for (const Band& b : bands) {
        std::vector<std::pair<std::string, engine::Vec3>> inBand;
        // The lower edge reaches 0.5 further down, so bands may share a marker: with bands 0 to 3
        // and 3 to 6, one at y = 2.8 is in both pictures.
        for (const auto& m : markers)
            if (m.second.y >= b.minY - 0.5f && m.second.y <= b.maxY) inBand.push_back(m);
        const std::string file = prefix + "-" + b.name + ".png";
        if (!engine::writePlanPicture(world, file, b.minY, b.maxY, inBand)) {
            std::fprintf(stderr, "hagwen: could not write %s\n", file.c_str());
            return false;
        }
        std::printf("plan %s\n", file.c_str());
    }
    return true;
}

int runHeadless(const Options& o) {
    engine::InputLog replay;
    if (!o.inputLog.empty()) {
        std::string err;
        if (!replay.load(o.inputLog, err)) {
            std::fprintf(stderr, "hagwen: %s\n", err.c_str());
            return 2;
        }
    }
    Session session(o, true);
    engine::World& world = session.world;
    if (!session.loadFirstScene()) return 2;

    if (!o.dumpNavMesh.empty() && !engine::writeNavMeshObj(world, o.dumpNavMesh)) {
        std::fprintf(stderr, "hagwen: could not write %s\n", o.dumpNavMesh.c_str());
        return 2;
    }
    if (!o.planPicture.empty() && !writePlanPictures(world, o.planPicture)) return 2;

    engine::InputLog record;
    // Rounded to the nearest frame: 10 s gives 600 and 0.01 s gives 1, while 0 s skips the loop
    // and leaves ran at 0.
    const int64_t frames = int64_t(std::llround(o.seconds * 60.0));
    int64_t ran = 0;
    for (int64_t f = 1; f <= frames; ++f) {
        ran = f;
        engine::InputFrame in;
        if (auto it = replay.frames.find(f); it != replay.frames.end()) in = it->second;
        // Must come before the step, which moves the input away. Frames with default input are
        // left out of the log; a replay fills those gaps with the same default.
        if (!o.recordLog.empty() && in != engine::InputFrame{}) record.frames[f] = in;
        world.step(1.0f / 60.0f, std::move(in));
        // Checked after the step, so the frame that asked to quit is counted in ran.
        if (const auto* platform = world.service<engine::Platform>(); platform && platform->quitRequested()) break;
    }
    if (!o.recordLog.empty()) {
        std::string err;
        if (!record.save(o.recordLog, err)) {
            std::fprintf(stderr, "hagwen: %s\n", err.c_str());
            return 2;
        }
    }
    if (o.dumpSequences)
        for (const auto& line : world.scheduler().describeLive()) std::printf("sequence %s\n", line.c_str());
    session.prefs.flush();
    if (o.printHash) std::printf("state=%016llx\n", (unsigned long long)world.stateHash());
    std::printf("frames=%lld objects=%zu sequences=%zu\n", (long long)ran, world.objectCount(),
                world.scheduler().liveCount());
    return 0;
}

} // namespace app
