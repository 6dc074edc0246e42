/*
 * Carries out the export, import, render and report subcommands without a window. Each Run
 * function checks the output name first, then reads its input, builds the whole result in memory
 * and writes it last, so input that cannot be used leaves an existing output file untouched. The
 * helpers return a one-line reason through why, which the Run functions hand to Fail; the result
 * is the exit code, 0 or 1. RunRender also goes through the shared graphics screen, which has to
 * stay open until its pixels and palette have been used.
 */
#include "app/exchange_commands.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "evaluation/evaluation_picture.h"
#include "files/files.h"
#include "i18n/messages.h"
#include "platform/graphics.h"
#include "platform/message_text.h"
#include "platform/output_file.h"
#include "platform/png_write.h"
#include "platform/snapshot.h"
#include "report/report.h"
#include "sheet/atomic_replace.h"
#include "sheet/exact_values.h"
#include "sheet/sheet.h"
#include "sheet/sheet_csv.h"
#include "sheet/sheet_directory.h"
#include "sheet/sheet_file.h"
#include "sheet/sheet_kinds.h"
#include "sheet/table_lock.h"

namespace app {

namespace {

// Despite the name, also the exit code when the output cannot be written.
constexpr int kExitBadInput = 1;

// The largest CSV file taken in: a sheet's table holds 40 lines of short
// numbers; a spreadsheet's file with notes beside them stays far below this.
constexpr std::size_t kCsvBytesLimit = std::size_t{4} << 20;

// Returns the exit code so that a caller can report and leave in one statement.
int Fail(const std::string& message) {
    platform::ReportProblem(message);
    return kExitBadInput;
}

enum class ReadResult : std::uint8_t { Read, CannotRead, TooLarge };

// Reads at most limit bytes of the file; TooLarge when it holds more (only
// limit + 1 bytes are ever read, whatever its size).
ReadResult ReadAtMost(const std::string& path, std::size_t limit, std::string& bytes) {
    std::ifstream in(files::PathFromUtf8(path), std::ios::binary);
    if (!in) {
        return ReadResult::CannotRead;
    }
    // The one byte beyond the limit tells a full file from one too large. With a limit of 4, a
    // file of 4 bytes yields 4 and is Read; files of 5 or 500 bytes both yield 5 and are TooLarge.
    bytes.assign(limit + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer sets the end and fail flags, which is the normal case here,
    // so only bad() counts as a read error.
    if (in.bad()) {
        return ReadResult::CannotRead;
    }
    // Drops the unused zero bytes at the end. After TooLarge the string holds just the start of
    // the file and must not be parsed.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes.size() > limit ? ReadResult::TooLarge : ReadResult::Read;
}

// Serves only the "shorter than a table" message. The file may have gone since it was read, so an
// error gives 0 instead of an exception.
long long FileSize(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(files::PathFromUtf8(path), error);
    return error ? 0 : static_cast<long long>(size);
}

// Reads the first record of a sheet file, and nothing after it; a one-line
// reason when it cannot.
bool ReadSheetFile(const std::string& path, sheet::Sheet& out, sheet::SheetKind& kind,
                   std::string& why) {
    // The kind comes from the name alone, before the file is opened; the content is not consulted.
    kind = sheet::KindFromFileName(path);
    if (kind == sheet::SheetKind::None) {
        why = i18n::Format(i18n::Tr("{}: not a table file (.hfe or .tb1 expected)"), {path});
        return false;
    }
    // Only the first record is read, and a pipe under the name cannot hold
    // the command up.
    switch (sheet::ReadSheetFile(out, path)) {
        case sheet::LoadOutcome::Loaded:
        // Read-only is good enough, as the commands that call this do not write to the sheet they
        // read.
        case sheet::LoadOutcome::LoadedReadOnly:
        case sheet::LoadOutcome::Created:
            return true;
        case sheet::LoadOutcome::TooShort:
            why = i18n::Format(
                i18n::Tr("{}: is shorter than a table ({} of {} bytes)"),
                {path, std::to_string(FileSize(path)), std::to_string(sheet::kSheetBytes)});
            return false;
        // These outcomes share one message, given after the switch.
        case sheet::LoadOutcome::NotAFile:
        case sheet::LoadOutcome::CannotRead:
        case sheet::LoadOutcome::CannotCreate:
        case sheet::LoadOutcome::Missing:
            break;
    }
    why = i18n::Format(i18n::Tr("{}: cannot be read"), {path});
    return false;
}

// Whether the command may write outPath: never over its own input, and over
// an existing file only with --force. A one-line reason when not.
bool MayWriteOutput(const std::string& inPath, const std::string& outPath, bool force,
                    std::string& why) {
    // Tested before force is looked at, so --force does not lift this rule.
    if (files::SameFile(inPath, outPath)) {
        why = i18n::Format(i18n::Tr("{}: is the input file itself and is not written over"),
                           {outPath});
        return false;
    }
    if (files::NameTaken(outPath) && !force) {
        why = i18n::Format(i18n::Tr("{}: exists already (--force replaces it)"), {outPath});
        return false;
    }
    return true;
}

// The sheet of a command that writes a file from it: the output checked
// first (MayWriteOutput), then the sheet read.
bool ReadInputForOutput(const std::string& inPath, const std::string& outPath, bool force,
                        sheet::Sheet& table, sheet::SheetKind& kind, std::string& why) {
    // The && stops at the first failure, so why holds the reason of the check that failed, and a
    // refused output name costs no reading.
    return MayWriteOutput(inPath, outPath, force, why) && ReadSheetFile(inPath, table, kind, why);
}

// The form of the CSV: told by the text, or named on the command line; a
// tab-separated file stays so, as no number holds a tab.
sheet::CsvForm ImportForm(const ImportRequest& request, std::string_view csv) {
    // Detection runs even when the form is named, because the separator it finds is needed below.
    const sheet::CsvForm detected = sheet::DetectForm(csv);
    if (!request.german && !request.plain) {
        return detected;
    }
    sheet::CsvForm named =
        sheet::FormOf(request.german ? sheet::CsvDialect::German : sheet::CsvDialect::Plain);
    // With --german, a tab-separated file is split at its tabs while the rest of the German form,
    // such as the decimal comma, still holds.
    if (detected.separator == '\t') {
        named.separator = '\t';
    }
    return named;
}

}  // namespace

int RunExport(const ExportRequest& request) {
    sheet::Sheet table;
    sheet::SheetKind kind = sheet::SheetKind::None;
    std::string why;
    // An empty outPath means standard output, where there is no file to protect.
    if (!request.outPath.empty() &&
        !MayWriteOutput(request.sheetPath, request.outPath, request.force, why)) {
        return Fail(why);
    }
    if (!ReadSheetFile(request.sheetPath, table, kind, why)) {
        return Fail(why);
    }
    const sheet::CsvDialect dialect =
        request.german ? sheet::CsvDialect::German : sheet::CsvDialect::Plain;
    // Has to follow ReadSheetFile, which fills in kind.
    if (request.results && kind != sheet::SheetKind::Fermentation) {
        return Fail(i18n::Format(i18n::Tr("{}: results exist only for a yeast fermentation (.hfe)"),
                                 {request.sheetPath}));
    }
    const std::string csv = request.results ? sheet::ResultsCsv(table, dialect)
                                            : sheet::ExportCsv(table, kind, dialect);
    if (request.outPath.empty()) {
        // fwrite may leave the data in the stream's buffer, so an error such as a full disk can
        // show up only in fflush. Without that test the command would return 0 for output that was
        // cut short.
        if (std::fwrite(csv.data(), 1, csv.size(), stdout) != csv.size() ||
            std::fflush(stdout) != 0) {
            return Fail(i18n::Tr("the CSV data cannot be written out"));
        }
        return 0;
    }
    if (!platform::WriteOutputFile(request.outPath, csv, why)) {
        return Fail(i18n::Format(i18n::Tr("{}: cannot be written ({})"), {request.outPath, why}));
    }
    return 0;
}

int RunImport(const ImportRequest& request) {
    // The ending of the new file, not the CSV, decides which kind of table is made and how
    // ImportCsv reads the text.
    const sheet::SheetKind kind = sheet::KindFromFileName(request.outPath);
    if (kind == sheet::SheetKind::None) {
        return Fail(i18n::Format(i18n::Tr("{}: not a table file (.hfe or .tb1 expected)"),
                                 {request.outPath}));
    }
    std::string why;
    if (!MayWriteOutput(request.csvPath, request.outPath, request.force, why)) {
        return Fail(why);
    }
    std::string csv;
    // Opening a named pipe would block until something writes to it, so anything but a regular
    // file counts as unreadable.
    const ReadResult read = files::IsRegularFile(request.csvPath)
                                ? ReadAtMost(request.csvPath, kCsvBytesLimit, csv)
                                : ReadResult::CannotRead;
    if (read == ReadResult::CannotRead) {
        return Fail(i18n::Format(i18n::Tr("{}: cannot be read"), {request.csvPath}));
    }
    if (read == ReadResult::TooLarge) {
        // The shift by 20 turns the limit into megabytes for the message: 4194304 becomes 4.
        return Fail(i18n::Format(i18n::Tr("{}: is larger than {} MB, too large for a table"),
                                 {request.csvPath, std::to_string(kCsvBytesLimit >> 20)}));
    }
    sheet::Sheet table;
    std::vector<sheet::CsvProblem> problems;
    // Problems are gathered in a list and printed one to a line, so several mistakes can be
    // corrected in one go. The output file has not been touched at this point.
    if (!sheet::ImportCsv(csv, kind, ImportForm(request, csv), table, problems)) {
        for (const sheet::CsvProblem& problem : problems) {
            const std::string where = problem.line == 0
                                          ? request.csvPath
                                          : request.csvPath + ":" + std::to_string(problem.line) +
                                                ":" + std::to_string(problem.column);
            const std::string line = platform::Printable(where + ": " + problem.message) + "\n";
            // Written by length and not as a format string, so a percent sign in a path or message
            // stays as it is.
            std::fwrite(line.data(), 1, line.size(), stderr);
        }
        // Two whole sentences, not a glued-on "s", so that each can be translated by itself.
        const char* pattern = problems.size() == 1
                                  ? i18n::Tr("{} error in {}; {} was not written")
                                  : i18n::Tr("{} errors in {}; {} was not written");
        return Fail(i18n::Format(
            pattern, {std::to_string(problems.size()), request.csvPath, request.outPath}));
    }
    // A table open in an editor is not replaced under the user's hands: the
    // edits there would then go to a new file. Closing the editor first
    // makes the import the table's content, as asked.
    if (sheet::TableIsLocked(request.outPath)) {
        return Fail(i18n::Format(i18n::Tr("{}: is being edited in a window of the program; "
                                          "close it there first, then import"),
                                 {request.outPath}));
    }
    // Every outcome other than Replaced is reported as a failure, with why as the reason.
    if (sheet::ReplaceFirstBytes(request.outPath, table.Bytes.data(), table.Bytes.size(), why) !=
        sheet::ReplaceOutcome::Replaced) {
        return Fail(i18n::Format(i18n::Tr("{}: cannot be written ({})"), {request.outPath, why}));
    }
    return 0;
}

int RunRender(const RenderRequest& request) {
    sheet::Sheet table;
    sheet::SheetKind kind = sheet::SheetKind::None;
    std::string why;
    if (!ReadInputForOutput(request.sheetPath, request.outPath, request.force, table, kind, why)) {
        return Fail(why);
    }
    // "Datei:" of the course shows the name as the file list shows it.
    const std::string diskName = files::FileNameOf(request.sheetPath);
    // The ending is the fermentation one even when the sheet is an xy table.
    const std::string fileName =
        sheet::ListNameOf(diskName) + std::string(sheet::kFermentationSheet.Extension);
    const std::uint8_t colorMode = request.mono ? 0 : 1;
    const bool course = request.evaluation != "xy";
    // Minute 0 is a real position, so only negative times mean no cursor. For the xy plot a given
    // time is ignored.
    const int cursorX = course && request.cursorMinutes >= 0.0
                            ? evaluation::CursorXForMinutes(request.cursorMinutes)
                            : evaluation::kNoCursor;
    // Draws on the shared graphics screen rather than into a buffer of its own; GraphPixels and
    // GetBkColor below read the result from there.
    evaluation::DrawEvaluationPicture(table,
                                      course ? evaluation::EvaluationKind::FermentationCourse
                                             : evaluation::EvaluationKind::XyPlot,
                                      colorMode, fileName, cursorX, request.exact);

    const int scale = request.scale;
    const int width = platform::kGraphWidth * scale;
    const int height = platform::kGraphHeight * scale;
    const std::uint8_t* pixels = platform::GraphPixels();
    // One byte per pixel, a palette index. The factors are widened before multiplying, so the
    // product is not formed in int.
    std::vector<std::uint8_t> scaled(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Integer division repeats each screen pixel as a block of scale by scale. At scale 3,
            // x = 0, 1 and 2 read column 0 and x = 3 reads column 1; rows work the same way.
            scaled[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                pixels[(y / scale) * platform::kGraphWidth + x / scale];
        }
    }
    // The outcome is kept instead of being tested at once, so that the screen is closed on both
    // paths. The palette depends on the background colour and is fetched before CloseGraph.
    const bool written =
        platform::WriteIndexedPng(request.outPath, width, height, scaled.data(),
                                  platform::ScreenPalette(platform::GetBkColor()), why);
    platform::CloseGraph();
    if (!written) {
        return Fail(i18n::Format(i18n::Tr("{}: cannot be written ({})"), {request.outPath, why}));
    }
    return 0;
}

int RunReport(const ReportRequest& request) {
    sheet::Sheet table;
    sheet::SheetKind kind = sheet::SheetKind::None;
    std::string why;
    if (!ReadInputForOutput(request.sheetPath, request.outPath, request.force, table, kind, why)) {
        return Fail(why);
    }
    report::ReportOptions options;
    // FindSheetKind is used without a null test because ReadSheetFile has already refused names
    // whose kind is None.
    options.title =
        !request.title.empty() ? request.title : std::string(sheet::FindSheetKind(kind)->Caption);
    options.names = request.names;
    options.fileName = files::FileNameOf(request.sheetPath);
    options.germanNumbers = request.germanNumbers;
    std::string pdf;
    // The PDF is built completely in memory, so a sheet that cannot be rendered leaves an existing
    // output file as it was.
    if (!report::RenderReport(table, kind, options, pdf, why)) {
        return Fail(request.sheetPath + ": " + why);
    }
    if (!platform::WriteOutputFile(request.outPath, pdf, why)) {
        return Fail(i18n::Format(i18n::Tr("{}: cannot be written ({})"), {request.outPath, why}));
    }
    return 0;
}

}  // namespace app
