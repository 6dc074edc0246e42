#include "evaluation/cursor_readout.h"

namespace evaluation {

// Placeholders until the read-out lands.
void RunCursorLoop(const EvaluationColors&, const std::uint8_t&, double, double,
                   std::uint8_t& lastKey) {
    lastKey = 27;
}
void CursorReadout(int, double, double, const EvaluationColors&, const std::uint8_t&) {}

}  // namespace evaluation
