// Command line of the game executable.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::string scene = "first";
    double seconds = 10;          ///< headless: simulated seconds to run
    uint64_t seed = 1;
    std::string dataDir;          ///< preferences live here; empty: XDG data dir
    std::string contentDir;       ///< empty: the build's content directory
    std::string inputLog;         ///< replay this input log
    std::string recordLog;        ///< write the run's input here
    bool dumpSequences = false;
    bool printHash = false;       ///< print the world's state hash before the summary
    std::string dumpNavMesh;      ///< write the navigation mesh as OBJ
    std::string planPicture;      ///< write top-down PNGs of the scene (prefix)
    // desktop
    bool fullscreen = false;
    int width = 1280, height = 720;
    std::string screenshot;       ///< render `frames` frames, write a PNG, exit
    int frames = 0;
    int benchFrames = 0;
    std::string fontPath;
    /// Address of the remote configuration over the start scene's (also HAGWEN_CONFIG_URL).
    std::string configUrl;
};

/// Parses argv; false with a message in `error` on a bad flag.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
std::string usage();

} // namespace app
