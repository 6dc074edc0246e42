#include "evaluation/number_text.h"

#include <cmath>
#include <cstdio>

namespace evaluation {

std::string FixedText(double value, int width, int decimals) {
    if (!std::isfinite(value)) {
        value = 0.0;
    }
    // Halves round away from zero (2.5 shows as 3), as the screens always
    // did; printf alone would round them to even.
    const double scale = std::pow(10.0, decimals);
    const double scaled = std::round(value * scale);
    if (std::fabs(scaled) < 1e15) {
        value = scaled / scale;
    }
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
    return buffer;
}

std::string TwoDigitText(int n) {
    std::string text = std::to_string(n);
    if (text.size() == 1) {
        text.insert(text.begin(), '0');
    }
    return text;
}

double LogBase(double base, double x) {
    return std::log(x) / std::log(base);
}

}  // namespace evaluation
