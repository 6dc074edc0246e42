// Where the picture stands in a window of any size: scaled by the largest
// factor that fits, whole or not, centred with black bars. A whole factor
// that fits exactly is drawn as it is; any other is drawn sharp by scaling up
// by the next whole factor (nearest neighbour) and then down to the fitting
// size with a linear filter. Pure arithmetic, apart from any window.
#pragma once

namespace platform {

struct PictureFit {
    int x = 0, y = 0;  // the picture's top left in the window
    int width = 0, height = 0;
    int upFactor = 1;   // the whole factor the picture is first scaled up by
    bool exact = true;  // the whole factor is the fitting size: no filtering
};

// The fit of a frame of frameWidth x frameHeight pixels in a window of
// windowWidth x windowHeight (each at least 1).
[[nodiscard]] PictureFit FitPicture(int windowWidth, int windowHeight, int frameWidth,
                                    int frameHeight);

// The frame pixel under window point (wx, wy); false outside the picture.
// With clamp, a point outside counts as the nearest pixel on its edge.
[[nodiscard]] bool FramePixelAt(const PictureFit& fit, int frameWidth, int frameHeight, int wx,
                                int wy, bool clamp, int& x, int& y);

}  // namespace platform
