// The texts the cursor read-out of the fermentation course shows, read back
// from a graphics screen with the glyph reader: the info-box fields (colour
// 14) and the value boxes (colour 1 on the series colour).
//
//   info box fields, right ends         boxes, right ends
//   time   574, y 38                    25 °C / 35 °C volume  622, y 161 / 146
//   volume 558 / 622, y 65              25 °C / 35 °C rate    622, y 312 / 297
//   rate   558 / 622, y 75              Q10 55, y 442;  E 621, y 442
//   Q10 598, y 100;  E 598, y 115
#pragma once

#include <ostream>
#include <string>

#include "glyph_reader.h"

namespace e2e {

struct ReadoutTexts {
    std::string time, vol25, vol35, rate25, rate35, q10, energy;
    std::string boxVol25, boxVol35, boxRate25, boxRate35, boxQ10, boxEnergy;
    bool operator==(const ReadoutTexts&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ReadoutTexts& t) {
    return out << "[Zeit " << t.time << " | Vol " << t.vol25 << " " << t.vol35 << " | V "
               << t.rate25 << " " << t.rate35 << " | Q10 " << t.q10 << " | E " << t.energy
               << " | boxes " << t.boxVol25 << " " << t.boxVol35 << " " << t.boxRate25 << " "
               << t.boxRate35 << " " << t.boxQ10 << " " << t.boxEnergy << "]";
}

// q10EnergyBoxColor: the text colour of the Q10 and E boxes (1 after a
// read-out; the background colour while they show their starting texts).
template <typename PixelAt>
ReadoutTexts ReadReadout(const PixelAt& pixelAt, int q10EnergyBoxColor = 1) {
    constexpr int kField = 14;
    constexpr int kBox = 1;
    ReadoutTexts t;
    t.time = ReadRightAligned(pixelAt, 574, 38, 5, kField);
    t.vol25 = ReadRightAligned(pixelAt, 558, 65, 6, kField);
    t.vol35 = ReadRightAligned(pixelAt, 622, 65, 6, kField);
    t.rate25 = ReadRightAligned(pixelAt, 558, 75, 6, kField);
    t.rate35 = ReadRightAligned(pixelAt, 622, 75, 6, kField);
    t.q10 = ReadRightAligned(pixelAt, 598, 100, 8, kField);
    t.energy = ReadRightAligned(pixelAt, 598, 115, 8, kField);
    t.boxVol25 = ReadRightAligned(pixelAt, 622, 161, 4, kBox);
    t.boxVol35 = ReadRightAligned(pixelAt, 622, 146, 4, kBox);
    t.boxRate25 = ReadRightAligned(pixelAt, 622, 312, 4, kBox);
    t.boxRate35 = ReadRightAligned(pixelAt, 622, 297, 4, kBox);
    t.boxQ10 = ReadRightAligned(pixelAt, 55, 442, 4, q10EnergyBoxColor);
    t.boxEnergy = ReadRightAligned(pixelAt, 621, 442, 4, q10EnergyBoxColor);
    return t;
}

}  // namespace e2e
