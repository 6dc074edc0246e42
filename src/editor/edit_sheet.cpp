#include "editor/edit_sheet.h"

#include <algorithm>
#include <cstdlib>

#include "editor/editor_help.h"
#include "editor/editor_screen.h"
#include "editor/error_tone.h"
#include "editor/position_cells.h"
#include "editor/printout.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/text_screen.h"

namespace editor {

namespace {

// Key codes after the extended-key step: plain characters and scan codes
// share one space, so "H" is Up and ";" is F1.
using namespace platform::key;
constexpr std::uint8_t kPoint = '.';
// A German student types the decimal comma, and so does the German keypad's
// decimal key; the cell keeps the point that the number rules read.
constexpr std::uint8_t kComma = ',';

bool IsTypable(std::uint8_t code) {
    return code == kPoint || (code >= '0' && code <= '9');
}

bool IsEndingCode(std::uint8_t code) {
    return code == kEsc || code == kAltT || code == kSpace || code == kAltO || code == kAltA ||
           code == kEnter;
}

// The keys after which the next character is appended and points are counted afresh.
bool ResetsTyping(std::uint8_t code) {
    return code == kEnter || code == kUp || code == kDown || code == kTab || code == kShiftTab;
}

// Everything one call of EditSheet works on.
struct Editor {
    EditorShape shape;
    bool color;
    const std::uint8_t& colorMode;
    const std::string& title;
    const std::string& fileName;
    sheet::Sheet& sheet;
    std::uint8_t& changed;
    GridPosition position;
    int charPos = 0;
    // Append mode (false) inserts at the cursor, which normally stands behind
    // the text; overwrite mode (true) replaces the character under it.
    bool overwrite = false;
    int pointCount = 0;  // points typed since the cursor came to this cell
};

std::string CurrentText(const Editor& ed) {
    return sheet::GetCell(ed.sheet, ed.position.CursorColumn, ed.position.CursorRow);
}

int CurrentLength(const Editor& ed) {
    return static_cast<int>(CurrentText(ed).size());
}

void PlaceCursor(const Editor& ed) {
    platform::GotoXY(ed.position.CursorColumn + ed.position.ColumnOffset + ed.charPos,
                     ed.position.CursorRow);
}

// Takes up the remembered position as on entry: behind the text, append mode.
void ResumeAtStoredPosition(Editor& ed) {
    ed.position = ReadPosition(ed.sheet, ed.shape);
    ed.charPos = CurrentLength(ed);
    ed.overwrite = false;
}

void StoreText(Editor& ed, const std::string& text, int oldLength) {
    sheet::SetCell(ed.sheet, ed.position.CursorColumn, ed.position.CursorRow, text);
    RedrawField(ed.shape, ed.color, ed.sheet, ed.position.CursorColumn, ed.position.CursorRow,
                oldLength);
}

// Tab, Shift+Tab, Up and Down move between cells, even when stopped at the
// edge; Home and End move within the text.
void MoveCursor(Editor& ed, std::uint8_t code) {
    GridPosition& pos = ed.position;
    switch (code) {
        case kShiftTab:
            pos.CursorColumn = std::max(2, pos.CursorColumn - 1);
            break;
        case kTab:
            pos.CursorColumn = std::min(ed.shape.ColumnCount, pos.CursorColumn + 1);
            break;
        case kUp:
            pos.CursorRow = std::max(3, pos.CursorRow - 1);
            break;
        case kDown:
            pos.CursorRow = std::min(ed.shape.LastRow, pos.CursorRow + 1);
            break;
        case kHome:
            ed.charPos = 0;
            return;
        case kEnd:
            ed.charPos = CurrentLength(ed);
            return;
        default:
            return;
    }
    ed.charPos = 0;
    ed.changed = 1;
    pos.ColumnOffset = ColumnOffsetOf(ed.shape, pos.CursorColumn);
}

// The keys that only act in a cell holding text.
void EditText(Editor& ed, std::uint8_t code) {
    std::string text = CurrentText(ed);
    const int length = static_cast<int>(text.size());
    switch (code) {
        case kDel:
            if (ed.charPos < length) {
                text.erase(static_cast<std::size_t>(ed.charPos), 1);
                StoreText(ed, text, length);
            }
            ed.changed = 1;
            break;
        case kUp:
        case kDown:
        case kTab:
        case kShiftTab:
        case kEnter:
            ed.charPos = length;
            ed.changed = 1;
            break;
        case kBackspace:
            if (ed.charPos > 0) {
                if (ed.charPos - 1 < length) {
                    text.erase(static_cast<std::size_t>(ed.charPos - 1), 1);
                    StoreText(ed, text, length);
                }
                --ed.charPos;
            }
            ed.changed = 1;
            break;
        case kLeft:
            ed.charPos = std::max(0, ed.charPos - 1);
            ed.overwrite = true;
            ed.changed = 1;
            break;
        case kRight:
            // The cursor stops behind the last character: a character typed
            // further right would be stored there anyway, so the screen would
            // show a gap that the text does not hold.
            ed.charPos = std::min({ed.charPos + 1, ed.shape.CellWidth, length});
            ed.overwrite = true;
            ed.changed = 1;
            break;
        default:
            break;
    }
}

// A digit or point typed into the current cell. In append mode it is inserted
// at the cursor, which is the end of the text except after Home, and only
// while the field has room; in overwrite mode it replaces the character under
// the cursor. Either way the field is drawn from the stored text.
void TypeCharacter(Editor& ed, std::uint8_t code) {
    ed.changed = 1;
    std::string text = CurrentText(ed);
    const int length = static_cast<int>(text.size());
    const auto at = static_cast<std::size_t>(std::min(ed.charPos, length));
    const char ch = static_cast<char>(code);
    bool stored = false;
    if (!ed.overwrite) {
        if (ed.charPos < ed.shape.CellWidth && length < FieldLength(ed.shape) &&
            length < sheet::kCellTextMax) {
            text.insert(at, 1, ch);
            stored = true;
        }
    } else if (static_cast<int>(at) > ed.shape.CellWidth) {
        // End in a full field puts the cursor on the separator; nothing is
        // typed outside the field, where it would run into the next column.
    } else if (static_cast<int>(at) < length) {
        text[at] = ch;
        stored = true;
    } else if (length < sheet::kCellTextMax) {
        text.push_back(ch);
        stored = true;
    }
    if (stored) {
        StoreText(ed, text, length);
        ed.charPos = std::min(static_cast<int>(at) + 1, ed.shape.CellWidth);
    }
    if (code == kPoint) {
        ++ed.pointCount;
        if (ed.pointCount == 2 && ed.charPos <= ed.shape.CellWidth) {
            ErrorTone();
            ed.pointCount = 0;
        }
    }
}

void PrintTable(Editor& ed) {
    if (!PrintSheet(ed.title, ed.sheet, ed.shape.CellWidth, ed.shape.ColumnCount,
                    ed.shape.LastRow)) {
        // The message covered the grid; the key that closed it is still waiting.
        DrawGrid(ed.shape, ed.color, ed.sheet);
        ResumeAtStoredPosition(ed);
    }
}

// One key, through every step in turn (help, cursor move, field edit,
// typing): a code may act in several, since plain codes and scan codes
// share one space, and this order is what the editor does with it.
void HandleKey(Editor& ed, std::uint8_t key) {
    const std::uint8_t code = key == kComma ? kPoint : key;
    if (code == kF1) {
        ShowEditorHelp(ed.colorMode);
        DrawEditorScreen(ed.shape, ed.color, ed.title, ed.fileName, ed.sheet);
    }
    MoveCursor(ed, code);
    PlaceCursor(ed);
    if (CurrentText(ed).empty()) {
        ed.charPos = 0;
    } else {
        EditText(ed, code);
    }
    if (IsTypable(code)) {
        TypeCharacter(ed, code);
    }
    if (code == kCtrlD) {
        PrintTable(ed);
    }
    WritePosition(ed.sheet, ed.position);
    if (ResetsTyping(code)) {
        ed.overwrite = false;
        ed.pointCount = 0;
    }
}

// A click on a data cell moves the cursor there as Up, Down or Tab would:
// behind the cell's text, appending, with the points counted afresh.
void MoveToCell(Editor& ed, const SheetCell& cell) {
    GridPosition& pos = ed.position;
    pos.CursorColumn = cell.Column;
    pos.CursorRow = cell.Row;
    pos.ColumnOffset = ColumnOffsetOf(ed.shape, cell.Column);
    ed.charPos = CurrentLength(ed);
    ed.changed = 1;
    WritePosition(ed.sheet, pos);
    ed.overwrite = false;
    ed.pointCount = 0;
}

// The wheel moves a row per notch, as Up and Down do.
void HandleMouse(Editor& ed, const platform::MouseEvent& event) {
    SheetCell cell;
    if (event.action == platform::MouseAction::Click &&
        DataCellAt(ed.shape, platform::MouseColumn(event), platform::MouseRow(event), cell)) {
        MoveToCell(ed, cell);
    } else if (event.action == platform::MouseAction::Wheel) {
        const std::uint8_t code = event.notches > 0 ? kUp : kDown;
        for (int notch = 0; notch < std::abs(event.notches); ++notch) {
            HandleKey(ed, code);
        }
    }
}

std::uint8_t ReadKeyCode() {
    const std::uint8_t first = platform::ReadKey();
    return first != 0 ? first : platform::ReadKey();
}

}  // namespace

void EditSheet(int left, int top, int cellWidth, int columnCount, int lastRow,
               const std::uint8_t& colorMode, const std::string& title, sheet::Sheet& sheet,
               std::uint8_t& key, std::uint8_t& changed, std::string fileName,
               const AfterKey& afterKey) {
    Editor ed{EditorShape{left, top, cellWidth, columnCount, lastRow},
              colorMode != 0,
              colorMode,
              title,
              fileName,
              sheet,
              changed,
              GridPosition{}};
    DrawEditorScreen(ed.shape, ed.color, title, fileName, sheet);
    ResumeAtStoredPosition(ed);
    for (;;) {
        DrawStatus(ed.shape, ed.position.CursorColumn, ed.position.CursorRow, ed.charPos);
        PlaceCursor(ed);
        SetCellColors(ed.color);
        platform::MouseEvent event;
        if (platform::WaitKeyOrMouse(event)) {
            HandleMouse(ed, event);
            continue;
        }
        key = ReadKeyCode();
        HandleKey(ed, key);
        if (afterKey) {
            afterKey(sheet);
        }
        if (IsEndingCode(key)) {
            return;
        }
    }
}

}  // namespace editor
