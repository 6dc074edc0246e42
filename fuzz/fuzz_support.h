// What the fuzz targets share: a throw-away place for every file the program
// writes, and one whole run of the program on a set of keys.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/script_parser.h"

namespace fuzz {

// Once per process, before the first run. Where it may, it gives the process
// its own empty /tmp, /var/tmp and /dev/shm (a private mount namespace) and,
// when running as root, drops to the user nobody, so that a typed name such as
// "/etc/x" or "../../x" cannot put files where they do not belong. Then it
// makes a work folder and changes into it, so that sheet files are real files.
// Corpus folders and -artifact_prefix must therefore be given as absolute
// paths outside /tmp, in places the user nobody may write (or the
// environment variable FERMENT_FUZZ_AS_ROOT set, to stay root).
void PrepareSandbox();

// Empties the work folder (and whatever a run put beside it) and writes these
// files into it: name, then bytes.
void ResetWorkFolder(const std::vector<std::pair<std::string, std::string>>& files = {});

// Runs the whole program once from its start, with a fresh AppState and
// screen, the printer on /dev/null (or not ready), the keys of words and then
// the closing keys. Returns the program's exit code.
int RunWholeProgram(std::vector<platform::ScriptWord> words, bool printerReady = true);
int RunWholeProgram(std::string_view keys, bool printerReady = true);

// Key script words for building fixed key sequences: keys(...) of raw bytes,
// and a wait that holds the next keys back until the program settled.
platform::ScriptWord Keys(std::string_view bytes);
platform::ScriptWord Wait();

// A sheet record of both kinds, with some values, for seed files.
std::string FermentationRecord();
std::string XyRecord();

}  // namespace fuzz
