// The third panel of the fermentation course: per 3-minute interval the
// temperature coefficient Q10 (35 °C increase over 25 °C increase) on a linear
// scale at the left, and the activation energy E in kJ derived from it on a
// logarithmic scale at the right, with a dotted reference line at 58 kJ.
#pragma once

#include "evaluation/evaluation_colors.h"
#include "evaluation/scales.h"

namespace evaluation {

// Draws the panel between y 360 and 440 below the rate panel. The Q10 curve is
// colour 12 and the energy curve colour 3 in both colour modes.
void DrawQ10Panel(const CourseData& data, const EvaluationColors& colors);

// The y of an energy (or tick value) on the logarithmic axis: value 1 on the
// baseline 440, pixelsPerDecade per factor 10. Held within the coordinate range.
[[nodiscard]] int EnergyY(double value, int pixelsPerDecade);

}  // namespace evaluation
