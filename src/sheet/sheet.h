// The sheet: the one table of the program, 20 columns x 40 rows of short
// texts, held and stored as one 16800-byte record. Cell (c, r) begins at byte
// (c - 1) * 840 + (r - 1) * 21: a length byte, then 20 code page 437 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sheet {

inline constexpr int kColumns = 20;
inline constexpr int kRows = 40;
inline constexpr int kCellTextMax = 20;
inline constexpr int kCellBytes = 21;
inline constexpr int kColumnBytes = kRows * kCellBytes;      // 840
inline constexpr int kSheetBytes = kColumns * kColumnBytes;  // 16800

enum class SheetKind : std::int16_t { None = 0, Fermentation = 1, Xy = 2 };

struct Sheet {
    std::array<std::uint8_t, kSheetBytes> Bytes{};
};

[[nodiscard]] constexpr int CellOffset(int column, int row) {
    return (column - 1) * kColumnBytes + (row - 1) * kCellBytes;
}

// The text of cell (column, row), 1-based; a stored length above 20 reads as
// 20. Outside the grid: empty.
[[nodiscard]] std::string GetCell(const Sheet& sheet, int column, int row);
// Stores a text (its first 20 characters); outside the grid: nothing.
void SetCell(Sheet& sheet, int column, int row, std::string_view text);

// Makes the sheet the new sheet of that kind.
void InitSheet(Sheet& sheet, SheetKind kind);

// The rules by which a cell's text becomes a number. errorPos is 0 when the
// whole text was converted, else the 1-based position of the first character
// that does not fit; the value is then 0.
[[nodiscard]] double NumberFromText(std::string_view text, int& errorPos);
[[nodiscard]] std::int32_t IntegerFromText(std::string_view text, int& errorPos);
// The value the evaluations use: NumberFromText with the error ignored.
[[nodiscard]] double CellNumber(const Sheet& sheet, int column, int row);

}  // namespace sheet
