#include "platform/printer.h"

#include <cstdio>
#include <utility>

#include "i18n/messages.h"
#include "platform/device.h"
#include "platform/message_text.h"
#include "platform/printer_cups.h"
#include "platform/printer_document.h"
#include "platform/printer_file.h"
#include "platform/printer_folder.h"
#include "platform/printer_spooler.h"
#include "platform/printer_target.h"

namespace platform {

namespace {

// The printer of the run. A folder or CUPS printer collects a job's bytes
// between BeginPrintJob and EndPrintJob, since what a person opens (text or
// picture) can only be made from the whole job.
struct Printer {
    PrinterTarget target;
    PrinterFile file;  // the file form
    bool jobOpen = false;
    PrintJobKind jobKind = PrintJobKind::Text;
    bool readinessTested = false;  // in this job
    bool ready = false;
    std::string jobBytes;
};

Printer& ThePrinter() {
    static Printer printer;
    return printer;
}

bool Collects(const Printer& printer) {
    return printer.target.form == PrinterForm::Folder || printer.target.form == PrinterForm::Cups ||
           printer.target.form == PrinterForm::Spooler;
}

bool TargetReady(const PrinterTarget& target) {
    switch (target.form) {
        case PrinterForm::Folder:
            return PrintFolderReady(target.where);
        case PrinterForm::Cups:
            return CupsQueueReady(target.where);
        case PrinterForm::Spooler:
            return SpoolerPrinterReady(target.where);
        case PrinterForm::None:
        case PrinterForm::File:
            break;
    }
    return false;
}

bool TestedReady(Printer& printer) {
    if (!printer.readinessTested) {
        printer.ready = TargetReady(printer.target);
        printer.readinessTested = true;
    }
    return printer.ready;
}

void OpenJob(Printer& printer, PrintJobKind kind) {
    printer.jobOpen = true;
    printer.jobKind = kind;
    printer.readinessTested = false;
    printer.ready = false;
    printer.jobBytes.clear();
}

void Report(const PrinterTarget& target, const std::string& problem) {
    const std::string where = target.form == PrinterForm::Cups
                                  ? "cups" + (target.where.empty() ? "" : ":" + target.where)
                              : target.form == PrinterForm::Spooler
                                  ? "win" + (target.where.empty() ? "" : ":" + target.where)
                                  : target.where;
    ReportProblem(i18n::Format(i18n::Tr("printer {}: {}"), {where, problem}));
}

// Hands a finished job of a folder or CUPS printer on. A job whose readiness
// test failed holds no bytes; a hardcopy, which tests nothing itself, is
// tested here and dropped when the printer is not ready, as a printer port
// would drop its bytes.
bool DeliverJob(Printer& printer) {
    printer.jobOpen = false;
    const std::string bytes = std::exchange(printer.jobBytes, std::string());
    if (bytes.empty()) {
        return true;
    }
    if (!TestedReady(printer)) {
        Report(printer.target, i18n::Tr("not ready, the hardcopy was not printed"));
        return false;
    }
    std::string errorText;
    const std::string& where = printer.target.where;
    const bool delivered = printer.target.form == PrinterForm::Folder
                               ? WritePrintFolderJob(where, printer.jobKind, bytes, errorText)
                           : printer.target.form == PrinterForm::Spooler
                               ? SubmitSpoolerJob(where, printer.jobKind, bytes, errorText)
                               : SubmitCupsJob(where, printer.jobKind, bytes, errorText);
    if (!delivered) {
        Report(printer.target, errorText);
    }
    return delivered;
}

void Configure(const PrinterTarget& target) {
    Printer& printer = ThePrinter();
    if (printer.jobOpen && Collects(printer)) {
        static_cast<void>(DeliverJob(printer));
    }
    printer.target = target;
    printer.jobOpen = false;
    printer.jobBytes.clear();
    ClosePrinterFile(printer.file);
    printer.file.path = target.form == PrinterForm::File ? target.where : std::string();
}

}  // namespace

void ConfigurePrinter(const std::string& target) {
    const PrinterTarget parsed = ParsePrinterTarget(target);
    if (parsed.form == PrinterForm::Cups && !CupsBuiltIn()) {
        Report(parsed, i18n::Tr("this program was built without CUPS; the printer is not ready"));
    }
    if (parsed.form == PrinterForm::Spooler && !SpoolerBuiltIn()) {
        Report(parsed, i18n::Tr("there is no Windows printer spooler on this system; the printer "
                                "is not ready"));
    }
    Configure(parsed);
}

void ConfigureDefaultPrinter() {
    // The system's own printing: the Windows spooler where there is one, the
    // default CUPS queue elsewhere.
    Configure(PrinterTarget{SpoolerBuiltIn() ? PrinterForm::Spooler : PrinterForm::Cups, ""});
}

void BeginPrintJob(PrintJobKind kind) {
    Printer& printer = ThePrinter();
    if (!Collects(printer)) {
        printer.jobKind = kind;
        return;
    }
    if (printer.jobOpen) {
        DeliverJob(printer);
    }
    OpenJob(printer, kind);
}

bool EndPrintJob() {
    Printer& printer = ThePrinter();
    if (Collects(printer)) {
        return !printer.jobOpen || DeliverJob(printer);
    }
    const bool printed = FlushPrinterFile(printer.file);
    // A table printout that was refused showed so on the screen; a hardcopy
    // tells it here, as the folder and CUPS printers do.
    if (!printed && printer.jobKind == PrintJobKind::BitImage &&
        printer.target.form == PrinterForm::File) {
        Report(printer.target, i18n::Tr("not ready, the hardcopy was not printed"));
    }
    printer.jobKind = PrintJobKind::Text;
    return printed;
}

bool PrinterWrite(std::string_view bytes) {
    // Every byte handed over counts as activity, taken or not, so that the
    // program's busy work looks the same with and without a printer.
    detail::TheDevice().activity += bytes.size();
    Printer& printer = ThePrinter();
    if (!Collects(printer)) {
        return AppendToPrinterFile(printer.file, bytes);
    }
    if (!printer.jobOpen) {
        OpenJob(printer, PrintJobKind::Text);
    }
    if (!TestedReady(printer)) {
        return false;
    }
    printer.jobBytes.append(bytes);
    return true;
}

void PrintChar(std::uint8_t byte) {
    ++detail::TheDevice().activity;
    Printer& printer = ThePrinter();
    if (!Collects(printer)) {
        // The hardcopy sends tens of thousands of bytes one at a time: buffered,
        // and flushed at the end of its job or of the program.
        PutToPrinterFile(printer.file, byte);
        return;
    }
    if (!printer.jobOpen) {
        OpenJob(printer, PrintJobKind::BitImage);
    }
    printer.jobBytes.push_back(static_cast<char>(byte));
}

void PrintBytes(std::string_view bytes) {
    detail::TheDevice().activity += bytes.size();
    Printer& printer = ThePrinter();
    if (!Collects(printer)) {
        PutBytesToPrinterFile(printer.file, bytes);
        return;
    }
    if (!printer.jobOpen) {
        OpenJob(printer, PrintJobKind::BitImage);
    }
    printer.jobBytes.append(bytes);
}

bool PrinterTakesDocuments() {
    return ThePrinter().target.form == PrinterForm::Cups;
}

bool PrintPdfDocument(std::string_view pdf, const std::string& title, std::string& why) {
    const Printer& printer = ThePrinter();
    if (printer.target.form != PrinterForm::Cups) {
        why = i18n::Tr("the printer takes no documents");
        return false;
    }
    PrintDocument document;
    document.bytes = std::string(pdf);
    document.mimeType = "application/pdf";
    document.extension = ".pdf";
    if (!SubmitCupsDocument(printer.target.where, document, title, why)) {
        Report(printer.target, why);
        return false;
    }
    return true;
}

}  // namespace platform
