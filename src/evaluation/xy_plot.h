// The xy plot: up to four y series of the sheet over its x column.
#pragma once

#include <cstdint>

#include <string>
#include "evaluation/evaluation_colors.h"

#include "sheet/sheet.h"

namespace evaluation {

// Draws the plot on the prepared evaluation screen.
void DrawXyPlot(const sheet::Sheet& sheet, const EvaluationColors& colors,
                const std::uint8_t& colorMode);

// Draws the plot, then waits for 116 or 27 (left in lastKey); Ctrl-D prints,
// "r" writes the lab report beside the table at tablePath.
void XyPlot(const sheet::Sheet& sheet, const EvaluationColors& colors,
            const std::uint8_t& colorMode, std::uint8_t& lastKey,
            const std::string& tablePath = {});

}  // namespace evaluation
