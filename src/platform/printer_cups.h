// The printer as a CUPS queue, so that an ordinary office printer prints the
// sheet printout (as UTF-8 text) and the screen hardcopy (as a PNG of its
// dots). The server is the one libcups finds (CUPS_SERVER, client.conf, the
// local scheduler). A build without libcups has these too: its queue is never
// ready.
#pragma once

#include <string>
#include <string_view>

#include "platform/printer.h"
#include "platform/printer_document.h"

namespace platform {

// False when this program was built without libcups.
[[nodiscard]] bool CupsBuiltIn();

// Ready when the queue ("" the default destination) exists, accepts jobs and
// is not stopped.
[[nodiscard]] bool CupsQueueReady(const std::string& queue);

// Sends the job as one document; false with the reason when CUPS did not
// take it.
[[nodiscard]] bool SubmitCupsJob(const std::string& queue, PrintJobKind kind,
                                 std::string_view bytes, std::string& errorText);
// Sends a finished document (a PDF report) as a job of its own.
[[nodiscard]] bool SubmitCupsDocument(const std::string& queue, const PrintDocument& document,
                                      const std::string& title, std::string& errorText);

}  // namespace platform
