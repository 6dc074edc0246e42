// The program's command line: the windowed program, or a scripted run with
// --play, and their options. The commands export, import and render join
// here as subcommands beside the interactive program.
#pragma once

#include <cstdint>
#include <string>

#include "app/exchange_commands.h"

namespace app {

enum class Command : std::uint8_t { Program, Export, Import, Render, Report };

struct CommandLine {
    Command command = Command::Program;
    std::string playScript;  // empty: the window
    std::string snapshotDir = ".";
    std::string printer;  // empty: no printer
    std::string soundLog;
    bool noGraphics = false;
    std::string startTable;  // a table to open in the editor at start, as given
    ExportRequest exportRequest;
    ImportRequest importRequest;
    RenderRequest renderRequest;
    ReportRequest reportRequest;
};

enum class ParseOutcome : std::uint8_t { Run, Exit };

// Parses argv into commandLine. Exit: the run is over before it started
// (--help, --version: exitCode 0 after printing; a bad option: exitCode 2
// after a message on standard error).
[[nodiscard]] ParseOutcome ParseCommandLine(int argc, char** argv, CommandLine& commandLine,
                                            int& exitCode);

}  // namespace app
