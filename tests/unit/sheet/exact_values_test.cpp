// The exact numbers of the fermentation course, checked against values worked
// out by hand from small tables of readings.
#include "sheet/exact_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kTolerance = 1e-9;

sheet::Sheet Course(const std::vector<std::string>& v25, const std::vector<std::string>& v35) {
    sheet::Sheet s;
    sheet::InitSheet(s, sheet::SheetKind::Fermentation);
    for (std::size_t i = 0; i < v25.size(); ++i) {
        sheet::SetCell(s, 2, 3 + static_cast<int>(i), v25[i]);
    }
    for (std::size_t i = 0; i < v35.size(); ++i) {
        sheet::SetCell(s, 3, 3 + static_cast<int>(i), v35[i]);
    }
    return s;
}

// E by the formula, from a Q10 worked out by hand.
double Energy(double q10) {
    return 175.491 * std::log(q10) / std::log(10.0);
}

struct AtCase {
    const char* what;
    std::vector<std::string> v25, v35;
    double minutes;
    double volume25, volume35, rate25, rate35, q10;
};

TEST(ExactValuesAt, FollowTheLinesTheCourseDraws) {
    const std::vector<std::string> v25 = {"0", "3", "6"};
    const std::vector<std::string> v35 = {"0", "6", "15"};
    const std::vector<AtCase> cases = {
        {"the start", v25, v35, 0.0, 0, 0, 0, 0, 0},
        // Rates rise from 0 at 0 minutes to the first interval's rate at 3.
        {"inside the first interval", v25, v35, 1.5, 1.5, 3, 0.5, 1.0, 2.0},
        {"a reading time: the interval ending there", v25, v35, 3.0, 3, 6, 1, 2, 2.0},
        {"between two interval ends", v25, v35, 4.5, 4.5, 10.5, 1, 2.5, 2.5},
        {"the last reading", v25, v35, 6.0, 6, 15, 1, 3, 3.0},
        {"past the last reading nothing is drawn", v25, v35, 7.5, 0, 0, 0, 0, 0},
        // 6 minutes is empty at 25 °C: the volume joins 3 to 9 minutes; the
        // interval ending on the gap is left out, the next one rises from 0.
        {"a gap", {"0", "3", "", "9"}, {"0", "3", "6", "9"}, 6.0, 6, 6, 2, 1, 0.5},
        // The falling interval is left out, so the rate line ends at 3 minutes.
        {"a falling volume", {"0", "6", "3"}, {"0", "6", "9"}, 4.5, 4.5, 7.5, 0, 1.5, 0},
        // The interval after a gap counts its rate from 0, as the course draws it.
        {"a start above 0 and a gap",
         {"10", "", "16"},
         {"4", "", "10"},
         3.0,
         13,
         7,
         16.0 / 6,
         10.0 / 6,
         10.0 / 16},
        // A text that is no number reads 0, so it is left out like a gap.
        {"a text that is no number", {"0", "abc", "6"}, {"0", "3", "6"}, 3.0, 3, 3, 1, 1, 1.0},
        {"the end of the axis", {"0", "3"}, {"0", "3"}, 63.0, 0, 0, 0, 0, 0},
    };
    for (const AtCase& c : cases) {
        SCOPED_TRACE(c.what);
        const sheet::CourseValues values = sheet::ExactValuesAt(Course(c.v25, c.v35), c.minutes);
        EXPECT_NEAR(values.volume25, c.volume25, kTolerance);
        EXPECT_NEAR(values.volume35, c.volume35, kTolerance);
        EXPECT_NEAR(values.rate25, c.rate25, kTolerance);
        EXPECT_NEAR(values.rate35, c.rate35, kTolerance);
        EXPECT_NEAR(values.q10, c.q10, kTolerance);
        EXPECT_NEAR(values.energy, c.q10 > 0 ? Energy(c.q10) : 0.0, kTolerance);
    }
}

TEST(ExactValuesAt, EnergyIsNegativeBelowAQ10OfOne) {
    const sheet::CourseValues values = sheet::ExactValuesAt(Course({"0", "6"}, {"0", "3"}), 3.0);
    EXPECT_NEAR(values.q10, 0.5, kTolerance);
    EXPECT_NEAR(values.energy, -Energy(2.0), kTolerance);
}

TEST(IntervalResults, EachIntervalFromItsOwnReadings) {
    const std::array<sheet::IntervalResult, 20> results = sheet::IntervalResults(
        Course({"0", "3", "6", "", "12", "9"}, {"0", "6", "6", "9", "15", "21"}));
    EXPECT_EQ(results[0].endMinutes, 3);
    EXPECT_EQ(results[19].endMinutes, 60);

    ASSERT_TRUE(results[0].rate25 && results[0].rate35 && results[0].q10 && results[0].energy);
    EXPECT_NEAR(*results[0].volume25, 3, kTolerance);
    EXPECT_NEAR(*results[0].volume35, 6, kTolerance);
    EXPECT_NEAR(*results[0].rate25, 1, kTolerance);
    EXPECT_NEAR(*results[0].rate35, 2, kTolerance);
    EXPECT_NEAR(*results[0].q10, 2, kTolerance);
    EXPECT_NEAR(*results[0].energy, Energy(2), kTolerance);

    // No increase at 35 °C: a rate of 0, so no Q10.
    ASSERT_TRUE(results[1].rate35);
    EXPECT_NEAR(*results[1].rate35, 0, kTolerance);
    EXPECT_FALSE(results[1].q10);
    EXPECT_FALSE(results[1].energy);

    // A missing reading at 9 minutes empties that volume and both rates next to it.
    EXPECT_FALSE(results[2].volume25);
    EXPECT_FALSE(results[2].rate25);
    EXPECT_FALSE(results[3].rate25);
    ASSERT_TRUE(results[3].rate35);
    EXPECT_NEAR(*results[3].rate35, 2, kTolerance);

    // A falling volume gives a negative rate and no Q10.
    ASSERT_TRUE(results[4].rate25);
    EXPECT_NEAR(*results[4].rate25, -1, kTolerance);
    EXPECT_FALSE(results[4].q10);

    // Past the readings everything is empty.
    EXPECT_FALSE(results[5].volume25 || results[5].volume35 || results[5].rate25 ||
                 results[5].rate35 || results[5].q10 || results[5].energy);
}

std::vector<std::string> Lines(const std::string& csv) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = csv.find("\r\n"); end != std::string::npos;
         end = csv.find("\r\n", start)) {
        lines.push_back(csv.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(start, csv.size()) << "every line ends with CR LF";
    return lines;
}

TEST(ResultsCsv, HeaderAndOneLinePerIntervalInBothForms) {
    const sheet::Sheet s = Course({"0", "3", "4", "3"}, {"0", "6", "14", "9.5"});
    struct FormCase {
        sheet::CsvDialect dialect;
        std::string header, first, second, third, last;
    };
    const std::vector<FormCase> cases = {
        {sheet::CsvDialect::Plain,
         "Zeit[min],Vol[25°C] ml,Vol[35°C] ml,V[25°C] ml/min,V[35°C] ml/min,Q10,EA kJ/mol",
         "3,3.00,6.00,1.00,2.00,2.00,52.8281", "6,4.00,14.00,0.3333,2.6667,8.00,158.4842",
         "9,3.00,9.50,-0.3333,-1.50,,", "60,,,,,,"},
        {sheet::CsvDialect::German,
         "Zeit[min];Vol[25°C] ml;Vol[35°C] ml;V[25°C] ml/min;V[35°C] ml/min;Q10;EA kJ/mol",
         "3;3,00;6,00;1,00;2,00;2,00;52,8281", "6;4,00;14,00;0,3333;2,6667;8,00;158,4842",
         "9;3,00;9,50;-0,3333;-1,50;;", "60;;;;;;"},
    };
    for (const FormCase& c : cases) {
        const std::vector<std::string> lines = Lines(sheet::ResultsCsv(s, c.dialect));
        ASSERT_EQ(lines.size(), 21u);
        EXPECT_EQ(lines[0], c.header);
        EXPECT_EQ(lines[1], c.first);
        EXPECT_EQ(lines[2], c.second);
        EXPECT_EQ(lines[3], c.third);
        EXPECT_EQ(lines[20], c.last);
    }
}

}  // namespace
