#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace app {

namespace {

constexpr int kExitBadCommandLine = 2;

void DefineOptions(CLI::App& cli, CommandLine& commandLine) {
    cli.set_version_flag("--version", std::string("fermentalyskopie ") + FERMENT_VERSION);
    CLI::Option* play = cli.add_option("--play", commandLine.playScript,
                                       "run the key script SCRIPT without a window")
                            ->option_text("SCRIPT");
    cli.add_option("--snapshots", commandLine.snapshotDir,
                   "folder for the snapshots of the script (default: the current folder)")
        ->option_text("DIR");
    cli.add_option("--printer", commandLine.printer,
                   "append every byte sent to the printer to FILE")
        ->option_text("FILE");
    cli.add_option("--sound-log", commandLine.soundLog,
                   "with --play: write each tone as a line 'HZ MS' to FILE")
        ->option_text("FILE")
        ->needs(play);
    cli.add_flag("--no-graphics", commandLine.noGraphics,
                 "with --play: behave as if no graphics screen could be started")
        ->needs(play);
}

}  // namespace

ParseOutcome ParseCommandLine(int argc, char** argv, CommandLine& commandLine, int& exitCode) {
    CLI::App cli{"Fermentalyskopie: tables and graphic evaluations for biology practicals",
                 "fermentalyskopie"};
    DefineOptions(cli, commandLine);
    // CLI11 reports through exceptions; they stop here, at the edge, and
    // become exit codes.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int code = cli.exit(error);
        exitCode = code == 0 ? 0 : kExitBadCommandLine;
        return ParseOutcome::Exit;
    }
    if (cli.count("--play") > 0 && commandLine.playScript.empty()) {
        std::fputs("fermentalyskopie: --play needs the name of a key script\n", stderr);
        exitCode = kExitBadCommandLine;
        return ParseOutcome::Exit;
    }
    commandLine.command = Command::Program;
    return ParseOutcome::Run;
}

}  // namespace app
