#include "platform/snapshot.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "cp437/cp437.h"
#include "platform/frame.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/palette.h"
#include "platform/png_writer.h"
#include "platform/text_screen.h"

namespace platform {

namespace {

void AppendHexDigit(int value, std::string& out) {
    out.push_back("0123456789ABCDEF"[value & 0x0F]);
}

}  // namespace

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
            AppendHexDigit(attr & 0x0F, out);
            AppendHexDigit(attr >> 4, out);
        }
        out += "\n";
    }
    return out;
}

std::array<std::uint32_t, 16> ScreenPalette(int backgroundColor) {
    std::array<std::uint32_t, 16> palette = kVgaPalette;
    palette[0] = kVgaPalette[static_cast<std::size_t>(backgroundColor & 0x0F)];
    return palette;
}

bool WriteSnapshotFiles(const std::string& dir, const std::string& name, std::string& errorText) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::create_directories(dir, error);
    if (error) {
        errorText = "cannot create the snapshot folder " + dir + " (" + error.message() + ")";
        return false;
    }
    IndexedFrame frame;
    ComposeFrame(frame, false);
    const fs::path png = fs::path(dir) / (name + ".png");
    if (!WriteIndexedPng(png.string(), frame.width, frame.height, frame.pixels.data(),
                         ScreenPalette(frame.backgroundColor))) {
        errorText = "cannot write the snapshot " + png.string();
        return false;
    }
    const fs::path txt = fs::path(dir) / (name + ".txt");
    if (GraphicsActive()) {
        fs::remove(txt, error);
        return true;
    }
    std::ofstream file(txt, std::ios::binary | std::ios::trunc);
    file << TextSnapshotText();
    file.close();
    if (!file) {
        errorText = "cannot write the snapshot " + txt.string();
        return false;
    }
    return true;
}

void WriteSnapshot(const std::string& dir, const std::string& name) {
    std::string errorText;
    if (!WriteSnapshotFiles(dir, name, errorText)) {
        std::fprintf(stderr, "fermentalyskopie: %s\n", errorText.c_str());
    }
}

}  // namespace platform
