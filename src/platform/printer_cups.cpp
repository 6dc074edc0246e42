#include "platform/printer_cups.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include <sys/socket.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "i18n/messages.h"
#include "platform/backend.h"
#include "platform/printer_document.h"

namespace platform {

namespace {

constexpr std::string_view kStateStopped = "5";  // IPP printer-state "stopped"

// libcups, and the twenty-odd libraries it pulls in, are loaded at the first
// use of a CUPS queue instead of at every start of the program, where they
// would cost a scripted run several milliseconds.
struct CupsLibrary {
    bool loaded = false;
    decltype(&cupsAddOption) addOption = nullptr;
    decltype(&cupsCancelJob2) cancelJob2 = nullptr;
    decltype(&cupsCreateJob) createJob = nullptr;
    decltype(&cupsFinishDocument) finishDocument = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsFreeOptions) freeOptions = nullptr;
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsGetOption) getOption = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;
    decltype(&cupsStartDocument) startDocument = nullptr;
    decltype(&cupsWriteRequestData) writeRequestData = nullptr;
    decltype(&cupsServer) server = nullptr;
    decltype(&cupsEncryption) encryption = nullptr;
    decltype(&ippPort) port = nullptr;
    decltype(&httpConnect2) connect = nullptr;
    decltype(&httpClose) close = nullptr;
    decltype(&httpSetTimeout) setTimeout = nullptr;
};

template <typename Function>
bool Resolve(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

CupsLibrary LoadCups() {
    CupsLibrary cups;
    void* handle = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return cups;
    }
    cups.loaded = Resolve(handle, "cupsAddOption", cups.addOption) &&
                  Resolve(handle, "cupsCancelJob2", cups.cancelJob2) &&
                  Resolve(handle, "cupsCreateJob", cups.createJob) &&
                  Resolve(handle, "cupsFinishDocument", cups.finishDocument) &&
                  Resolve(handle, "cupsFreeDests", cups.freeDests) &&
                  Resolve(handle, "cupsFreeOptions", cups.freeOptions) &&
                  Resolve(handle, "cupsGetNamedDest", cups.getNamedDest) &&
                  Resolve(handle, "cupsGetOption", cups.getOption) &&
                  Resolve(handle, "cupsLastErrorString", cups.lastErrorString) &&
                  Resolve(handle, "cupsStartDocument", cups.startDocument) &&
                  Resolve(handle, "cupsWriteRequestData", cups.writeRequestData) &&
                  Resolve(handle, "cupsServer", cups.server) &&
                  Resolve(handle, "cupsEncryption", cups.encryption) &&
                  Resolve(handle, "ippPort", cups.port) &&
                  Resolve(handle, "httpConnect2", cups.connect) &&
                  Resolve(handle, "httpClose", cups.close) &&
                  Resolve(handle, "httpSetTimeout", cups.setTimeout);
    return cups;
}

// The loaded library, or null when libcups cannot be loaded (then no queue is
// ever ready). Loaded once and kept for the rest of the run.
const CupsLibrary* Cups() {
    static const CupsLibrary library = LoadCups();
    return library.loaded ? &library : nullptr;
}

// A server that accepts and never answers must not hold the program up: a
// connection is made within kConnectMs, and a server that sends or takes
// nothing for kServerPatience is given up, as it is when the window is being
// closed meanwhile. A slow but working server is waited for.
constexpr auto kServerPatience = std::chrono::seconds(4);
constexpr int kConnectMs = 3000;
// libcups asks whether to go on each time a wait lasted this long.
constexpr auto kTimeoutSlice = std::chrono::milliseconds(250);

// One connection to the server for one readiness test or one job.
struct Connection {
    const CupsLibrary* cups = nullptr;
    http_t* http = nullptr;
    std::chrono::steady_clock::time_point stallStart;  // of the wait going on
    std::chrono::steady_clock::time_point lastAsked;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        if (http != nullptr) {
            cups->close(http);
        }
    }
};

// libcups calls this when a wait for the server ran a slice long: go on
// waiting (1) or give up (0). Calls a slice apart belong to one stall; a
// longer gap means bytes moved in between and a new stall began.
int GoOnWaiting(http_t*, void* context) {
    auto& connection = *static_cast<Connection*>(context);
    const auto now = std::chrono::steady_clock::now();
    if (now - connection.lastAsked > 2 * kTimeoutSlice) {
        connection.stallStart = now - kTimeoutSlice;
    }
    connection.lastAsked = now;
    return now - connection.stallStart < kServerPatience && !CloseRequested() ? 1 : 0;
}

// Connects to the server CUPS_SERVER, client.conf or the local scheduler
// names, as lp would; false when it cannot be reached in time.
bool Connect(const CupsLibrary& cups, Connection& connection, std::string& errorText) {
    connection.cups = &cups;
    int cancel = 0;
    connection.http = cups.connect(cups.server(), cups.port(), nullptr, AF_UNSPEC,
                                   cups.encryption(), 1, kConnectMs, &cancel);
    if (connection.http == nullptr) {
        errorText = i18n::Format(i18n::Tr("the CUPS server {} cannot be reached"), {cups.server()});
        return false;
    }
    cups.setTimeout(connection.http, std::chrono::duration<double>(kTimeoutSlice).count(),
                    GoOnWaiting, &connection);
    return true;
}

struct DestFree {
    void operator()(cups_dest_t* dest) const { Cups()->freeDests(1, dest); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestFree>;

struct OptionsFree {
    int count = 0;
    void operator()(cups_option_t* options) const { Cups()->freeOptions(count, options); }
};

DestPtr FindDest(const CupsLibrary& cups, http_t* http, const std::string& queue) {
    return DestPtr(cups.getNamedDest(http, queue.empty() ? nullptr : queue.c_str(), nullptr));
}

bool DestReady(const CupsLibrary& cups, const cups_dest_t& dest) {
    const char* accepting =
        cups.getOption("printer-is-accepting-jobs", dest.num_options, dest.options);
    const char* state = cups.getOption("printer-state", dest.num_options, dest.options);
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
bool SendJob(const CupsLibrary& cups, http_t* http, const cups_dest_t& dest, const char* title,
             const PrintDocument& document, std::string& errorText) {
    cups_option_t* rawOptions = nullptr;
    int optionCount = 0;
    if (std::string_view(document.mimeType) == "image/png") {
        // The picture's own resolution, so that it prints at the dot-matrix size.
        optionCount = cups.addOption("ppi", "360", optionCount, &rawOptions);
    }
    std::unique_ptr<cups_option_t, OptionsFree> options(rawOptions, OptionsFree{optionCount});
    const int jobId = cups.createJob(http, dest.name, title, optionCount, rawOptions);
    if (jobId == 0) {
        errorText = cups.lastErrorString();
        return false;
    }
    const std::string documentName = std::string("druck") + document.extension;
    bool sent = cups.startDocument(http, dest.name, jobId, documentName.c_str(), document.mimeType,
                                   1) == HTTP_STATUS_CONTINUE;
    sent = sent && cups.writeRequestData(http, document.bytes.data(), document.bytes.size()) ==
                       HTTP_STATUS_CONTINUE;
    // The document must be finished even after a failed write, to end the request.
    const bool finished = cups.finishDocument(http, dest.name) == IPP_STATUS_OK;
    if (!sent || !finished) {
        errorText = cups.lastErrorString();
        static_cast<void>(cups.cancelJob2(http, dest.name, jobId, 0));
        return false;
    }
    return true;
}

// Sends the document to the queue ("" the default) on a connection of its own.
bool SubmitDocument(const std::string& queue, const char* title, const PrintDocument& document,
                    std::string& errorText) {
    const CupsLibrary* cups = Cups();
    if (cups == nullptr) {
        errorText = i18n::Tr("libcups cannot be loaded");
        return false;
    }
    Connection connection;
    if (!Connect(*cups, connection, errorText)) {
        return false;
    }
    const DestPtr dest = FindDest(*cups, connection.http, queue);
    if (!dest) {
        errorText = cups->lastErrorString();
        return false;
    }
    return SendJob(*cups, connection.http, *dest, title, document, errorText);
}

}  // namespace

bool CupsBuiltIn() {
    return true;
}

bool CupsQueueReady(const std::string& queue) {
    const CupsLibrary* cups = Cups();
    if (cups == nullptr) {
        return false;
    }
    Connection connection;
    std::string errorText;
    if (!Connect(*cups, connection, errorText)) {
        return false;
    }
    const DestPtr dest = FindDest(*cups, connection.http, queue);
    return dest && DestReady(*cups, *dest);
}

bool SubmitCupsJob(const std::string& queue, PrintJobKind kind, std::string_view bytes,
                   std::string& errorText) {
    PrintDocument document;
    if (!DocumentFromPrintJob(kind, bytes, document)) {
        errorText = i18n::Tr("the hardcopy holds no bit image");
        return false;
    }
    return SubmitDocument(queue, JobTitle(kind), document, errorText);
}

bool SubmitCupsDocument(const std::string& queue, const PrintDocument& document,
                        const std::string& title, std::string& errorText) {
    return SubmitDocument(queue, title.c_str(), document, errorText);
}

}  // namespace platform
