// The entry of the page's program (the WebAssembly build for the browser):
// no command line, the canvas as its window, the tables in the current folder
// (the page's IndexedDB), and the printer a folder whose jobs the page offers
// for printing and download. Built without C++ exceptions, as the page's
// waits (Asyncify) cannot pass through the frames that catch them.
#include "platform/backend.h"
#include "platform/printer.h"
#include "platform/web_canvas.h"
#include "shell/program.h"

int main() {
    platform::StartWebCanvas();
    platform::ConfigurePrinter("/print/");
    platform::Terminate(shell::RunProgram());
}
