#include "evaluation/screen_hardcopy.h"

namespace evaluation {

// Placeholder until the hardcopy lands.
void ScreenHardcopy() {}

}  // namespace evaluation
