// The four colour roles of the evaluation screen, fixed once when it opens.
#pragma once

#include <cstdint>

namespace evaluation {

struct EvaluationColors {
    int AxisColor = 14;
    int BackgroundColor = 1;
    int LegendColor = 12;
    int FrameColor = 15;
};

[[nodiscard]] constexpr EvaluationColors ColorsFor(std::uint8_t colorMode) {
    if (colorMode != 0) {
        return {14, 1, 12, 15};
    }
    return {1, 15, 1, 1};
}

}  // namespace evaluation
