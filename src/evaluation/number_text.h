// Number texts on screen: fixed-point with d decimals, right-justified with
// leading blanks in a field of width w, wider when the number does not fit.
#pragma once

#include <string>

namespace evaluation {

[[nodiscard]] std::string FixedText(double value, int width, int decimals);
// The decimal text of n with a "0" in front when it has a single digit.
[[nodiscard]] std::string TwoDigitText(int n);
// Ln(x) / Ln(base), for positive base and x.
[[nodiscard]] double LogBase(double base, double x);

}  // namespace evaluation
