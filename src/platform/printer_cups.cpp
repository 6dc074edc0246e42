#include "platform/printer_cups.h"

#include <cups/cups.h>

#include <memory>
#include <string_view>

#include "platform/printer_document.h"

namespace platform {

namespace {

constexpr std::string_view kStateStopped = "5";  // IPP printer-state "stopped"

struct DestFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestFree>;

struct OptionsFree {
    int count = 0;
    void operator()(cups_option_t* options) const { cupsFreeOptions(count, options); }
};

DestPtr FindDest(const std::string& queue) {
    return DestPtr(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.empty() ? nullptr : queue.c_str(), nullptr));
}

bool DestReady(const cups_dest_t& dest) {
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest.num_options, dest.options);
    const char* state = cupsGetOption("printer-state", dest.num_options, dest.options);
    // A destination that does not tell its state (not every server does) is
    // taken as ready; CUPS then says at the job whether it takes it.
    return (accepting == nullptr || std::string_view(accepting) != "false") &&
           (state == nullptr || std::string_view(state) != kStateStopped);
}

const char* JobTitle(PrintJobKind kind) {
    return kind == PrintJobKind::Text ? "Fermentalyskopie: Tabelle" : "Fermentalyskopie: Hardcopy";
}

// Creates the job, sends the document and closes it; on failure after the
// job exists, cancels it so that no empty job stays in the queue.
bool SendJob(const cups_dest_t& dest, PrintJobKind kind, const PrintDocument& document,
             std::string& errorText) {
    cups_option_t* rawOptions = nullptr;
    int optionCount = 0;
    if (kind == PrintJobKind::BitImage) {
        // The picture's own resolution, so that it prints at the dot-matrix size.
        optionCount = cupsAddOption("ppi", "360", optionCount, &rawOptions);
    }
    std::unique_ptr<cups_option_t, OptionsFree> options(rawOptions, OptionsFree{optionCount});
    const int jobId =
        cupsCreateJob(CUPS_HTTP_DEFAULT, dest.name, JobTitle(kind), optionCount, rawOptions);
    if (jobId == 0) {
        errorText = cupsLastErrorString();
        return false;
    }
    const std::string documentName = std::string("druck") + document.extension;
    bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, dest.name, jobId, documentName.c_str(),
                                  document.mimeType, 1) == HTTP_STATUS_CONTINUE;
    sent = sent && cupsWriteRequestData(CUPS_HTTP_DEFAULT, document.bytes.data(),
                                        document.bytes.size()) == HTTP_STATUS_CONTINUE;
    // The document must be finished even after a failed write, to end the request.
    const bool finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, dest.name) == IPP_STATUS_OK;
    if (!sent || !finished) {
        errorText = cupsLastErrorString();
        static_cast<void>(cupsCancelJob2(CUPS_HTTP_DEFAULT, dest.name, jobId, 0));
        return false;
    }
    return true;
}

}  // namespace

bool CupsBuiltIn() {
    return true;
}

bool CupsQueueReady(const std::string& queue) {
    const DestPtr dest = FindDest(queue);
    return dest && DestReady(*dest);
}

bool SubmitCupsJob(const std::string& queue, PrintJobKind kind, std::string_view bytes,
                   std::string& errorText) {
    const DestPtr dest = FindDest(queue);
    if (!dest) {
        errorText = cupsLastErrorString();
        return false;
    }
    PrintDocument document;
    if (!DocumentFromPrintJob(kind, bytes, document)) {
        errorText = "the hardcopy holds no bit image";
        return false;
    }
    return SendJob(*dest, kind, document, errorText);
}

}  // namespace platform
