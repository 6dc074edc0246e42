// The entry of the page's program (the WebAssembly build for the browser):
// no command line, the canvas as its window, the tables in the current folder
// (the page's IndexedDB), and the printer a folder whose jobs the page offers
// for printing and download. Built without C++ exceptions, as the page's
// waits (Asyncify) cannot pass through the frames that catch them.
#include "platform/backend.h"
#include "platform/printer.h"
#include "platform/web_canvas.h"
#include "shell/app_state.h"
#include "shell/program.h"

int main() {
    platform::StartWebCanvas();
    platform::ConfigurePrinter("/print/");
    // A closed or killed tab ends the program without a save: the edits of the
    // open table are kept as a recovery copy beside the tables, as in the window.
    shell::App.KeepRecovery = true;
    platform::Terminate(shell::RunProgram());
}
