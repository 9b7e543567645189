// One input handed to a loader the way the game reads that kind of file. Shared by the
// libFuzzer targets and by the test that replays the inputs that once found faults.
//
// Each call returns normally whatever the bytes are. Where a loader promises more (what is
// stored reads back, what is recorded replays) a broken promise aborts, so the fuzzer sees it.
#pragma once
#include <string_view>

namespace fuzz {

/// The bytes as preferences.json: load, read, store the bytes as a key and a value, write,
/// and read back what was written.
void preferencesFile(std::string_view bytes);

/// The bytes as scene data: a scene (through the file reader, includes and all), a template
/// copy, a clip and an animator. Objects are built and freed; emitters and lights also run.
void contentFile(std::string_view bytes);

/// The bytes as an input log (--input): load, and when it loads, save and load the copy,
/// which must read back the same frames.
void inputLog(std::string_view bytes);

/// Sends the log nowhere (fuzzing) or back to stderr.
void quietLog(bool quiet);

} // namespace fuzz
