// Shared set-up of the grid editor's tests: the key-queue front end on the
// 80 x 50 screen, a sheet of either kind, the editor's shape for it, and
// read-back of grid positions in the editor's own coordinates.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "cp437/cp437.h"
#include "editor/edit_sheet.h"
#include "platform/key_queue_backend.h"
#include "platform/printer.h"
#include "platform/text_screen.h"
#include "sheet/sheet.h"

namespace editor::test {

using namespace std::string_view_literals;

// Keys as the keyboard delivers them; extended keys are 0 and the scan code.
// clang-format off
inline constexpr std::string_view kEsc       = "\x1b"sv;
inline constexpr std::string_view kEnter     = "\r"sv;
inline constexpr std::string_view kTab       = "\t"sv;
inline constexpr std::string_view kBackspace = "\b"sv;
inline constexpr std::string_view kCtrlD     = "\x04"sv;
inline constexpr std::string_view kShiftTab  = "\0\x0f"sv;
inline constexpr std::string_view kF1        = "\0;"sv;
inline constexpr std::string_view kF2        = "\0<"sv;
inline constexpr std::string_view kHome      = "\0G"sv;
inline constexpr std::string_view kUp        = "\0H"sv;
inline constexpr std::string_view kPgUp      = "\0I"sv;
inline constexpr std::string_view kLeft      = "\0K"sv;
inline constexpr std::string_view kRight     = "\0M"sv;
inline constexpr std::string_view kEnd       = "\0O"sv;
inline constexpr std::string_view kDown      = "\0P"sv;
inline constexpr std::string_view kPgDn      = "\0Q"sv;
inline constexpr std::string_view kIns       = "\0R"sv;
inline constexpr std::string_view kDel       = "\0S"sv;
// clang-format on

struct Shape {
    int left, top, cellWidth, columnCount, lastRow;
    const char* title;  // UTF-8
};
inline constexpr Shape kFermentation{12, 8, 8, 3, 23, "Hefegärung"};
inline constexpr Shape kXy{2, 4, 8, 6, 40, "xy-Tabelle"};

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::InstallKeyQueueBackend();
        platform::TextMode(platform::kMode50);
        platform::ConfigurePrinter("");
        UseShape(kFermentation);
    }

    void UseShape(const Shape& s) {
        shape = s;
        sheet::InitSheet(
            sheet, s.columnCount == 3 ? sheet::SheetKind::Fermentation : sheet::SheetKind::Xy);
    }

    // Runs the editor on the keys (which must end it) and returns its key.
    std::uint8_t Run(std::string_view keys, std::uint8_t colorMode = 1,
                     const std::string& fileName = "ABC     .hfe") {
        platform::PushKeys(keys);
        key = 0;
        EditSheet(shape.left, shape.top, shape.cellWidth, shape.columnCount, shape.lastRow,
                  colorMode, cp437::FromUtf8(shape.title), sheet, key, changed, fileName);
        return key;
    }

    // The editor remembers its position in the sheet.
    void StorePosition(int column, int row) {
        sheet::SetCell(sheet, 1, 1, std::to_string(column));
        sheet::SetCell(sheet, 1, 2, std::to_string(row));
        sheet::SetCell(sheet, 2, 2, std::to_string((shape.cellWidth + 2) * (column - 1)));
    }
    std::string Cell(int column, int row) const { return sheet::GetCell(sheet, column, row); }

    // Screen column and row of a position (x, y) of the grid window.
    int ScreenX(int x) const { return shape.left + x; }
    int ScreenY(int y) const { return shape.top + 1 + y; }
    int FieldX(int column) const { return (shape.cellWidth + 3) * (column - 1) + 1; }

    // The field of a sheet cell as shown, all cellWidth + 1 positions.
    std::string Field(int column, int row) const {
        const int x = ScreenX(FieldX(column));
        return platform::ScreenRowText(ScreenY(row), x, x + shape.cellWidth);
    }
    // The three status numbers with the blank behind each: "1 ", "12", ...
    std::string Status(int which) const {
        const int x = ScreenX(3 + 3 * which);
        return platform::ScreenRowText(ScreenY(shape.lastRow + 1), x, x + 1);
    }
    std::string StatusLine() const { return Status(0) + "|" + Status(1) + "|" + Status(2); }
    std::string GridRow(int y) const {
        const int width = shape.columnCount * shape.cellWidth + 3 * (shape.columnCount - 1);
        return platform::ScreenRowText(ScreenY(y), ScreenX(1), ScreenX(width + 1));
    }

    Shape shape{};
    sheet::Sheet sheet{};
    std::uint8_t key = 0;
    std::uint8_t changed = 0;
};

inline std::string Keys(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (const std::string_view part : parts) {
        out += part;
    }
    return out;
}

}  // namespace editor::test
