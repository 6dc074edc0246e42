// Helpers for end-to-end tests: run the real program on a key script in a
// temporary folder and read what it left behind.
#pragma once
