// The two kinds of table, described once for every layer: the fermentation
// table (".hfe") and the xy table (".tb1"). Row 1 of a sheet holds the column
// captions, rows 3 to LastRow the readings; column 1 holds the row labels,
// columns 2 to ColumnCount the data.
#pragma once

#include <string_view>

#include "sheet/sheet.h"

namespace sheet {

// The first row of readings, in both kinds (row 2 stays empty).
inline constexpr int kFirstDataRow = 3;

struct SheetKindInfo {
    SheetKind Kind = SheetKind::Fermentation;
    std::string_view Extension;  // the file's, lower case
    std::string_view Pattern;    // of the file list
    std::string_view Caption;    // UTF-8, above the editor and the printout
    int ColumnCount = 3;         // the label column included
    int LastRow = 23;
};

// clang-format off
inline constexpr SheetKindInfo kFermentationSheet{
    SheetKind::Fermentation, ".hfe", "*.hfe", "Hefegärung", 3, 23};
inline constexpr SheetKindInfo kXySheet{
    SheetKind::Xy, ".tb1", "*.tb1", "xy-Tabelle", 6, 40};
// clang-format on

// The description of a kind; null for None.
[[nodiscard]] constexpr const SheetKindInfo* FindSheetKind(SheetKind kind) {
    switch (kind) {
        case SheetKind::Fermentation:
            return &kFermentationSheet;
        case SheetKind::Xy:
            return &kXySheet;
        default:
            return nullptr;
    }
}

}  // namespace sheet
