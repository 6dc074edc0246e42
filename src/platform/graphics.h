// The BGI operations on a 640 x 480, 16-colour screen of colour numbers.
// Coordinates are pixels relative to the current viewport.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

inline constexpr int kGraphWidth = 640;
inline constexpr int kGraphHeight = 480;

// Stand-ins for registering the display driver and the four stroked fonts from
// memory; a negative result is a failure.
enum class StrokedFont : std::uint8_t { Gothic = 1, SansSerif = 2, Small = 3, Triplex = 4 };
[[nodiscard]] int RegisterBGIdriver();
[[nodiscard]] int RegisterBGIfont(StrokedFont font);

// Enters graphics mode: full-screen viewport with clipping, all pixels 0,
// colour 15, solid thin lines, copy mode. Returns false when no 640 x 480
// screen can be made.
[[nodiscard]] bool InitGraph();
void CloseGraph();
[[nodiscard]] bool GraphicsActive();

[[nodiscard]] int GetMaxX();
[[nodiscard]] int GetMaxY();

struct ViewPortType {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int clip = 1;
};
void SetViewPort(int x1, int y1, int x2, int y2, int clip);
void GetViewSettings(ViewPortType& view);
void ClearViewPort();

void MoveTo(int x, int y);
void LineTo(int x, int y);
void Line(int x1, int y1, int x2, int y2);
void Rectangle(int x1, int y1, int x2, int y2);
void SetFillStyle(int pattern, int color);
void Bar(int x1, int y1, int x2, int y2);
void SetColor(int color);
[[nodiscard]] int GetColor();
void SetBkColor(int color);
[[nodiscard]] int GetBkColor();

enum LineStyle : int { SolidLn = 0, DottedLn = 1, CenterLn = 2, DashedLn = 3 };
inline constexpr int NormWidth = 1;
inline constexpr int ThickWidth = 3;
void SetLineStyle(int style, unsigned pattern, int thickness);
inline constexpr int CopyPut = 0;
inline constexpr int XorPut = 1;
void SetWriteMode(int mode);

void SetTextStyle(int font, int direction, int size);
// Text is code page 437 bytes.
void OutTextXY(int x, int y, std::string_view text);
void PutPixel(int x, int y, int color);
[[nodiscard]] int GetPixel(int x, int y);

// The whole stored screen, row by row (for snapshots and the hardcopy decoder).
[[nodiscard]] const std::uint8_t* GraphPixels();

}  // namespace platform
