# The fermentation course as Python with matplotlib draws it: the same three
# panels from the same 21 rows, a 640 x 480 PNG. Called as
#   /usr/bin/python3 course_matplotlib.py fermentation.dat course.png
import math
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def main(data_path, png_path):
    rows = []
    with open(data_path, encoding="utf-8") as data:
        for line in data:
            if line.strip() and not line.startswith("#"):
                rows.append([float(word) for word in line.split()])
    minutes = [row[0] for row in rows]
    v25 = [row[1] for row in rows]
    v35 = [row[2] for row in rows]
    rate25 = [0.0] + [(v25[i] - v25[i - 1]) / 3 for i in range(1, len(rows))]
    rate35 = [0.0] + [(v35[i] - v35[i - 1]) / 3 for i in range(1, len(rows))]
    q10 = [math.nan] + [
        (v35[i] - v35[i - 1]) / (v25[i] - v25[i - 1]) if v25[i] != v25[i - 1] else math.nan
        for i in range(1, len(rows))
    ]
    energy = [175.491 * math.log10(q) if q > 1 else math.nan for q in q10]

    figure, (volume, rate, q10_axis) = plt.subplots(3, 1, figsize=(6.4, 4.8), dpi=100)
    figure.suptitle("Zeitlicher Ablauf der Hefegärung", fontsize=8)
    for axis in (volume, rate, q10_axis):
        axis.set_xlim(0, 60)
        axis.set_xticks(range(0, 61, 3))
        axis.tick_params(labelsize=6)
        axis.grid(True, linestyle=":")
    volume.plot(minutes, v25, color="red", label="25°C")
    volume.plot(minutes, v35, color="darkcyan", linestyle="--", label="35°C")
    volume.set_ylabel("Volumen", fontsize=7)
    volume.legend(fontsize=6, loc="upper left")
    rate.plot(minutes, rate25, color="red", label="25°C")
    rate.plot(minutes, rate35, color="darkcyan", linestyle="--", label="35°C")
    rate.set_ylabel("Geschwindigkeit", fontsize=7)
    rate.legend(fontsize=6, loc="upper left")
    q10_axis.plot(minutes, q10, color="red", label="Q10")
    q10_axis.set_ylabel("Q10", fontsize=7)
    q10_axis.set_ylim(bottom=0)
    energy_axis = q10_axis.twinx()
    energy_axis.set_yscale("log")
    energy_axis.set_ylim(1, 100)
    energy_axis.plot(minutes, energy, color="darkcyan", label="E")
    energy_axis.axhline(58, color="orange", linestyle=":")
    energy_axis.set_ylabel("E [kJ]", fontsize=7)
    energy_axis.tick_params(labelsize=6)
    figure.savefig(png_path, dpi=100)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
