// Readings of fermentation practicals that several end-to-end tests put into
// a sheet: gas volumes in ml at 25 and 35 °C for the minutes 0, 3, ... 60, as
// the user types them.
#pragma once

#include <string>
#include <vector>

namespace e2e {

// The readings of one practical, the sheet that the printout and the editor
// tests show.
inline const std::vector<std::string> kVol25 = {
    "0",    "0.5",  "1.2",  "2.0",  "3.1",  "4.4",  "5.8",  "7.3",  "9.0",  "10.8", "12.5",
    "14.4", "16.2", "18.1", "20.0", "21.9", "23.8", "25.6", "27.5", "29.3", "31.0"};
inline const std::vector<std::string> kVol35 = {
    "0",    "1.1",  "2.6",  "4.5",  "6.8",  "9.4",  "12.3", "15.4", "18.7", "22.1", "25.6",
    "29.2", "32.8", "36.5", "40.1", "43.8", "47.4", "51.0", "54.5", "58.0", "61.4"};

// A realistic fermentation: 35 °C produces about twice as fast. Volume scale
// 15 per tick (top 150), rate scale 1 per tick (top 10).
inline const std::vector<std::string> kRealistic25 = {
    "0",  "1.5",  "3.5", "6",    "8.5", "11.5", "14.5", "18",   "21.5", "25",  "28.5",
    "32", "35.5", "39",  "42.5", "46",  "49.5", "53",   "56.5", "60",   "63.5"};
inline const std::vector<std::string> kRealistic35 = {"0",  "3",  "7",  "12",  "17",  "23",  "29",
                                                      "36", "43", "50", "57",  "64",  "71",  "78",
                                                      "85", "92", "99", "106", "113", "120", "127"};

}  // namespace e2e
