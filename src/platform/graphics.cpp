/*
 * Keeps the shared device's 640 x 480 graphics screen, one colour number per byte, together with
 * the settings that drawing reads. The setters only store state, which the drawing calls here and
 * the line code pick up later. Drawing takes viewport-relative coordinates, clamps them, adds the
 * viewport's origin and changes only pixels inside the screen and, with clipping on, the viewport.
 * Real changes raise the device's activity counter, from which the headless run tells whether the
 * program has settled. InitGraph puts the settings into a known state and blanks the screen.
 */
#include "platform/graphics.h"

#include <algorithm>
#include <cstddef>

#include "platform/device.h"
#include "platform/font8x8.h"
#include "platform/graphics_pixels.h"

namespace platform {

namespace {

using detail::ClampCoordinate;
using detail::GraphDevice;

constexpr int kGlyphSize = 8;

GraphDevice& Graph() {
    return detail::TheDevice().graph;
}

// Keeps the low four bits, so out-of-range colours wrap: 17 becomes 1 and -1 becomes 15.
std::uint8_t ColorNumber(int color) {
    return static_cast<std::uint8_t>(color & 15);
}

// A mode switch counts as activity even when no pixel changed, so a scripted run does not take the
// screen for settled across it. The backend's hook is optional.
void AnnounceModeChange(detail::Device& device) {
    ++device.activity;
    if (device.backend.modeChanged != nullptr) {
        device.backend.modeChanged();
    }
}

// Fills the screen rectangle x1..x2, y1..y2 (inclusive, ordered) with value,
// cut to the screen and, when clipped, to the viewport.
void FillScreenRect(int x1, int y1, int x2, int y2, std::uint8_t value, bool clipped) {
    detail::Device& device = detail::TheDevice();
    const GraphDevice& graph = device.graph;
    int left = std::max(x1, 0);
    int top = std::max(y1, 0);
    int right = std::min(x2, kGraphWidth - 1);
    int bottom = std::min(y2, kGraphHeight - 1);
    if (clipped) {
        left = std::max(left, graph.vx1);
        top = std::max(top, graph.vy1);
        right = std::min(right, graph.vx2);
        bottom = std::min(bottom, graph.vy2);
    }
    // Row by row, counting the pixels that really change (as StorePixel would)
    // in a loop the compiler can vectorise.
    for (int y = top; y <= bottom; ++y) {
        std::uint8_t* row = &device.graph.pixels[static_cast<std::size_t>(y * kGraphWidth)];
        unsigned changed = 0;
        for (int x = left; x <= right; ++x) {
            // The old values must be compared before the fill below overwrites them.
            changed += row[x] != value ? 1u : 0u;
        }
        std::fill(row + left, row + right + 1, value);
        device.activity += changed;
    }
}

}  // namespace

int RegisterBGIdriver() {
    return 0;  // the driver is built in; nothing to load
}

int RegisterBGIfont(StrokedFont font) {
    return static_cast<int>(font);  // the font's number, as the loader would give it
}

bool InitGraph() {
    detail::Device& device = detail::TheDevice();
    // The backend is asked before anything is touched, so a refusal leaves pixels and settings as
    // they were. Without a hook, graphics can always start.
    if (device.backend.canStartGraphics != nullptr && !device.backend.canStartGraphics()) {
        return false;
    }
    GraphDevice& graph = device.graph;
    graph.active = true;
    graph.pixels.fill(0);
    graph.vx1 = 0;
    graph.vy1 = 0;
    graph.vx2 = kGraphWidth - 1;
    graph.vy2 = kGraphHeight - 1;
    graph.clip = true;
    graph.curX = 0;
    graph.curY = 0;
    graph.color = 15;
    graph.bkColor = 0;
    graph.fillColor = 15;
    graph.lineStyle = SolidLn;
    graph.pattern = 0xFFFF;
    graph.thickness = NormWidth;
    graph.writeMode = CopyPut;
    AnnounceModeChange(device);
    return true;
}

void CloseGraph() {
    detail::Device& device = detail::TheDevice();
    // Pixels and settings stay in place; the next successful InitGraph resets them.
    device.graph.active = false;
    AnnounceModeChange(device);
}

bool GraphicsActive() {
    return Graph().active;
}

int GetMaxX() {
    return kGraphWidth - 1;
}

int GetMaxY() {
    return kGraphHeight - 1;
}

// The corners are screen coordinates, both inclusive, and not relative to the previous viewport.
// Pixels stay as they are, but the pen returns to the new viewport's top left corner.
void SetViewPort(int x1, int y1, int x2, int y2, int clip) {
    // This keeps a stored viewport ordered and on the screen: x2 = 639 is accepted, 640 is
    // refused.
    if (x1 < 0 || y1 < 0 || x2 >= kGraphWidth || y2 >= kGraphHeight || x1 > x2 || y1 > y2) {
        return;  // an impossible viewport leaves everything as it was
    }
    GraphDevice& graph = Graph();
    graph.vx1 = x1;
    graph.vy1 = y1;
    graph.vx2 = x2;
    graph.vy2 = y2;
    graph.clip = clip != 0;
    graph.curX = 0;
    graph.curY = 0;
}

void GetViewSettings(ViewPortType& view) {
    const GraphDevice& graph = Graph();
    view.x1 = graph.vx1;
    view.y1 = graph.vy1;
    view.x2 = graph.vx2;
    view.y2 = graph.vy2;
    view.clip = graph.clip ? 1 : 0;
}

void ClearViewPort() {
    GraphDevice& graph = Graph();
    // Fills with colour number 0, whatever bkColor is, and covers just the viewport even when
    // clipping is off.
    FillScreenRect(graph.vx1, graph.vy1, graph.vx2, graph.vy2, 0, true);
    graph.curX = 0;
    graph.curY = 0;
}

// The pen is stored relative to the viewport; LineTo starts there, and the origin is added only
// when the line is drawn.
void MoveTo(int x, int y) {
    GraphDevice& graph = Graph();
    graph.curX = ClampCoordinate(x);
    graph.curY = ClampCoordinate(y);
}

void SetFillStyle(int pattern, int color) {
    (void)pattern;  // every pattern fills solid; the program only uses the solid one
    Graph().fillColor = ColorNumber(color);
}

// The corners may come in either order and both belong to the bar: with vx1 = 100, x from 20 to 10
// fills columns 110 to 120. The write mode is not consulted, so a bar overwrites even in XOR mode.
void Bar(int x1, int y1, int x2, int y2) {
    const GraphDevice& graph = Graph();
    // Clamping before adding bounds the sum at 32767 + 639, well within int.
    const int left = ClampCoordinate(std::min(x1, x2)) + graph.vx1;
    const int right = ClampCoordinate(std::max(x1, x2)) + graph.vx1;
    const int top = ClampCoordinate(std::min(y1, y2)) + graph.vy1;
    const int bottom = ClampCoordinate(std::max(y1, y2)) + graph.vy1;
    FillScreenRect(left, top, right, bottom, graph.fillColor, graph.clip);
}

void SetColor(int color) {
    Graph().color = ColorNumber(color);
}

int GetColor() {
    return Graph().color;
}

void SetBkColor(int color) {
    detail::Device& device = detail::TheDevice();
    const std::uint8_t value = ColorNumber(color);
    // Setting the same colour again is no activity, so a loop that repeats it while polling for
    // keys can still settle.
    if (device.graph.bkColor != value) {
        device.graph.bkColor = value;
        ++device.activity;  // every pixel of value 0 now looks different
    }
}

int GetBkColor() {
    return Graph().bkColor;
}

void SetLineStyle(int style, unsigned pattern, int thickness) {
    // Indexed by style, 0 to 3. A line uses bit 0 for its first pixel, so 0xCCCC skips two pixels,
    // draws two, and repeats.
    static constexpr std::uint16_t kPatterns[] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};
    constexpr int kUserBitLn = 4;
    GraphDevice& graph = Graph();
    if (style >= SolidLn && style <= DashedLn) {
        graph.pattern = kPatterns[style];
    } else if (style == kUserBitLn) {
        // The caller's pattern matters for this style alone; lines repeat it every 16 pixels.
        graph.pattern = static_cast<std::uint16_t>(pattern & 0xFFFF);
    } else {
        return;  // unknown style: keep the current one
    }
    graph.lineStyle = style;
    graph.thickness = thickness == ThickWidth ? ThickWidth : NormWidth;
}

void SetWriteMode(int mode) {
    // Mode 3 also means XOR; other values, such as 2, fall back to copy. Only the line functions
    // read this.
    Graph().writeMode = (mode == XorPut || mode == 3) ? XorPut : CopyPut;
}

void SetTextStyle(int font, int direction, int size) {
    // Only the 8 x 8 bitmap font, horizontal, at size 1 exists here.
    (void)font;
    (void)direction;
    (void)size;
}

// (x, y) is the top left corner of the first cell. Only set bits are stored, so the background
// shows through the gaps, and the pen does not move.
void OutTextXY(int x, int y, std::string_view text) {
    detail::Device& device = detail::TheDevice();
    const GraphDevice& graph = device.graph;
    const long long left = static_cast<long long>(ClampCoordinate(x)) + graph.vx1;
    const long long top = static_cast<long long>(ClampCoordinate(y)) + graph.vy1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const long long cellX = left + static_cast<long long>(i) * kGlyphSize;
        // Cells only move right, so nothing after this one can show: from column 600, five
        // characters are drawn and the sixth, at 640, ends the loop.
        if (cellX >= kGraphWidth) {
            break;
        }
        // The cast keeps bytes above 127 from becoming negative indices where char is signed.
        const auto& glyph = kFont8x8[static_cast<std::uint8_t>(text[i])];
        // What may be drawn is a rectangle, so a cell with both far corners
        // inside it needs no test per pixel.
        const bool wholeCell =
            detail::PixelVisible(graph, cellX, top) &&
            detail::PixelVisible(graph, cellX + kGlyphSize - 1, top + kGlyphSize - 1);
        for (int row = 0; row < kGlyphSize; ++row) {
            const unsigned bits = glyph[static_cast<std::size_t>(row)];
            if (bits == 0) {
                continue;
            }
            for (int column = 0; column < kGlyphSize; ++column) {
                // Bit 7 is the leftmost column: a row of 0x81 sets columns 0 and 7.
                const bool set = ((bits >> (7 - column)) & 1) != 0;
                const long long px = cellX + column;
                const long long py = top + row;
                if (set && (wholeCell || detail::PixelVisible(graph, px, py))) {
                    detail::StorePixel(device, static_cast<int>(px), static_cast<int>(py),
                                       graph.color);
                }
            }
        }
    }
}

void PutPixel(int x, int y, int color) {
    detail::Device& device = detail::TheDevice();
    const long long px = static_cast<long long>(ClampCoordinate(x)) + device.graph.vx1;
    const long long py = static_cast<long long>(ClampCoordinate(y)) + device.graph.vy1;
    if (detail::PixelVisible(device.graph, px, py)) {
        detail::StorePixel(device, static_cast<int>(px), static_cast<int>(py), ColorNumber(color));
    }
}

// Only the screen's edge limits reading, so a pixel outside a clipping viewport is still returned.
// Off the screen the answer is 0, the same as for a pixel of colour 0.
int GetPixel(int x, int y) {
    const GraphDevice& graph = Graph();
    const long long px = static_cast<long long>(ClampCoordinate(x)) + graph.vx1;
    const long long py = static_cast<long long>(ClampCoordinate(y)) + graph.vy1;
    if (px < 0 || py < 0 || px >= kGraphWidth || py >= kGraphHeight) {
        return 0;
    }
    return graph.pixels[static_cast<std::size_t>(py * kGraphWidth + px)];
}

// Points at the live pixels, not a copy, so later drawing shows through it; pixel (x, y) is at y *
// 640 + x.
const std::uint8_t* GraphPixels() {
    return Graph().pixels.data();
}

}  // namespace platform
