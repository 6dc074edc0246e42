#include "evaluation/xy_plot.h"

namespace evaluation {

// Placeholder until the xy plot lands.
void XyPlot(const sheet::Sheet&, const EvaluationColors&, const std::uint8_t&,
            std::uint8_t& lastKey) {
    lastKey = 27;
}

}  // namespace evaluation
