// The game executable: a desktop window by default, or the headless runner with --headless.
#include <cstdio>
#include <string>
#include <vector>

#include "app/headless.h"
#include "app/options.h"

#ifdef HAGWEN_HAS_DESKTOP
#include "app/desktop.h"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::Options options;
    std::string error;
    // False has two meanings: an empty error is a request for help, which prints the usage on
    // stdout and exits 0; otherwise the message and usage go to stderr and the exit code is 2.
    if (!app::parseOptions(args, options, error)) {
        if (!error.empty()) std::fprintf(stderr, "hagwen: %s\n", error.c_str());
        std::fputs(app::usage().c_str(), error.empty() ? stdout : stderr);
        return error.empty() ? 0 : 2;
    }
    if (options.headless) return app::runHeadless(options);
#ifdef HAGWEN_HAS_DESKTOP
    // Without --headless the window is used, if this build has one.
    return app::runDesktop(options);
#else
    std::fprintf(stderr, "hagwen: this build has no desktop window; use --headless\n");
    return 2;
#endif
}
