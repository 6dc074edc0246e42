/*
 * Turns the device record into a picture of colour numbers, and brings an earlier picture up to
 * date by comparing it with the record. Text is compared through the cells remembered in the
 * frame, graphics through the pixels themselves. UpdateFrame composes the whole picture when the
 * remembered one cannot be compared; otherwise it redraws the changed stretches, gathers them into
 * rectangles and limits their number.
 */
#include "platform/frame.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/device.h"
#include "platform/font8x8.h"
#include "platform/graphics.h"

namespace platform {

namespace {

// Takes col and row from 0. Cells are stored kMaxColumns apart whatever the current width, while
// pixels follow frame.width: on a 40-column screen, row 1 starts at cell 80 but at pixel 8 * 320 =
// 2560.
void DrawCell(IndexedFrame& frame, const detail::TextDevice& text, int col, int row,
              bool withCursor) {
    const Cell& cell = text.cells[static_cast<std::size_t>(row * detail::kMaxColumns + col)];
    const auto& glyph = kFont8x8[cell.ch];
    const std::uint8_t fg = cell.attr & 0x0F;
    // Bit 7 of the attribute is masked off, so 0x9F is drawn as colour 15 on colour 1.
    const std::uint8_t bg = (cell.attr >> 4) & 0x07;
    for (int y = 0; y < 8; ++y) {
        std::uint8_t* out =
            &frame.pixels[static_cast<std::size_t>((row * 8 + y) * frame.width + col * 8)];
        // The text cursor is the two bottom rows of its cell.
        const bool cursorRow = withCursor && y >= 6;
        for (int x = 0; x < 8; ++x) {
            out[x] = cursorRow || (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0 ? fg : bg;
        }
    }
}

bool CursorOnScreen(const detail::TextDevice& text) {
    return text.cursorX >= 1 && text.cursorX <= text.columns && text.cursorY >= 1 &&
           text.cursorY <= text.rows;
}

// The cell the cursor is drawn in, -1 when it is not drawn.
int CursorCellOf(const detail::TextDevice& text, bool cursorVisible) {
    // The cursor counts from 1 and cells from 0: column 3 of row 2 is cell 1 * 80 + 3 - 1 = 82.
    return cursorVisible && CursorOnScreen(text)
               ? (text.cursorY - 1) * detail::kMaxColumns + text.cursorX - 1
               : -1;
}

void ComposeText(IndexedFrame& frame, const detail::TextDevice& text, bool cursorVisible) {
    frame.width = text.columns * 8;
    frame.height = text.rows * 8;
    frame.backgroundColor = 0;
    // Old pixel values may survive the resize; the loops below overwrite every one of them.
    frame.pixels.resize(static_cast<std::size_t>(frame.width * frame.height));
    for (int row = 0; row < text.rows; ++row) {
        for (int col = 0; col < text.columns; ++col) {
            DrawCell(frame, text, col, row, false);
        }
    }
    if (cursorVisible && CursorOnScreen(text)) {
        DrawCell(frame, text, text.cursorX - 1, text.cursorY - 1, true);
    }
    frame.composed = true;
    frame.graphics = false;
    // The whole array is copied, even cells beyond the current size, so that indices agree with
    // the device's and the size test in SameGeometry holds.
    frame.cells.assign(text.cells.begin(), text.cells.end());
    frame.cursorCell = CursorCellOf(text, cursorVisible);
}

// Changed stretches closer than this are redrawn and given as one.
constexpr int kJoinCells = 2;
constexpr int kJoinWords = 4;  // of eight pixels
constexpr int kJoinRows = 8;
// More rectangles than this are joined, the cheapest pairs first; many more
// are given as the one around them all.
constexpr std::size_t kMaxRects = 16;
constexpr std::size_t kMaxJoined = 64;

FrameRect Around(const FrameRect& a, const FrameRect& b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w);
    const int bottom = std::max(a.y + a.h, b.y + b.h);
    return {left, top, right - left, bottom - top};
}

// Adds a changed stretch, in rows from top to bottom: it joins a rectangle
// that it overlaps or nearly touches, across and from below.
void AddStretch(std::vector<FrameRect>& rects, const FrameRect& stretch) {
    // The first rectangle that fits takes the stretch, and the grown one is not compared with the
    // others, so rectangles may come to overlap. For a rectangle at x 0, 16 wide, a stretch
    // starting at x 48 still joins (16 + 32) and one at 56 does not. The test looks only
    // downwards, which is why stretches must arrive from top to bottom.
    for (FrameRect& rect : rects) {
        const bool below = stretch.y >= rect.y && stretch.y <= rect.y + rect.h + kJoinRows;
        const bool across = stretch.x <= rect.x + rect.w + 8 * kJoinWords &&
                            stretch.x + stretch.w + 8 * kJoinWords >= rect.x;
        if (below && across) {
            rect = Around(rect, stretch);
            return;
        }
    }
    rects.push_back(stretch);
}

long long Area(const FrameRect& rect) {
    return static_cast<long long>(rect.w) * rect.h;
}

// Beyond kMaxJoined everything becomes one rectangle, which keeps the pair search below small: it
// starts with at most 64 * 63 / 2 = 2016 pairs and loses one rectangle a round.
void LimitRects(std::vector<FrameRect>& rects) {
    if (rects.size() > kMaxJoined) {
        FrameRect all = rects.front();
        for (const FrameRect& rect : rects) {
            all = Around(all, rect);
        }
        rects.assign(1, all);
        return;
    }
    while (rects.size() > kMaxRects) {
        std::size_t bestA = 0;
        std::size_t bestB = 1;
        long long bestCost = -1;
        for (std::size_t a = 0; a < rects.size(); ++a) {
            for (std::size_t b = a + 1; b < rects.size(); ++b) {
                // The area gained by joining: two 8 x 8 cells at x 0 and x 48 of one row give 56 *
                // 8 - 64 - 64 = 320.
                const long long cost =
                    Area(Around(rects[a], rects[b])) - Area(rects[a]) - Area(rects[b]);
                if (bestCost < 0 || cost < bestCost) {
                    bestCost = cost;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        rects[bestA] = Around(rects[bestA], rects[bestB]);
        // bestB is greater than bestA, so erasing it does not move the joined rectangle.
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestB));
    }
}

void UpdateText(IndexedFrame& frame, const detail::TextDevice& text, bool cursorVisible,
                std::vector<FrameRect>& changed) {
    const int cursorCell = CursorCellOf(text, cursorVisible);
    const auto dirty = [&](int cell) {
        const Cell& now = text.cells[static_cast<std::size_t>(cell)];
        const Cell& drawn = frame.cells[static_cast<std::size_t>(cell)];
        const bool withCursor = cell == cursorCell;
        const bool drawnWithCursor = cell == frame.cursorCell;
        // A cursor that moved makes both its old and its new cell dirty, and one that blinked its
        // own cell, even though the text there is unchanged.
        return now.ch != drawn.ch || now.attr != drawn.attr || withCursor != drawnWithCursor;
    };
    for (int row = 0; row < text.rows; ++row) {
        const int first = row * detail::kMaxColumns;
        int col = 0;
        while (col < text.columns) {
            if (!dirty(first + col)) {
                ++col;
                continue;
            }
            // A stretch of changed cells, with short gaps of unchanged ones.
            int last = col;
            // The limit moves along with last, so a stretch goes on as long as no gap exceeds
            // kJoinCells: dirty cells 5 and 8 are joined, 5 and 9 are not.
            for (int next = col + 1; next < text.columns && next <= last + kJoinCells + 1; ++next) {
                if (dirty(first + next)) {
                    last = next;
                }
            }
            for (int c = col; c <= last; ++c) {
                DrawCell(frame, text, c, row, first + c == cursorCell);
                // Remembering the cell as drawn keeps it from being dirty again at the next
                // update.
                frame.cells[static_cast<std::size_t>(first + c)] =
                    text.cells[static_cast<std::size_t>(first + c)];
            }
            AddStretch(changed, {col * 8, row * 8, (last - col + 1) * 8, 8});
            col = last + 1;
        }
    }
    // Stored only after the loop, because dirty still needs the old position to find the cell from
    // which the cursor must be wiped.
    frame.cursorCell = cursorCell;
}

void UpdateGraphics(IndexedFrame& frame, const detail::GraphDevice& graph,
                    std::vector<FrameRect>& changed) {
    constexpr int kWords = kGraphWidth / 8;
    for (int y = 0; y < kGraphHeight; ++y) {
        std::uint8_t* drawn = &frame.pixels[static_cast<std::size_t>(y * kGraphWidth)];
        const std::uint8_t* now = &graph.pixels[static_cast<std::size_t>(y * kGraphWidth)];
        // Rows that are equal as a whole are passed over before the search by words of eight
        // pixels.
        if (std::memcmp(drawn, now, kGraphWidth) == 0) {
            continue;
        }
        const auto differs = [&](int word) {
            return std::memcmp(drawn + 8 * word, now + 8 * word, 8) != 0;
        };
        int word = 0;
        while (word < kWords) {
            if (!differs(word)) {
                ++word;
                continue;
            }
            int last = word;
            // Up to kJoinWords equal words are bridged: differing words 2 and 7 give one stretch
            // from pixel 16, 48 pixels long.
            for (int next = word + 1; next < kWords && next <= last + kJoinWords + 1; ++next) {
                if (differs(next)) {
                    last = next;
                }
            }
            const int from = 8 * word;
            const int count = 8 * (last - word + 1);
            std::memcpy(drawn + from, now + from, static_cast<std::size_t>(count));
            AddStretch(changed, {from, y, count, 1});
            word = last + 1;
        }
    }
}

// Tells whether the remembered picture can be compared with the device at all; the update
// functions index both without checking sizes. The background colour counts in graphics mode
// because changing it alters what index 0 shows without altering any pixel.
bool SameGeometry(const IndexedFrame& frame, const detail::Device& device) {
    if (!frame.composed || frame.graphics != device.graph.active) {
        return false;
    }
    if (device.graph.active) {
        return frame.width == kGraphWidth && frame.height == kGraphHeight &&
               frame.backgroundColor == (device.graph.bkColor & 0x0F);
    }
    return frame.width == device.text.columns * 8 && frame.height == device.text.rows * 8 &&
           frame.cells.size() == device.text.cells.size();
}

}  // namespace

void ComposeFrame(IndexedFrame& frame, bool cursorVisible) {
    const detail::Device& device = detail::TheDevice();
    if (!device.graph.active) {
        ComposeText(frame, device.text, cursorVisible);
        return;
    }
    frame.width = 640;
    frame.height = 480;
    frame.backgroundColor = device.graph.bkColor & 0x0F;
    frame.pixels.assign(device.graph.pixels.begin(), device.graph.pixels.end());
    frame.composed = true;
    frame.graphics = true;
    frame.cells.clear();
    frame.cursorCell = -1;
}

void UpdateFrame(IndexedFrame& frame, bool cursorVisible, std::vector<FrameRect>& changed) {
    // The list is replaced, not added to, so a caller may reuse one vector from update to update.
    changed.clear();
    const detail::Device& device = detail::TheDevice();
    if (!SameGeometry(frame, device)) {
        ComposeFrame(frame, cursorVisible);
        changed.push_back({0, 0, frame.width, frame.height});
        return;
    }
    if (device.graph.active) {
        UpdateGraphics(frame, device.graph, changed);
    } else {
        UpdateText(frame, device.text, cursorVisible, changed);
    }
    LimitRects(changed);
}

// The cursor position is taken from the text device even while the graphics screen is on.
ScreenState CurrentScreen() {
    const detail::Device& device = detail::TheDevice();
    return {device.activity, device.graph.active, device.text.cursorX, device.text.cursorY};
}

}  // namespace platform
