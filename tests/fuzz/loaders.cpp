/*
 * Feeds one fuzz input at a time to the engine's loaders through files in a scratch folder and
 * aborts with a message when a result breaks a promise. Preferences and input logs go round trip:
 * load, write, load again in a second object, compare. Scene data has no such comparison; it is
 * parsed, then built once as a template and once as a scene. Both builds share one World that
 * lives across inputs, so a build has to discard or destroy its objects before the next one
 * starts.
 */
#include "tests/fuzz/loaders.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

#include "app/game_setup.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/core/content.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/scene_loader.h"
#include "engine/core/world.h"
#include "engine/setup.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void broken(const char* promise) {
    std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    std::abort();
}

// A scratch folder per process, gone at exit; in memory where there is one, since every input
// is written, synced and renamed.
const fs::path& scratch() {
    static const fs::path dir = [] {
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                                  ? fs::path("/dev/shm") : fs::temp_directory_path();
        // The process id keeps fuzzers running side by side out of each other's files. An id can
        // come round again, so a folder left under the same name is removed first.
        fs::path d = base / ("hagwen-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(d);
        fs::create_directories(d);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(scratch(), ec);
        });
        return d;
    }();
    return dir;
}

void writeFile(const fs::path& p, std::string_view bytes) {
    // The stream is a temporary: it is flushed and closed at the end of this statement, so a
    // loader can open the file straight afterwards.
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

// The error_code overloads keep a failed removal or creation from throwing, which would end the
// fuzz run.
void emptyFolder(const fs::path& dir) {
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
}

// A content folder that is the real one (linked) plus the scene "fuzz", whose file each input
// replaces; the real scene parts stay reachable so an include of them still reads.
struct ContentBench {
    fs::path dir = scratch() / "content";
    std::set<std::string> lively; // classes whose creation and frames also run
    std::unique_ptr<engine::World> world;

    ContentBench() {
        const fs::path real = HAGWEN_CONTENT_DIR;
        // "scenes" is made as a real folder with its entries linked one by one. Were the folder
        // itself a link, writing fuzz.json would land in the real content. build.json is left out
        // of the links for the same reason, since the bench writes its own.
        fs::create_directories(dir / "scenes");
        for (const auto& e : fs::directory_iterator(real))
            if (e.path().filename() != "build.json" && e.path().filename() != "scenes")
                fs::create_directory_symlink(e.path(), dir / e.path().filename());
        for (const auto& e : fs::directory_iterator(real / "scenes")) {
            const fs::path link = dir / "scenes" / e.path().filename();
            if (e.is_directory()) fs::create_directory_symlink(e.path(), link);
            else fs::create_symlink(e.path(), link);
        }
        writeFile(dir / "build.json", R"({"scenes": ["fuzz"]})");
        engine::registerEngineComponents();
        app::registerGameComponents();
        world = std::make_unique<engine::World>(engine::WorldConfig{1, dir.string()});
        engine::installServices(*world, {});
        // Emitters and lights take counts and sizes from data into their own work; the game's
        // components' behaviour on odd values is for their own tests.
        lively = {"ParticleEmitter", "Light"};
    }

    // One component without a class, or with a class outside the list, rules out the whole batch.
    // An object with no components passes.
    bool allLively(const std::vector<engine::GameObject*>& batch) const {
        for (engine::GameObject* o : batch)
            for (const auto& c : o->components())
                if (!c->componentClass() || !lively.contains(c->componentClass()->name)) return false;
        return true;
    }

    void build(const std::vector<std::pair<std::string, engine::Json>>& objects, bool templateRoot) {
        std::vector<engine::GameObject*> batch;
        std::string error;
        if (!engine::buildObjects(*world, objects, templateRoot, batch, error)) return;
        // Past 200 objects, or with any other component class, the batch has been built but is
        // discarded without being awakened, so no frame runs on it.
        if (batch.size() > 200 || !allLively(batch)) {
            world->discard(batch);
            return;
        }
        world->awaken(batch);
        // Three frames let the components act on the values they were given. The roots then go,
        // and a further step runs before the shared world takes the next batch.
        for (int f = 0; f < 3; ++f) world->step(1.0f / 60.0f);
        for (engine::GameObject* r : world->roots()) world->destroy(*r);
        world->step(1.0f / 60.0f);
    }
};

} // namespace

void quietLog(bool quiet) {
    if (quiet) engine::setLogSink([](engine::LogLevel, std::string_view) {});
    else engine::resetLogSink();
}

void preferencesFile(std::string_view bytes) {
    const fs::path dir = scratch() / "prefs";
    // Starts from an empty folder, so neither the last input's preferences nor a file set aside
    // from them can affect this one.
    emptyFolder(dir);
    const std::string file = (dir / "preferences.json").string();
    writeFile(file, bytes);
    const std::string text(bytes);
    const std::string key = text.substr(0, engine::Preferences::kMaxKeyBytes);
    int stored = 0;
    bool keyTaken = false, valueTaken = false;
    {
        engine::Preferences p(file);
        (void)p.getInt("DiffData");
        (void)p.getString("SceneName");
        if (!p.quarantinedPath().empty() && !fs::exists(p.quarantinedPath())) broken("a broken file is kept aside");
        p.setInt(key, 7);
        // The store may refuse a key or a value, so what it accepted is recorded here and only
        // that is demanded back later.
        keyTaken = p.hasKey(key);
        // Flipping the lowest bit gives a value that differs from the current one: 6 becomes 7, 7
        // becomes 6. Reading it back then proves that this write reached the file.
        stored = p.getInt("DiffData") ^ 1;
        p.setInt("DiffData", stored);
        p.setString("fuzz", text.substr(0, engine::Preferences::kMaxStringBytes));
        valueTaken = p.hasKey("fuzz");
        if (!p.flush()) return; // a file that could not be moved aside stays; nothing to read back
    }
    engine::Preferences again(file);
    if (!again.quarantinedPath().empty()) broken("what we write reads back");
    if (again.getInt("DiffData") != stored) broken("a stored integer reads back");
    // When the input is itself "DiffData", the 7 was overwritten by `stored` a moment later, so it
    // is not expected here.
    if (keyTaken && again.getInt(key) != 7 && key != "DiffData") broken("a stored key reads back");
    if (valueTaken && again.getString("fuzz") != text.substr(0, engine::Preferences::kMaxStringBytes))
        broken("a stored string reads back");
}

void contentFile(std::string_view bytes) {
    static ContentBench bench;
    engine::Json j;
    std::string error;
    // Bytes that are not JSON end here, as do unreadable scenes below; being refused is a normal
    // outcome.
    if (!engine::parseJson(bytes, j, error)) return;
    (void)engine::parseClip(j, "fuzz.json", "", error);
    (void)engine::parseAnimatorController(j, "fuzz.json", "", error);
    // As a template: one object, copied the way a template is.
    bench.build({{"templates/fuzz", j}}, true);
    // As a scene, through the file reader.
    writeFile(bench.dir / "scenes" / "fuzz.json", bytes);
    engine::SceneData scene;
    if (bench.world->content().readScene("fuzz", scene, error)) bench.build(scene.objects, false);
}

void inputLog(std::string_view bytes) {
    const fs::path dir = scratch() / "input";
    fs::create_directories(dir);
    const std::string file = (dir / "in.jsonl").string(), copy = (dir / "copy.jsonl").string();
    writeFile(file, bytes);
    engine::InputLog log, again;
    std::string error;
    // Refusing the bytes is allowed. The promises start only once a log has loaded.
    if (!log.load(file, error)) return;
    if (!log.save(copy, error)) broken("a log that loads can be saved");
    if (!again.load(copy, error)) broken("every recording replays");
    if (again.frames != log.frames) broken("a replayed recording holds the same frames");
}

} // namespace fuzz
