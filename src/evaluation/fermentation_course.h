// The fermentation course: title, info box, legend, the volume and the rate
// panel over the common time axis, and then the Q10 / activation-energy panel.
// The cursor read-out later finds the curves by their colours, so the curves
// are drawn last in each panel, over the axes.
//
//   y  50 ┬──────────── volume panel ────────────┐ info box 470..627 x 22..130
//   y 170 ┴──────────────────────────────────────┘
//   y 200 ┬──────────── rate panel ("Geschwindigkeit")
//   y 320 ┴──────────────────────────────────────
//   y 360 ┬──────────── Q10 (left) / E in kJ (right, logarithmic)
//   y 440 ┴──────────────────────────────────────┴
//   y 463   legend          x 60 ............. 585
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "evaluation/evaluation_colors.h"
#include "sheet/sheet.h"

namespace evaluation {

// Draws the whole course on the prepared evaluation screen and yields the
// values at the top of the volume and the rate panel for the read-out.
void DrawFermentationCourse(const sheet::Sheet& sheet, const EvaluationColors& colors,
                            const std::uint8_t& colorMode, const std::string& fileName,
                            double& volumeTop, double& rateTop);

// What "Datei:  " shows of a file name: the part before its first ".",
// without the padding blanks, and nothing when there is no "."; cut to the
// ten characters that fit inside the info box.
[[nodiscard]] std::string ShownFileName(std::string_view fileName);

// The time axis every panel shares: ticks at 3-minute steps below the
// baseline with "03" ... "60" under them, and "Zeit[min]" at (550, captionY).
// Drawn in the current colour and line style.
void DrawTimeAxis(int baseline, int labelY, int captionY);

// The colour of the 25 °C curves: 12 in Color mode, the axis colour in Mono.
[[nodiscard]] int Curve25Color(const EvaluationColors& colors, const std::uint8_t& colorMode);
inline constexpr int kCurve35Color = 3;

}  // namespace evaluation
