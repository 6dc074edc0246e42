// The PC speaker and the millisecond delay.
#pragma once

namespace platform {

void Sound(int hz);  // a continuous tone; values up to 18 are ignored
void NoSound();
void Delay(int ms);

}  // namespace platform
