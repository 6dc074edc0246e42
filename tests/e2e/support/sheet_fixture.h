// Sheet files for end-to-end tests, built byte for byte: one 16800-byte record
// of 20 x 40 cells, cell (c, r) at (c - 1) * 840 + (r - 1) * 21, a length byte
// and 20 code page 437 bytes. Because the test writes the bytes itself, a cell
// can hold any text, also one the editor would never let the user type
// (" 7", "7 ", "1e1", "3,5", "-5").
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cp437/cp437.h"
#include "e2e/support/e2e_support.h"

namespace e2e {

inline constexpr std::size_t kSheetRecordBytes = 16800;

// A record of 16800 zero bytes: every cell empty.
inline std::string EmptySheetRecord() {
    return std::string(kSheetRecordBytes, '\0');
}

// Stores a code page 437 text (its first 20 bytes) in cell (column, row), 1-based.
inline void PutSheetCell(std::string& record, int column, int row, std::string_view cp437) {
    const std::size_t offset = static_cast<std::size_t>((column - 1) * 840 + (row - 1) * 21);
    const std::size_t length = cp437.size() < 20 ? cp437.size() : 20;
    record[offset] = static_cast<char>(length);
    // Byte by byte: g++ 12 at -O2 warns falsely (-Wrestrict) about replace() here.
    for (std::size_t i = 0; i < length; ++i) {
        record[offset + 1 + i] = cp437[i];
    }
}

// The new fermentation sheet: headers "Vol[25°C]" and "Vol[35°C]", the time
// labels "00" ... "60" in rows 3 to 23 and "0" in the cursor cells (1, 1) and
// (1, 2), with the given texts (UTF-8) from row 3 down in columns 2 and 3. An
// empty text leaves its cell empty.
inline std::string FermentationRecord(const std::vector<std::string>& v25,
                                      const std::vector<std::string>& v35) {
    std::string record = EmptySheetRecord();
    PutSheetCell(record, 1, 1, "0");
    PutSheetCell(record, 1, 2, "0");
    PutSheetCell(record, 2, 1, cp437::FromUtf8("Vol[25°C]"));
    PutSheetCell(record, 3, 1, cp437::FromUtf8("Vol[35°C]"));
    for (int row = 3; row <= 23; ++row) {
        const int minutes = 3 * (row - 3);
        PutSheetCell(record, 1, row, (minutes < 10 ? "0" : "") + std::to_string(minutes));
    }
    for (std::size_t i = 0; i < v25.size(); ++i) {
        PutSheetCell(record, 2, 3 + static_cast<int>(i), cp437::FromUtf8(v25[i]));
    }
    for (std::size_t i = 0; i < v35.size(); ++i) {
        PutSheetCell(record, 3, 3 + static_cast<int>(i), cp437::FromUtf8(v35[i]));
    }
    return record;
}

// Writes the record as a sheet file DIR/NAME (for example "versuch.hfe").
inline void WriteSheetFile(const std::filesystem::path& dir, const std::string& name,
                           const std::string& record) {
    WriteFile(dir / name, record);
}

}  // namespace e2e
