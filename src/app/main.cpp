// The program's entry: reads the command line, installs the front end (the
// window, or the scripted run of --play) and the printer, and runs the program.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/command_line.h"
#include "app/output_checks.h"
#include "app/program_system.h"
#include "app/window_start.h"
#include "files/files.h"
#include "i18n/messages.h"
#include "platform/backend.h"
#include "platform/message_text.h"
#include "platform/printer.h"
#include "platform/printer_target.h"
#include "platform/program_module.h"
#include "platform/script_backend.h"
#include "sheet/sheet_csv.h"
#include "shell/app_state.h"
#include "shell/program.h"
#include "shell/unsaved_edits.h"

namespace {

constexpr int kExitBadScript = 2;
constexpr int kExitNoWindow = 1;

// Installs the front end the command line asks for; false with the exit code
// when the run cannot start.
bool InstallFrontEnd(const app::CommandLine& commandLine, int& exitCode) {
    std::string errorText;
    if (!commandLine.playScript.empty()) {
        platform::HeadlessOptions options;
        options.scriptPath = commandLine.playScript;
        options.snapshotDir = commandLine.snapshotDir;
        options.soundLogPath = commandLine.soundLog;
        options.noGraphics = commandLine.noGraphics;
        options.isProtected = app::IsTableFile;
        if (!platform::StartHeadless(options, errorText)) {
            platform::ReportProblem(errorText);
            exitCode = kExitBadScript;
            return false;
        }
        return true;
    }
    if (!app::StartWindowFrontEnd(errorText)) {
        platform::ReportProblem(errorText);
        exitCode = kExitNoWindow;
        return false;
    }
    // Only the window keeps recovery copies: scripted runs stay independent
    // of each other and of the user's own edits.
    shell::App.KeepRecovery = true;
    platform::SetDisplayLostHandler([] { shell::SaveWithoutScreen(shell::App); });
    return true;
}

// The paths of the run's own files are made absolute first, so that they
// still name what the user meant once the folder has changed.
void MakeRunPathsAbsolute(app::CommandLine& commandLine) {
    for (std::string* path :
         {&commandLine.playScript, &commandLine.snapshotDir, &commandLine.soundLog}) {
        if (!path->empty()) {
            *path = files::Utf8FromPath(std::filesystem::absolute(files::PathFromUtf8(*path)));
        }
    }
    const platform::PrinterForm form = platform::ParsePrinterTarget(commandLine.printer).form;
    if (form == platform::PrinterForm::File || form == platform::PrinterForm::Folder) {
        commandLine.printer = files::Utf8FromPath(
            std::filesystem::absolute(files::PathFromUtf8(commandLine.printer)));
        if (form == platform::PrinterForm::Folder &&
            !files::EndsWithSeparator(commandLine.printer)) {
            commandLine.printer += '/';
        }
    }
}

// A table named on the command line (a double click on it in the file
// manager): its folder becomes the current one, where the program keeps its
// tables, and its own name is what the editor opens. False, after a message,
// when it names no table.
bool EnterStartTableFolder(app::CommandLine& commandLine, int& exitCode) {
    std::string& startTable = commandLine.startTable;
    const std::filesystem::path path = files::PathFromUtf8(startTable);
    const std::string name = files::Utf8FromPath(path.filename());
    if (sheet::KindFromFileName(name) == sheet::SheetKind::None) {
        platform::ReportProblem(
            i18n::Format(i18n::Tr("{}: not a table (.hfe or .tb1)"), {startTable}));
        exitCode = kExitBadScript;
        return false;
    }
    if (path.has_parent_path()) {
        MakeRunPathsAbsolute(commandLine);
        std::error_code error;
        std::filesystem::current_path(path.parent_path(), error);
        if (error) {
            platform::ReportProblem(files::Utf8FromPath(path.parent_path()) + ": " +
                                    error.message());
            exitCode = kExitBadScript;
            return false;
        }
    }
    startTable = name;
    return true;
}

}  // namespace

namespace {

int Run(int argc, char** argv) {
    i18n::InitMessages(platform::ProgramFolder() + "/../share/locale");
    std::vector<std::string> arguments = app::ProgramArguments(argc, argv);
    std::vector<char*> words;
    for (std::string& argument : arguments) {
        words.push_back(argument.data());
    }
    words.push_back(nullptr);
    app::CommandLine commandLine;
    int exitCode = 0;
    if (app::ParseCommandLine(static_cast<int>(arguments.size()), words.data(), commandLine,
                              exitCode) == app::ParseOutcome::Exit) {
        return exitCode;
    }
    switch (commandLine.command) {
        case app::Command::Export:
            return app::RunExport(commandLine.exportRequest);
        case app::Command::Import:
            return app::RunImport(commandLine.importRequest);
        case app::Command::Render:
            return app::RunRender(commandLine.renderRequest);
        case app::Command::Report:
            return app::RunReport(commandLine.reportRequest);
        case app::Command::Program:
            break;
    }
    if (std::string why; app::PrinterFileRefused(commandLine, why)) {
        platform::ReportProblem(why);
        return kExitBadScript;
    }
    if (!commandLine.startTable.empty() && !EnterStartTableFolder(commandLine, exitCode)) {
        return exitCode;
    }
    if (!InstallFrontEnd(commandLine, exitCode)) {
        return exitCode;
    }
    // The window prints on the default CUPS queue unless told otherwise; a
    // scripted run has no printer unless it names one.
    if (commandLine.printer.empty() && commandLine.playScript.empty()) {
        platform::ConfigureDefaultPrinter();
    } else {
        platform::ConfigurePrinter(commandLine.printer);
    }
    // Terminate lets the front end have its last word (the scripted run's
    // "exit" snapshot) after the program has left its last screen.
    platform::Terminate(shell::RunProgram(commandLine.startTable));
}

}  // namespace

// The program's logic reports through outcomes, not exceptions; what the
// libraries may still throw (memory running out) ends the run with a message
// instead of an abort.
int main(int argc, char** argv) {
    app::ConnectConsole();
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        platform::ReportProblem(i18n::Format(i18n::Tr("stopped: {}"), {error.what()}));
    }
    return kExitNoWindow;
}
