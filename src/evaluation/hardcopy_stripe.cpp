#include "evaluation/hardcopy_stripe.h"

namespace evaluation {

std::string BitImageHeader(int columns) {
    std::string header = "\x1B\x4C";
    header += static_cast<char>(columns % 256);
    header += static_cast<char>(columns / 256);
    return header;
}

}  // namespace evaluation
