/*
 * Turns argv into a filled CommandLine with CLI11, or into an exit code when the run ends here.
 * Each Define function registers one set of options and binds them to fields of the caller's
 * CommandLine, so cli.parse writes the values straight into it. Rules that CLI11 can express, such
 * as required, needs, excludes and ranges, hang on the options; the empty --play name is tested by
 * hand after parsing. Last, the subcommand that was given decides which Command the caller runs.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "app/help_format.h"
#include "i18n/messages.h"
#include "platform/message_text.h"

namespace app {

namespace {

// Differs from the 1 that the exchange commands return when the command line was fine but their
// work failed.
constexpr int kExitBadCommandLine = 2;

// CLI11's own checks, with their messages in the user's language: a number
// from lowest to highest, and one of a few words.
template <typename Number>
CLI::Validator InRange(int lowest, int highest) {
    // Used twice: CLI11 shows it in the help as the validator's description, and the range message
    // quotes it, as in "0 to 63". The lambda copies it because the validator outlives this call.
    const std::string shown =
        i18n::Format(i18n::Tr("{} to {}"), {std::to_string(lowest), std::to_string(highest)});
    // For CLI11 an empty string from a validator accepts the value; other text refuses it and
    // becomes the error message.
    return CLI::Validator(
        [=](std::string& value) -> std::string {
            // Number decides which texts count as numbers: "2.5" passes this step for
            // InRange<double> but is "not a whole number" for InRange<int>.
            Number number{};
            if (!CLI::detail::lexical_cast(value, number)) {
                return i18n::Format(std::is_integral_v<Number>
                                        ? i18n::Tr("\"{}\" is not a whole number")
                                        : i18n::Tr("\"{}\" is not a number"),
                                    {value});
            }
            // Both ends belong to the range: with 1 to 8, the values 1 and 8 pass, while 0 and 9
            // get the message.
            if (number < static_cast<Number>(lowest) || number > static_cast<Number>(highest)) {
                return i18n::Format(i18n::Tr("{} is not in the range {}"), {value, shown});
            }
            return {};
        },
        shown);
}

// The comparison is exact, so "Course" does not match "course". The pattern is kept as a bare
// pointer and translated when a value is refused; it must live as long as the validator, as a
// string literal does. The empty description adds nothing to the help, where the option's own text
// already names the words.
CLI::Validator OneOf(std::vector<std::string> words, const char* pattern) {
    return CLI::Validator(
        [words, pattern](std::string& value) -> std::string {
            for (const std::string& word : words) {
                if (value == word) {
                    return {};
                }
            }
            return i18n::Format(i18n::Tr(pattern), {value});
        },
        "");
}

// A sub-command under the translated heading of the sub-commands.
CLI::App* AddCommand(CLI::App& cli, const char* name, const char* description) {
    // The returned pointer belongs to cli and is good only as long as cli lives.
    CLI::App* command = cli.add_subcommand(name, description)->group(i18n::Tr("Subcommands"));
    // Its help flag was made before the group of its options was named.
    if (CLI::Option* help = command->get_help_ptr(); help != nullptr) {
        help->group(i18n::Tr("Options"));
    }
    return command;
}

void DefineOptions(CLI::App& cli, CommandLine& commandLine) {
    // Must come before the options below: an option takes its group from these defaults at the
    // moment it is added.
    cli.option_defaults()->group(i18n::Tr("Options"));
    cli.set_help_flag("-h,--help", i18n::Tr("print this help and end"));
    cli.set_version_flag("--version", std::string("fermentalyskopie ") + FERMENT_VERSION,
                         i18n::Tr("print the version and end"));
    // The pointer is kept so that --sound-log and --no-graphics can name --play in needs(); given
    // without it, they are refused during parsing.
    CLI::Option* play = cli.add_option("--play", commandLine.playScript,
                                       i18n::Tr("run the key script SCRIPT without a window"))
                            ->option_text(i18n::Tr("SCRIPT"));
    cli.add_option("--snapshots", commandLine.snapshotDir,
                   i18n::Tr("folder for the snapshots of the script (default: the current folder)"))
        ->option_text(i18n::Tr("DIR"));
    cli.add_option("--printer", commandLine.printer,
                   i18n::Tr("the printer: FILE gets every byte appended, DIR/ one numbered set of "
                            "files a job, cups or cups:QUEUE a CUPS queue (the window's default)"))
        ->option_text(i18n::Tr("FILE|DIR/|cups[:QUEUE]"));
    cli.add_option("--sound-log", commandLine.soundLog,
                   i18n::Tr("with --play: write each tone as a line 'HZ MS' to FILE"))
        ->option_text(i18n::Tr("FILE"))
        ->needs(play);
    cli.add_flag("--no-graphics", commandLine.noGraphics,
                 i18n::Tr("with --play: behave as if no graphics screen could be started"))
        ->needs(play);
    // A name without dashes makes this a positional argument. The text is stored as typed; its
    // ending is not checked here.
    cli.add_option("TABLE", commandLine.startTable,
                   i18n::Tr("open this table (.hfe or .tb1) in the editor at start; its folder "
                            "becomes the current folder"));
}

// Without --out, outPath stays empty and RunExport writes to standard output. Whether --results
// suits the sheet is decided there too, once the kind of the sheet is known.
void DefineExport(CLI::App& cli, ExportRequest& request) {
    CLI::App* command = AddCommand(cli, "export", i18n::Tr("write a sheet's table as CSV"));
    command->add_option("SHEET", request.sheetPath, i18n::Tr("the sheet file (.hfe or .tb1)"))
        ->required();
    command
        ->add_option("--out", request.outPath, i18n::Tr("write to FILE instead of standard output"))
        ->option_text(i18n::Tr("FILE"));
    command->add_flag("--german", request.german,
                      i18n::Tr("German form: \";\" between fields and the decimal comma"));
    command->add_flag(
        "--results", request.results,
        i18n::Tr("a fermentation sheet's results per interval (volumes, rates, Q10, E) "
                 "instead of its table"));
    command->add_flag("--force", request.force, i18n::Tr("replace an existing --out file"));
}

void DefineImport(CLI::App& cli, ImportRequest& request) {
    CLI::App* command = AddCommand(cli, "import", i18n::Tr("make a new sheet from a CSV file"));
    command->add_option("CSV", request.csvPath, i18n::Tr("the CSV file"))->required();
    command->add_option("--out", request.outPath, i18n::Tr("the new sheet file (.hfe or .tb1)"))
        ->option_text(i18n::Tr("SHEET"))
        ->required();
    command->add_flag("--force", request.force, i18n::Tr("replace an existing sheet file"));
    // With neither --german nor --plain both flags stay false, and ImportForm goes by the text of
    // the CSV. Naming both is an error, so ImportForm never has to choose between them.
    CLI::Option* german = command->add_flag("--german", request.german,
                                            i18n::Tr("the CSV is in German form (\";\", \",\")"));
    command->add_flag("--plain", request.plain, i18n::Tr("the CSV is in plain form (\",\", \".\")"))
        ->excludes(german);
}

void DefineRender(CLI::App& cli, RenderRequest& request) {
    CLI::App* command = AddCommand(
        cli, "render", i18n::Tr("draw an evaluation screen of a sheet as a PNG picture"));
    command->add_option("SHEET", request.sheetPath, i18n::Tr("the sheet file (.hfe or .tb1)"))
        ->required();
    // RunRender relies on this check: it draws the course for everything that is not exactly "xy".
    command->add_option("--evaluation", request.evaluation, i18n::Tr("course or xy"))
        ->option_text("course|xy")
        ->check(OneOf({"course", "xy"}, i18n::Marked("\"{}\" is neither course nor xy")))
        ->required();
    command->add_flag("--mono", request.mono, i18n::Tr("the Mono colours"));
    // A negative time means "no cursor" to RunRender, so the range starts at 0 and a typed -5 is
    // refused instead of silently dropping the cursor.
    CLI::Option* cursor =
        command
            ->add_option("--cursor", request.cursorMinutes,
                         i18n::Tr("show the cursor read-out at this time of the course (0 to 63)"))
            ->option_text(i18n::Tr("MINUTES"))
            ->check(InRange<double>(0, 63));
    command
        ->add_flag(
            "--exact", request.exact,
            i18n::Tr("with --cursor: the read-out's values from the table instead of the pixels"))
        ->needs(cursor);
    // The factor applies to width and height alike, so the upper end of 8 already means 64 times
    // the pixels in memory.
    command->add_option("--scale", request.scale, i18n::Tr("enlarge by this whole factor (1 to 8)"))
        ->option_text(i18n::Tr("N"))
        ->check(InRange<int>(1, 8));
    command->add_option("--out", request.outPath, i18n::Tr("the PNG file to write"))
        ->option_text(i18n::Tr("FILE.png"))
        ->required();
    command->add_flag("--force", request.force, i18n::Tr("replace an existing --out file"));
}

void DefineReport(CLI::App& cli, ReportRequest& request) {
    CLI::App* command = AddCommand(
        cli, "report",
        i18n::Tr("write a lab report of a sheet as PDF: its table, the course or xy plot and, "
                 "for a fermentation, the rates, Q10 and activation energy of every interval"));
    command->add_option("SHEET", request.sheetPath, i18n::Tr("the sheet file (.hfe or .tb1)"))
        ->required();
    command->add_option("--out", request.outPath, i18n::Tr("the PDF file to write"))
        ->option_text(i18n::Tr("FILE.pdf"))
        ->required();
    // The default title is not set here: an empty title reaches RunReport, which takes the caption
    // of the sheet's kind.
    command
        ->add_option("--title", request.title,
                     i18n::Tr("the report's title (default: \"Hefegärung\" or \"xy-Tabelle\")"))
        ->option_text(i18n::Tr("TEXT"));
    command
        ->add_option("--names", request.names,
                     i18n::Tr("the names of those who did the experiment"))
        ->option_text(i18n::Tr("TEXT"));
    command->add_flag("--german-numbers", request.germanNumbers,
                      i18n::Tr("decimal commas instead of decimal points"));
    command->add_flag("--force", request.force, i18n::Tr("replace an existing --out file"));
}

}  // namespace

// exitCode is written only together with ParseOutcome::Exit; with Run it keeps the caller's value.
ParseOutcome ParseCommandLine(int argc, char** argv, CommandLine& commandLine, int& exitCode) {
    CLI::App cli{i18n::Tr("Fermentalyskopie: tables and graphic evaluations for biology "
                          "practicals"),
                 "fermentalyskopie"};
    // The formatter and DefineOptions come before the four commands because a CLI11 subcommand
    // copies its parent's formatter, help flag and option defaults when it is made. Set later,
    // they would not reach the commands.
    cli.formatter(MakeHelpFormatter());
    DefineOptions(cli, commandLine);
    DefineExport(cli, commandLine.exportRequest);
    DefineImport(cli, commandLine.importRequest);
    DefineRender(cli, commandLine.renderRequest);
    DefineReport(cli, commandLine.reportRequest);
    // The words of a bad command line come back in the message, in the user's
    // language, their control bytes escaped.
    cli.failure_message(CommandLineFailure);
    // CLI11 reports through exceptions; they stop here, at the edge, and
    // become exit codes.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version arrive here as exceptions too. exit() prints the text that belongs
        // to the exception and returns 0 for these two; CLI11's various codes for real errors all
        // become 2.
        const int code = cli.exit(error);
        exitCode = code == 0 ? 0 : kExitBadCommandLine;
        return ParseOutcome::Exit;
    }
    // An empty playScript means the window, so --play "" would open one instead of running a
    // script. Only count() can tell that the option was given.
    if (cli.count("--play") > 0 && commandLine.playScript.empty()) {
        platform::ReportProblem(i18n::Tr("--play needs the name of a key script"));
        exitCode = kExitBadCommandLine;
        return ParseOutcome::Exit;
    }
    // Stays Program when no subcommand was given; playScript then tells a scripted run from the
    // window.
    commandLine.command = Command::Program;
    if (cli.got_subcommand("export")) {
        commandLine.command = Command::Export;
    } else if (cli.got_subcommand("import")) {
        commandLine.command = Command::Import;
    } else if (cli.got_subcommand("render")) {
        commandLine.command = Command::Render;
    } else if (cli.got_subcommand("report")) {
        commandLine.command = Command::Report;
    }
    return ParseOutcome::Run;
}

}  // namespace app
