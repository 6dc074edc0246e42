/*
 * Draws two curves with different scales over one time axis: Q10 on a linear scale at the left,
 * the activation energy on a logarithmic one at the right. DrawQ10Panel first lays down the frame,
 * then derives each scale from the largest value of its curve and passes it to both the labels and
 * the curve, so that the two agree. The energy curve comes last and covers the Q10 curve where
 * they cross.
 */
#include "evaluation/q10_panel.h"

#include <cmath>
#include <string>

#include "evaluation/fermentation_course.h"
#include "evaluation/number_text.h"
#include "platform/graphics.h"

namespace evaluation {

namespace {

constexpr int kBaseline = 440;
constexpr int kTop = 360;
constexpr int kLeft = 60;
constexpr int kRight = 585;
// Ten ticks of 8 pixels fill the 80 pixels between kBaseline and kTop. The labels are 8 pixels
// high as well, so they stack without overlapping.
constexpr int kTickPixels = 8;
constexpr int kQ10Color = 12;
constexpr int kEnergyColor = 3;
constexpr int kReferenceColor = 14;
constexpr double kReferenceEnergy = 58.0;  // kJ

void DrawFrameAndCaptions(const EvaluationColors& colors) {
    platform::SetColor(colors.AxisColor);
    platform::SetLineStyle(platform::SolidLn, 0, platform::ThickWidth);
    platform::Line(kLeft, kBaseline, kRight, kBaseline);
    platform::Line(kLeft, kBaseline, kLeft, kTop);
    platform::Line(kRight, kBaseline, kRight, kTop);
    platform::SetLineStyle(platform::SolidLn, 0, platform::NormWidth);
    // Uses the current colour and line style, so it has to follow the return to normal width.
    DrawTimeAxis(kBaseline, 448, 456);

    platform::OutTextXY(55, 348, "Q");
    platform::OutTextXY(63, 352, "10");
    platform::OutTextXY(578, 348, "E");
    platform::OutTextXY(586, 352, "A");
    platform::OutTextXY(596, 348, "[kJ]");

    // These are the ticks of the linear Q10 scale only; the right axis gets its own in
    // DrawEnergyScale, where the spacing depends on the energy top.
    for (int i = 1; i <= 10; ++i) {
        platform::Line(kLeft, kBaseline - kTickPixels * i, kLeft - 5, kBaseline - kTickPixels * i);
    }
}

void DrawQ10Labels(double step, const EvaluationColors& colors) {
    platform::SetColor(colors.AxisColor);
    for (int i = 1; i <= 10; ++i) {
        const std::string text = ScaleLabel(step, i);
        platform::OutTextXY(50 - 8 * static_cast<int>(text.size()), kBaseline - 3 - kTickPixels * i,
                            text);
    }
}

// Where both increases are positive the curve goes to the interval's Q10;
// where only the 35 °C reading after it exists it drops to the baseline;
// otherwise it later joins across the interval.
void DrawQ10Curve(const CourseData& data, double step) {
    platform::SetColor(kQ10Color);
    platform::MoveTo(kLeft, kBaseline);
    for (int r = kFirstRow; r <= kLastRow - 1; ++r) {
        const int x = TimeX(r + 1);
        const double d25 = Increase(data.V25, r);
        const double d35 = Increase(data.V35, r);
        // Testing d25 > 0 also keeps the division below from a zero divisor. Increases of 2 and 4
        // give a Q10 of 2, which at step 0.5 lies at 440 - 2 * 8 / 0.5 = 408.
        if (d25 > 0.0 && d35 > 0.0) {
            int y = kBaseline;
            if (PixelFromValue(kBaseline - (d35 / d25) * kTickPixels / step, y)) {
                platform::LineTo(x, y);
            }
        } else if (data.V35[static_cast<std::size_t>(r + 1)] != 0.0) {
            platform::LineTo(x, kBaseline);
        }
    }
}

void DrawEnergyScale(double energyTop, int pixelsPerDecade, const EvaluationColors& colors) {
    platform::SetColor(colors.AxisColor);
    for (int i = 1; i <= 10; ++i) {
        // The ticks are equal steps in energy, not in pixels, so they crowd together towards the
        // top: for a top of 100 they stand at 10, 20 and so on to 100.
        const int y = EnergyY(i * energyTop / 10.0, pixelsPerDecade);
        platform::Line(kRight, y, kRight + 5, y);
    }
    // Only the top and a tenth of it are labelled, which are exactly one decade apart. The field
    // width of 3 makes 100 and 10 start at the same x, 596.
    for (const double value : {energyTop, energyTop / 10.0}) {
        const std::string text = FixedText(value, 3, 0);
        platform::OutTextXY(620 - 8 * static_cast<int>(text.size()),
                            EnergyY(value, pixelsPerDecade) - 3, text);
    }
    // On a scale that ends at or below 58 the line would lie on or above the upper end, so it is
    // left out. At 40 pixels per decade it lies at 440 - 71 = 369.
    if (energyTop > kReferenceEnergy) {
        const int y58 =
            kBaseline -
            static_cast<int>(std::lround(LogBase(10.0, kReferenceEnergy) * pixelsPerDecade));
        platform::SetColor(kReferenceColor);
        platform::SetLineStyle(platform::DottedLn, 0, platform::NormWidth);
        platform::Line(kLeft, y58, kRight, y58);
        // The energy curve is drawn next in the current style and would come out dotted without
        // this.
        platform::SetLineStyle(platform::SolidLn, 0, platform::NormWidth);
    }
}

// Intervals without an energy are joined across, except the first two, which
// hold the curve on the baseline at its start.
void DrawEnergyCurve(const EnergyList& energies, int pixelsPerDecade) {
    platform::SetColor(kEnergyColor);
    platform::MoveTo(kLeft, kBaseline);
    // Point k lies at x 60 + 25 * k, so k = 21 ends on the right axis at 585; the list must have
    // an entry at index 21.
    for (int k = 1; k <= 21; ++k) {
        const int x = kLeft + 25 * k;
        const double energy = energies[static_cast<std::size_t>(k)];
        if (energy != 0.0) {
            platform::LineTo(x, EnergyY(energy, pixelsPerDecade));
        } else if (k <= 2) {
            platform::LineTo(x, kBaseline);
        }
    }
}

}  // namespace

int EnergyY(double value, int pixelsPerDecade) {
    int offset = 0;
    // Written as !(value > 0.0) so that a value that is no number is caught together with zero and
    // negative ones, which have no logarithm; all of them land on the baseline.
    if (!(value > 0.0) || !PixelFromValue(LogBase(10.0, value) * pixelsPerDecade, offset)) {
        return kBaseline;
    }
    int y = kBaseline;
    // Both parts are within 16 bits, so the difference cannot overflow an int.
    if (!PixelFromValue(static_cast<double>(kBaseline) - offset, y)) {
        return kBaseline;
    }
    return y;
}

void DrawQ10Panel(const CourseData& data, const EvaluationColors& colors) {
    DrawFrameAndCaptions(colors);

    const double q10Step = Q10Step(Q10Max(data));
    DrawQ10Labels(q10Step, colors);
    DrawQ10Curve(data, q10Step);

    const EnergyList energies = ActivationEnergies(data);
    const double energyTop = EnergyTop(EnergyMax(energies));
    // Depends on energyTop and is shared by scale and curve; both must get the same number, or the
    // curve could not be read against the ticks.
    const int pixelsPerDecade = PixelsPerDecade(energyTop);
    DrawEnergyScale(energyTop, pixelsPerDecade, colors);
    DrawEnergyCurve(energies, pixelsPerDecade);
}

}  // namespace evaluation
