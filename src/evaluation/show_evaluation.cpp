#include "evaluation/show_evaluation.h"

namespace evaluation {

// Placeholder until the evaluation screen lands.
void ShowEvaluation(const sheet::Sheet&, int, const std::uint8_t&, const std::string&,
                    std::uint8_t& lastKey) {
    lastKey = 27;
}

}  // namespace evaluation
