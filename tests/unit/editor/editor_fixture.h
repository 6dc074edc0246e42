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
#include "platform/printer.h"
#include "platform/testing/key_queue_backend.h"
#include "platform/text_screen.h"
#include "sheet/sheet.h"
#include "sheet/sheet_kinds.h"
#include "support/key_names.h"

namespace editor::test {

using namespace std::string_view_literals;

// Keys as the keyboard delivers them, by their script names.
inline const std::string kEsc = test_keys::Key("Esc");
inline const std::string kEnter = test_keys::Key("Enter");
inline const std::string kTab = test_keys::Key("Tab");
inline const std::string kBackspace = test_keys::Key("Backspace");
inline const std::string kCtrlD = test_keys::Key("Ctrl-D");
inline const std::string kShiftTab = test_keys::Key("Shift-Tab");
inline const std::string kF1 = test_keys::Key("F1");
inline const std::string kF2 = test_keys::Key("F2");
inline const std::string kHome = test_keys::Key("Home");
inline const std::string kUp = test_keys::Key("Up");
inline const std::string kPgUp = test_keys::Key("PgUp");
inline const std::string kLeft = test_keys::Key("Left");
inline const std::string kRight = test_keys::Key("Right");
inline const std::string kEnd = test_keys::Key("End");
inline const std::string kDown = test_keys::Key("Down");
inline const std::string kPgDn = test_keys::Key("PgDn");
inline const std::string kIns = test_keys::Key("Ins");
inline const std::string kDel = test_keys::Key("Del");

struct Shape {
    int left, top, cellWidth, columnCount, lastRow;
    const char* title;  // UTF-8
};
// Where the table command puts the editor for each kind of sheet.
inline constexpr Shape kFermentation{12,
                                     8,
                                     8,
                                     sheet::kFermentationSheet.ColumnCount,
                                     sheet::kFermentationSheet.LastRow,
                                     sheet::kFermentationSheet.Caption.data()};
inline constexpr Shape kXy{
    2, 4, 8, sheet::kXySheet.ColumnCount, sheet::kXySheet.LastRow, sheet::kXySheet.Caption.data()};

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
