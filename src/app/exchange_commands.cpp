#include "app/exchange_commands.h"

#include <sys/stat.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "evaluation/evaluation_picture.h"
#include "platform/graphics.h"
#include "platform/png_writer.h"
#include "platform/snapshot.h"
#include "sheet/atomic_replace.h"
#include "sheet/exact_values.h"
#include "sheet/sheet.h"
#include "sheet/sheet_csv.h"
#include "sheet/sheet_directory.h"

namespace app {

namespace {

constexpr int kExitBadInput = 1;

int Fail(const std::string& message) {
    std::fprintf(stderr, "fermentalyskopie: %s\n", message.c_str());
    return kExitBadInput;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool Exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// Reads the first record of a sheet file; a one-line reason when it cannot.
bool ReadSheetFile(const std::string& path, sheet::Sheet& out, sheet::SheetKind& kind,
                   std::string& why) {
    kind = sheet::KindFromFileName(path);
    if (kind == sheet::SheetKind::None) {
        why = path + ": keine Tabellendatei (erwartet wird .hfe oder .tb1)";
        return false;
    }
    std::string bytes;
    if (!IsRegularFile(path) || !ReadWholeFile(path, bytes)) {
        why = path + ": lässt sich nicht lesen";
        return false;
    }
    if (bytes.size() < static_cast<size_t>(sheet::kSheetBytes)) {
        why = path + ": ist kürzer als eine Tabelle (" + std::to_string(bytes.size()) + " von " +
              std::to_string(sheet::kSheetBytes) + " Bytes)";
        return false;
    }
    for (size_t i = 0; i < out.Bytes.size(); ++i) {
        out.Bytes[i] = static_cast<std::uint8_t>(bytes[i]);
    }
    return true;
}

}  // namespace

int RunExport(const ExportRequest& request) {
    sheet::Sheet table;
    sheet::SheetKind kind = sheet::SheetKind::None;
    std::string why;
    if (!ReadSheetFile(request.sheetPath, table, kind, why)) {
        return Fail(why);
    }
    const sheet::CsvDialect dialect =
        request.german ? sheet::CsvDialect::German : sheet::CsvDialect::Plain;
    if (request.results && kind != sheet::SheetKind::Fermentation) {
        return Fail(request.sheetPath + ": Ergebnisse gibt es nur für eine Hefegärung (.hfe)");
    }
    const std::string csv = request.results ? sheet::ResultsCsv(table, dialect)
                                            : sheet::ExportCsv(table, kind, dialect);
    if (request.outPath.empty()) {
        if (std::fwrite(csv.data(), 1, csv.size(), stdout) != csv.size() ||
            std::fflush(stdout) != 0) {
            return Fail("die CSV-Daten lassen sich nicht ausgeben");
        }
        return 0;
    }
    std::ofstream out(request.outPath, std::ios::binary | std::ios::trunc);
    out.write(csv.data(), static_cast<std::streamsize>(csv.size()));
    out.close();
    if (!out) {
        return Fail(request.outPath + ": lässt sich nicht schreiben");
    }
    return 0;
}

int RunImport(const ImportRequest& request) {
    const sheet::SheetKind kind = sheet::KindFromFileName(request.outPath);
    if (kind == sheet::SheetKind::None) {
        return Fail(request.outPath + ": keine Tabellendatei (erwartet wird .hfe oder .tb1)");
    }
    if (Exists(request.outPath) && !request.force) {
        return Fail(request.outPath + ": gibt es schon (mit --force wird sie ersetzt)");
    }
    std::string csv;
    if (!IsRegularFile(request.csvPath) || !ReadWholeFile(request.csvPath, csv)) {
        return Fail(request.csvPath + ": lässt sich nicht lesen");
    }
    sheet::CsvDialect dialect = sheet::DetectDialect(csv);
    if (request.german) {
        dialect = sheet::CsvDialect::German;
    } else if (request.plain) {
        dialect = sheet::CsvDialect::Plain;
    }
    sheet::Sheet table;
    std::vector<sheet::CsvProblem> problems;
    if (!sheet::ImportCsv(csv, kind, dialect, table, problems)) {
        for (const sheet::CsvProblem& problem : problems) {
            std::fprintf(stderr, "%s:%d:%d: %s\n", request.csvPath.c_str(), problem.line,
                         problem.column, problem.message.c_str());
        }
        return Fail(std::to_string(problems.size()) +
                    (problems.size() == 1 ? " Wert passt" : " Werte passen") +
                    " nicht in die Tabelle; " + request.outPath + " wurde nicht geschrieben");
    }
    std::string why;
    if (sheet::ReplaceFirstBytes(request.outPath, table.Bytes.data(), table.Bytes.size(), why) !=
        sheet::ReplaceOutcome::Replaced) {
        return Fail(request.outPath + ": lässt sich nicht schreiben (" + why + ")");
    }
    return 0;
}

int RunRender(const RenderRequest& request) {
    sheet::Sheet table;
    sheet::SheetKind kind = sheet::SheetKind::None;
    std::string why;
    if (!ReadSheetFile(request.sheetPath, table, kind, why)) {
        return Fail(why);
    }
    // "Datei:" shows the name as the file list shows it.
    const std::string diskName = std::filesystem::path(request.sheetPath).filename().string();
    const std::string fileName = sheet::ListNameOf(diskName) + ".hfe";
    const std::uint8_t colorMode = request.mono ? 0 : 1;
    const bool course = request.evaluation != "xy";
    const int cursorX = course && request.cursorMinutes >= 0.0
                            ? evaluation::CursorXForMinutes(request.cursorMinutes)
                            : evaluation::kNoCursor;
    evaluation::DrawEvaluationPicture(table, course ? 1 : 2, colorMode, fileName, cursorX);

    const int scale = request.scale;
    const int width = platform::kGraphWidth * scale;
    const int height = platform::kGraphHeight * scale;
    const std::uint8_t* pixels = platform::GraphPixels();
    std::vector<std::uint8_t> scaled(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            scaled[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                pixels[(y / scale) * platform::kGraphWidth + x / scale];
        }
    }
    const bool written = platform::WriteIndexedPng(request.outPath, width, height, scaled.data(),
                                                   platform::ScreenPalette(platform::GetBkColor()));
    platform::CloseGraph();
    if (!written) {
        return Fail(request.outPath + ": lässt sich nicht schreiben");
    }
    return 0;
}

}  // namespace app
