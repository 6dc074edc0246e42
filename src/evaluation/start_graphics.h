// Starting the graphics screen: the display driver and the four stroked fonts
// are registered from memory, so that no driver or font file is ever read,
// then the 640 x 480, 16-colour mode is entered.
#pragma once

namespace evaluation {

// Either the graphics mode runs when this returns, or the program has ended:
// "Graphikfehler" on the text screen and on standard error, exit code 1.
void StartGraphics();

}  // namespace evaluation
