// The evaluation screen: the program's only graphics screen.
#pragma once

#include <cstdint>
#include <string>

#include "evaluation/evaluation_colors.h"
#include "sheet/sheet.h"

namespace evaluation {

// The evaluations, numbered as in their menu (0: none chosen).
enum class EvaluationKind : std::int16_t { None = 0, FermentationCourse = 1, XyPlot = 2 };

// Starts the graphics screen, draws the common frame and heading, runs the
// evaluation of that kind until its key
// loop ends, and returns in text mode 259 with 27 or 116 in lastKey. Ends the
// program with "Graphikfehler" and exit code 1 when graphics cannot start.
// tablePath names the table on disk, beside which "r" writes the lab report.
void ShowEvaluation(const sheet::Sheet& sheet, EvaluationKind kind, const std::uint8_t& colorMode,
                    const std::string& fileName, std::uint8_t& lastKey,
                    const std::string& tablePath = {});

// The outer frame, the heading and the inner frame that every evaluation
// shares, on a started graphics screen.
void DrawCommonFrame(const EvaluationColors& colors);

}  // namespace evaluation
