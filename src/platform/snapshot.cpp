/*
 * Writes what the screen shows now to disk: the frame as a PNG and, unless graphics are active, a
 * text file with the state, characters and attributes of the text screen. WriteSnapshotFiles makes
 * the folder, then writes the picture, then the text. If either write fails it tries to remove
 * both files, so that no half of a pair is left behind. WriteSnapshot does the same but reports
 * the error instead of handing it back.
 */
#include "platform/snapshot.h"

#include <cstdio>
#include <filesystem>

#include "cp437/cp437.h"
#include "files/files.h"
#include "i18n/messages.h"
#include "platform/frame.h"
#include "platform/graphics.h"
#include "platform/message_text.h"
#include "platform/output_file.h"
#include "platform/palette.h"
#include "platform/png_write.h"
#include "platform/text_screen.h"

namespace platform {

namespace {

void AppendHexDigit(int value, std::string& out) {
    out.push_back("0123456789ABCDEF"[value & 0x0F]);
}

}  // namespace

// One line of state comes first, then a line of characters for each row, then a line of attributes
// for each row with two hex digits a cell. On 80 columns an attribute line has 160 digits.
std::string TextSnapshotText() {
    const WindowRect window = CurrentWindow();
    std::string out = "cursor " + std::to_string(CursorColumn()) + " " +
                      std::to_string(CursorRow()) + " window " + std::to_string(window.x1) + " " +
                      std::to_string(window.y1) + " " + std::to_string(window.x2) + " " +
                      std::to_string(window.y2) + " colors " + std::to_string(CurrentTextColor()) +
                      " " + std::to_string(CurrentTextBackground()) + "\n";
    const int columns = ScreenColumns();
    const int rows = ScreenRows();
    std::string cells;
    for (int row = 1; row <= rows; ++row) {
        cells.clear();
        for (int column = 1; column <= columns; ++column) {
            cells.push_back(static_cast<char>(CellAt(column, row).ch));
        }
        out += cp437::ToUtf8(cells);
        out += "\n";
    }
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            const std::uint8_t attr = CellAt(column, row).attr;
            // The low half goes first, so attribute 0x1F is written "F1": text color, then the
            // upper four bits.
            AppendHexDigit(attr & 0x0F, out);
            AppendHexDigit(attr >> 4, out);
        }
        out += "\n";
    }
    return out;
}

std::array<std::uint32_t, 16> ScreenPalette(int backgroundColor) {
    std::array<std::uint32_t, 16> palette = kVgaPalette;
    // Only entry 0 changes: with background color 1, pixels of index 0 take VGA color 1. The mask
    // keeps the index within the 16 entries.
    palette[0] = kVgaPalette[static_cast<std::size_t>(backgroundColor & 0x0F)];
    return palette;
}

namespace {

// A snapshot that failed leaves nothing of an older run under its name, so
// that no test or user takes an old picture for the new one. Only regular
// files are removed: the snapshot folder's own outputs.
void RemoveOlderSnapshot(const std::string& name) {
    std::error_code error;
    const std::filesystem::path file = files::PathFromUtf8(name);
    // symlink_status does not follow links, so a symbolic link stays even if it leads to a regular
    // file. A missing file is not regular either, and errors are dropped, as the caller is already
    // reporting its own or has its picture written.
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error))) {
        std::filesystem::remove(file, error);
    }
}

}  // namespace

bool WriteSnapshotFiles(const std::string& dir, const std::string& name, std::string& errorText) {
    namespace fs = std::filesystem;
    std::error_code error;
    // A folder that is already there leaves error clear, so only error decides, not the return
    // value.
    fs::create_directories(files::PathFromUtf8(dir), error);
    const std::string png = files::JoinPath(dir, name + ".png");
    const std::string txt = files::JoinPath(dir, name + ".txt");
    if (error) {
        errorText = i18n::Format(i18n::Tr("cannot create the snapshot folder {} ({})"),
                                 {dir, error.message()});
        return false;
    }
    IndexedFrame frame;
    ComposeFrame(frame, false);
    std::string why;
    if (!WriteIndexedPng(png, frame.width, frame.height, frame.pixels.data(),
                         ScreenPalette(frame.backgroundColor), why)) {
        errorText = i18n::Format(i18n::Tr("cannot write the snapshot {} ({})"), {png, why});
        RemoveOlderSnapshot(png);
        RemoveOlderSnapshot(txt);
        return false;
    }
    if (GraphicsActive()) {
        // A text file of this name could only come from an earlier snapshot and would not match
        // the new picture.
        RemoveOlderSnapshot(txt);
        return true;
    }
    if (!WriteOutputFile(txt, TextSnapshotText(), why)) {
        errorText = i18n::Format(i18n::Tr("cannot write the snapshot {} ({})"), {txt, why});
        // This picture was written just now, but without its text the snapshot counts as failed.
        RemoveOlderSnapshot(png);
        RemoveOlderSnapshot(txt);
        return false;
    }
    return true;
}

bool WriteSnapshot(const std::string& dir, const std::string& name) {
    std::string errorText;
    if (!WriteSnapshotFiles(dir, name, errorText)) {
        ReportProblem(errorText);
        return false;
    }
    return true;
}

}  // namespace platform
