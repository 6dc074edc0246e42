# The fermentation course as gnuplot draws it: the same three panels from the
# same 21 rows, 640 x 480 with pngcairo. Called as
#   gnuplot -c course.gp fermentation.dat course.png
set terminal pngcairo size 640,480 font ",8"
set output ARG2
set encoding utf8
set multiplot layout 3,1 title "Zeitlicher Ablauf der Hefegärung"
set xrange [0:60]
set xtics 3
set key top left
set grid

# Volume per reading.
set ylabel "Volumen"
plot ARG1 using 1:2 with lines lc "red" title "25°C", \
     ''   using 1:3 with lines lc "dark-cyan" dt 2 title "35°C"

# Rate per minute of each 3-minute interval; the first row has no interval.
set ylabel "Geschwindigkeit"
plot ARG1 using 1:(r = ($0 == 0 ? 0 : ($2 - p25) / 3), p25 = $2, r) \
          with lines lc "red" title "25°C", \
     ''   using 1:(r = ($0 == 0 ? 0 : ($3 - p35) / 3), p35 = $3, r) \
          with lines lc "dark-cyan" dt 2 title "35°C"

# Q10 of each interval (35 °C increase over 25 °C increase) at the left and the
# activation energy in kJ on a logarithmic axis at the right, 58 kJ dotted.
set ylabel "Q10"
set y2label "E [kJ]"
set ytics nomirror
set y2tics
set logscale y2
set y2range [1:100]
set yrange [0:*]
plot ARG1 using 1:(q = ($0 == 0 ? NaN : ($3 - q35) / ($2 - q25)), q25 = $2, q35 = $3, q) \
          axes x1y1 with lines lc "red" title "Q10", \
     ''   using 1:(q = ($0 == 0 ? NaN : ($3 - e35) / ($2 - e25)), e25 = $2, e35 = $3, \
                   q > 1 ? 175.491 * log10(q) : NaN) \
          axes x1y2 with lines lc "dark-cyan" title "E", \
     58 axes x1y2 with lines lc "orange" dt 3 notitle
unset multiplot
