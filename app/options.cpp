/*
 * Turns the argument list into an Options, from left to right, so a repeated flag keeps its last
 * value. Values go straight into the caller's struct, which may therefore be partly changed when
 * parsing fails. Numbers pass through two small helpers that accept a string only if all of it was
 * read.
 */
#include "app/options.h"

#include <charconv>

namespace app {

std::string usage() {
    return "usage: hagwen [--headless] [--scene NAME] [--seconds S] [--seed N] [--data-dir DIR]\n"
           "              [--content-dir DIR] [--input FILE] [--record FILE] [--dump-sequences] [--hash]\n"
           "              [--dump-navmesh FILE.obj] [--plan-picture PREFIX]\n"
           "              [--fullscreen] [--size WxH] [--screenshot FILE.png --frames N]\n"
           "              [--bench-frames N] [--font FILE.ttf] [--config-url URL]\n";
}

namespace {
// The end check refuses trailing text: "12x" reads 12 but stops at the x, so the result is false.
// An empty string or a number too large for T fails through the error code, and an unsigned T
// refuses a minus sign.
template <class T> bool number(const std::string& s, T& v) {
    const char* b = s.data();
    const char* e = b + s.size();
    auto r = std::from_chars(b, e, v);
    return r.ec == std::errc() && r.ptr == e;
}
bool parseDouble(const std::string& s, double& v) {
    try {
        size_t n = 0;
        v = std::stod(s, &n);
        return n == s.size();
    } catch (...) {
        // std::stod throws on text that is no number, including an empty string, and on values out
        // of range; both become a plain false.
        return false;
    }
}
} // namespace

bool parseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as it stands, even one that begins with dashes, and moves i past
        // it so that the loop does not read it as a flag. The reference a still names the flag
        // itself.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) { error = a + " needs a value"; return false; }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--dump-sequences") o.dumpSequences = true;
        else if (a == "--hash") o.printHash = true;
        else if (a == "--scene") { if (!value(o.scene)) return false; }
        else if (a == "--data-dir") { if (!value(o.dataDir)) return false; }
        else if (a == "--content-dir") { if (!value(o.contentDir)) return false; }
        else if (a == "--input") { if (!value(o.inputLog)) return false; }
        else if (a == "--record") { if (!value(o.recordLog)) return false; }
        else if (a == "--dump-navmesh") { if (!value(o.dumpNavMesh)) return false; }
        else if (a == "--plan-picture") { if (!value(o.planPicture)) return false; }
        else if (a == "--screenshot") { if (!value(o.screenshot)) return false; }
        else if (a == "--font") { if (!value(o.fontPath)) return false; }
        else if (a == "--config-url") { if (!value(o.configUrl)) return false; }
        else if (a == "--seconds") {
            // This message also replaces the "needs a value" one when the number is missing.
            if (!value(v) || !parseDouble(v, o.seconds) || o.seconds < 0 || o.seconds > 1e6) { error = "bad --seconds"; return false; }
        } else if (a == "--seed") {
            if (!value(v) || !number(v, o.seed)) { error = "bad --seed"; return false; }
        } else if (a == "--frames") {
            if (!value(v) || !number(v, o.frames) || o.frames < 0) { error = "bad --frames"; return false; }
        } else if (a == "--bench-frames") {
            // Zero is accepted and leaves the benchmark off.
            if (!value(v) || !number(v, o.benchFrames) || o.benchFrames < 0) { error = "bad --bench-frames"; return false; }
        } else if (a == "--size") {
            if (!value(v)) return false;
            const size_t x = v.find('x');
            // Split at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails
            // because "720x2" is not a whole number. Both sides must lie in 64 to 16384.
            if (x == std::string::npos || !number(v.substr(0, x), o.width) || !number(v.substr(x + 1), o.height) ||
                o.width < 64 || o.height < 64 || o.width > 16384 || o.height > 16384) {
                error = "bad --size (want WxH)";
                return false;
            }
        } else if (a == "--help" || a == "-h") {
            // The cleared error tells the caller that this is help and not a failure.
            error = "";
            return false;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

} // namespace app
