// Where the cursor read-out shows its values: a coloured box beside the panel
// and a field over the "0.00" placeholder in the info box, per value.
//
//   info box  x 470 ... 627         boxes right of the panels (x 587 ... 623)
//   Zeit :  [ 0.00]  min            ┌──┐ 35 °C volume  y 144
//         25°C    35°C              ├──┤ 25 °C volume  y 159
//   Vol.  [0.00]  [0.00]            ┌──┐ 35 °C rate    y 295
//   V     [0.00]  [0.00]            ├──┤ 25 °C rate    y 310
//   Q10  :     [0.00]               Q10 box left of the third panel, E box right
//   EA   :     [0.00] kJ
#pragma once

#include <array>

namespace evaluation {

// A solid bar in the series colour with the value in colour 1, ending at
// rightEnd (the x just after the last character).
struct ValueBox {
    int color;
    int x1, y1, x2, y2;
    int width, decimals;
    int rightEnd, textY;
};

// A small viewport over an info-box placeholder: cleared, then the value in
// colour 14 at its top edge, ending at rightEnd (screen x).
struct InfoField {
    int x1, y1, x2, y2;
    int rightEnd;
    int width, decimals;
};

inline constexpr int kBoxTextColor = 1;
inline constexpr int kFieldTextColor = 14;

inline constexpr InfoField kTimeField{530, 38, 588, 48, 574, 4, 2};

// The four series in the order they are read: 25 °C volume, 35 °C volume,
// 25 °C rate, 35 °C rate.
inline constexpr std::array<ValueBox, 4> kSeriesBoxes{{
    {12, 587, 159, 623, 169, 2, 0, 622, 161},
    {3, 587, 144, 623, 154, 2, 0, 622, 146},
    {12, 587, 310, 623, 320, 3, 1, 622, 312},
    {3, 587, 295, 623, 305, 3, 1, 622, 297},
}};
inline constexpr std::array<InfoField, 4> kSeriesFields{{
    {510, 65, 570, 72, 558, 3, 2},
    {570, 65, 625, 72, 622, 3, 2},
    {510, 75, 570, 82, 558, 3, 2},
    {570, 75, 625, 82, 622, 3, 2},
}};

inline constexpr ValueBox kQ10Box{12, 20, 440, 56, 450, 3, 1, 55, 442};
inline constexpr InfoField kQ10Field{530, 100, 625, 110, 598, 3, 2};
inline constexpr ValueBox kEnergyBox{3, 588, 440, 622, 450, 3, 0, 621, 442};
inline constexpr InfoField kEnergyField{530, 115, 600, 125, 598, 3, 2};

// Every field a read-out clears, the time field included.
inline constexpr std::array<InfoField, 7> kAllFields{{
    kTimeField,
    kSeriesFields[0],
    kSeriesFields[1],
    kSeriesFields[2],
    kSeriesFields[3],
    kQ10Field,
    kEnergyField,
}};

}  // namespace evaluation
