// Where printer bytes go, as the command line names it: nowhere, a file or
// device, a folder of numbered jobs, or a CUPS queue.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

enum class PrinterForm : std::uint8_t { None, File, Folder, Cups, Spooler };

struct PrinterTarget {
    PrinterForm form = PrinterForm::None;
    std::string where;  // the file, the folder, the queue or printer ("" the default one)
};

// "" is no printer; "cups" the default CUPS queue and "cups:QUEUE" a named
// one; "win" the default Windows printer and "win:NAME" a named one; a name
// ending in "/" (on Windows "\\" too) a folder; anything else a file or device (a file
// really called "cups" is "./cups").
[[nodiscard]] PrinterTarget ParsePrinterTarget(const std::string& target);

}  // namespace platform
