// The four colour roles of the evaluation screen, fixed once when it opens.
#pragma once

#include <cstdint>

#include "platform/palette.h"

namespace evaluation {

struct EvaluationColors {
    int AxisColor = platform::color::kYellow;
    int BackgroundColor = platform::color::kBlue;
    int LegendColor = platform::color::kLightRed;
    int FrameColor = platform::color::kWhite;
};

[[nodiscard]] constexpr EvaluationColors ColorsFor(std::uint8_t colorMode) {
    using namespace platform::color;
    if (colorMode != 0) {
        return {kYellow, kBlue, kLightRed, kWhite};
    }
    return {kBlue, kWhite, kBlue, kBlue};
}

}  // namespace evaluation
