/*
 * Places a frame in a window at the largest scale that fits, and maps window points back to frame
 * pixels. FitPicture settles the size first and then centres it. FramePixelAt inverts that
 * placement from the stored offset and size, so it needs the frame size the fit was made with.
 */
#include "platform/picture_fit.h"

#include <algorithm>
#include <cmath>

namespace platform {

PictureFit FitPicture(int windowWidth, int windowHeight, int frameWidth, int frameHeight) {
    PictureFit fit;
    const double factor = std::min(static_cast<double>(windowWidth) / frameWidth,
                                   static_cast<double>(windowHeight) / frameHeight);
    const int whole = static_cast<int>(factor);
    // A fraction that would gain less than two pixels is not worth the filter.
    constexpr double kPixelsWorthFiltering = 2.0;
    // For 320 x 200 in 1283 x 803 the factor is 4.009 and the gain 1.875, so 1280 x 800 is kept;
    // 1000 x 800 gives 3.125, hence 1000 x 625 with upFactor 4.
    const double gained = (factor - whole) * std::min(frameWidth, frameHeight);
    if (whole >= 1 && gained < kPixelsWorthFiltering) {
        // The whole factor fills the window one way, or nearly: drawn as it is.
        fit.width = frameWidth * whole;
        fit.height = frameHeight * whole;
        fit.upFactor = whole;
    } else {
        // The lower bound of 1 also keeps FramePixelAt from dividing by zero.
        fit.width = std::clamp(static_cast<int>(std::lround(frameWidth * factor)), 1, windowWidth);
        fit.height =
            std::clamp(static_cast<int>(std::lround(frameHeight * factor)), 1, windowHeight);
        fit.upFactor = std::max(1, static_cast<int>(std::ceil(factor)));
        fit.exact = false;
    }
    fit.x = (windowWidth - fit.width) / 2;
    fit.y = (windowHeight - fit.height) / 2;
    return fit;
}

bool FramePixelAt(const PictureFit& fit, int frameWidth, int frameHeight, int wx, int wy,
                  bool clamp, int& x, int& y) {
    const bool inside =
        wx >= fit.x && wx < fit.x + fit.width && wy >= fit.y && wy < fit.y + fit.height;
    if (!inside && !clamp) {
        return false;
    }
    // Multiplied in 64 bits before dividing, to keep precision without overflow.
    const long long px = static_cast<long long>(wx - fit.x) * frameWidth / fit.width;
    const long long py = static_cast<long long>(wy - fit.y) * frameHeight / fit.height;
    x = static_cast<int>(std::clamp<long long>(px, 0, frameWidth - 1));
    y = static_cast<int>(std::clamp<long long>(py, 0, frameHeight - 1));
    return true;
}

}  // namespace platform
