#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>

#include "platform/message_text.h"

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
                   "the printer: FILE gets every byte appended, DIR/ one numbered set of "
                   "files a job, cups or cups:QUEUE a CUPS queue (the window's default)")
        ->option_text("FILE|DIR/|cups[:QUEUE]");
    cli.add_option("--sound-log", commandLine.soundLog,
                   "with --play: write each tone as a line 'HZ MS' to FILE")
        ->option_text("FILE")
        ->needs(play);
    cli.add_flag("--no-graphics", commandLine.noGraphics,
                 "with --play: behave as if no graphics screen could be started")
        ->needs(play);
    cli.add_option("TABLE", commandLine.startTable,
                   "open this table (.hfe or .tb1) in the editor at start; its folder "
                   "becomes the current folder");
}

void DefineExport(CLI::App& cli, ExportRequest& request) {
    CLI::App* command = cli.add_subcommand("export", "write a sheet's table as CSV");
    command->add_option("SHEET", request.sheetPath, "the sheet file (.hfe or .tb1)")->required();
    command->add_option("--out", request.outPath, "write to FILE instead of standard output")
        ->option_text("FILE");
    command->add_flag("--german", request.german,
                      "German form: \";\" between fields and the decimal comma");
    command->add_flag("--results", request.results,
                      "a fermentation sheet's results per interval (volumes, rates, Q10, E) "
                      "instead of its table");
    command->add_flag("--force", request.force, "replace an existing --out file");
}

void DefineImport(CLI::App& cli, ImportRequest& request) {
    CLI::App* command = cli.add_subcommand("import", "make a new sheet from a CSV file");
    command->add_option("CSV", request.csvPath, "the CSV file")->required();
    command->add_option("--out", request.outPath, "the new sheet file (.hfe or .tb1)")
        ->option_text("SHEET")
        ->required();
    command->add_flag("--force", request.force, "replace an existing sheet file");
    CLI::Option* german =
        command->add_flag("--german", request.german, "the CSV is in German form (\";\", \",\")");
    command->add_flag("--plain", request.plain, "the CSV is in plain form (\",\", \".\")")
        ->excludes(german);
}

void DefineRender(CLI::App& cli, RenderRequest& request) {
    CLI::App* command =
        cli.add_subcommand("render", "draw an evaluation screen of a sheet as a PNG picture");
    command->add_option("SHEET", request.sheetPath, "the sheet file (.hfe or .tb1)")->required();
    command->add_option("--evaluation", request.evaluation, "course or xy")
        ->check(CLI::IsMember({"course", "xy"}))
        ->required();
    command->add_flag("--mono", request.mono, "the Mono colours");
    CLI::Option* cursor =
        command
            ->add_option("--cursor", request.cursorMinutes,
                         "show the cursor read-out at this time of the course (0 to 63)")
            ->option_text("MINUTES")
            ->check(CLI::Range(0.0, 63.0));
    command
        ->add_flag("--exact", request.exact,
                   "with --cursor: the read-out's values from the table instead of the pixels")
        ->needs(cursor);
    command->add_option("--scale", request.scale, "enlarge by this whole factor (1 to 8)")
        ->option_text("N")
        ->check(CLI::Range(1, 8));
    command->add_option("--out", request.outPath, "the PNG file to write")
        ->option_text("FILE.png")
        ->required();
    command->add_flag("--force", request.force, "replace an existing --out file");
}

}  // namespace

ParseOutcome ParseCommandLine(int argc, char** argv, CommandLine& commandLine, int& exitCode) {
    CLI::App cli{"Fermentalyskopie: tables and graphic evaluations for biology practicals",
                 "fermentalyskopie"};
    DefineOptions(cli, commandLine);
    DefineExport(cli, commandLine.exportRequest);
    DefineImport(cli, commandLine.importRequest);
    DefineRender(cli, commandLine.renderRequest);
    // The words of a bad command line come back in the message: shown with
    // their control bytes escaped.
    cli.failure_message([](const CLI::App* app, const CLI::Error& error) {
        const std::string message = CLI::FailureMessage::simple(app, error);
        std::string shown;
        for (std::size_t start = 0; start < message.size();) {
            const std::size_t end = std::min(message.find('\n', start), message.size());
            shown += platform::Printable(message.substr(start, end - start));
            shown += end < message.size() ? "\n" : "";
            start = end + 1;
        }
        return shown;
    });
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
    if (cli.got_subcommand("export")) {
        commandLine.command = Command::Export;
    } else if (cli.got_subcommand("import")) {
        commandLine.command = Command::Import;
    } else if (cli.got_subcommand("render")) {
        commandLine.command = Command::Render;
    }
    return ParseOutcome::Run;
}

}  // namespace app
