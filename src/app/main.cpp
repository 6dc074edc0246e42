// The program's entry: reads the command line, installs the front end (the
// window, or the scripted run of --play) and the printer, and runs the program.
#include <exception>
#include <string>

#include "app/command_line.h"
#include "app/output_checks.h"
#include "app/window_start.h"
#include "platform/backend.h"
#include "platform/message_text.h"
#include "platform/printer.h"
#include "platform/script_backend.h"
#include "shell/program.h"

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
    return true;
}

}  // namespace

namespace {

int Run(int argc, char** argv) {
    app::CommandLine commandLine;
    int exitCode = 0;
    if (app::ParseCommandLine(argc, argv, commandLine, exitCode) == app::ParseOutcome::Exit) {
        return exitCode;
    }
    switch (commandLine.command) {
        case app::Command::Export:
            return app::RunExport(commandLine.exportRequest);
        case app::Command::Import:
            return app::RunImport(commandLine.importRequest);
        case app::Command::Render:
            return app::RunRender(commandLine.renderRequest);
        case app::Command::Program:
            break;
    }
    if (std::string why; app::PrinterFileRefused(commandLine, why)) {
        platform::ReportProblem(why);
        return kExitBadScript;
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
    platform::Terminate(shell::RunProgram());
}

}  // namespace

// The program's logic reports through outcomes, not exceptions; what the
// libraries may still throw (memory running out) ends the run with a message
// instead of an abort.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        platform::ReportProblem(std::string("stopped: ") + error.what());
    }
    return kExitNoWindow;
}
