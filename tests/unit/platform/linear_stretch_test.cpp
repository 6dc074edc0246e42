// The window's linear filter: filled in any parts the picture is the one
// filled whole, a blend of the nearest source pixels by one mapping of the
// whole source onto the whole target; a change of the source reaches no
// target pixel outside the rectangle named for it.
#include "platform/linear_stretch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace platform {
namespace {

// Pixels with a few unused ones at the end of each row, to show that the
// strides are kept.
constexpr int kPadding = 3;
constexpr std::uint32_t kUntouched = 0xDEADBEEF;

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    Image(int w, int h, std::uint32_t fill)
        : width(w), height(h), pixels(static_cast<size_t>((w + kPadding) * h), fill) {}
    int Stride() const { return width + kPadding; }
    std::uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y * Stride() + x)]; }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * Stride() + x)]; }
    SourcePixels Source() const { return {pixels.data(), width, height, Stride()}; }
    TargetPixels Target() { return {pixels.data(), width, height, Stride()}; }
};

// What the window filters: 640 x 400 text up by 2 into 1366 x 768, 640 x 480
// graphics up by 3 into 1920 x 1080 (each source pixel repeated, as the
// window scales the frame up), 640 x 480 into half of it, and the other way,
// a small picture blown up.
struct SizePair {
    int sourceWidth, sourceHeight, targetWidth, targetHeight;
    int repeat;  // each random pixel repeated this often across and down
};
const SizePair kSizePairs[] = {
    {1280, 800, 1229, 768, 2},
    {1920, 1440, 1440, 1080, 3},
    {640, 480, 320, 240, 1},
    {97, 61, 250, 180, 1},
};

std::string Name(const SizePair& pair) {
    return std::to_string(pair.sourceWidth) + "x" + std::to_string(pair.sourceHeight) + " to " +
           std::to_string(pair.targetWidth) + "x" + std::to_string(pair.targetHeight);
}

Image RandomImage(const SizePair& pair, std::mt19937& random) {
    Image image(pair.sourceWidth, pair.sourceHeight, kUntouched);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            image.At(x, y) = x % pair.repeat != 0   ? image.At(x - 1, y)
                             : y % pair.repeat != 0 ? image.At(x, y - 1)
                                                    : static_cast<std::uint32_t>(random());
        }
    }
    return image;
}

Image FilteredWhole(const Image& source, int width, int height) {
    Image target(width, height, kUntouched);
    StretchLinear(source.Source(), target.Target(), {0, 0, width, height});
    return target;
}

// The target cut into random bands, each band into random pieces.
std::vector<FrameRect> RandomPieces(int width, int height, std::mt19937& random) {
    std::vector<FrameRect> pieces;
    for (int y = 0; y < height;) {
        const int h = std::min(height - y, 1 + static_cast<int>(random() % 90));
        for (int x = 0; x < width;) {
            const int w = std::min(width - x, 1 + static_cast<int>(random() % 120));
            pieces.push_back({x, y, w, h});
            x += w;
        }
        y += h;
    }
    std::shuffle(pieces.begin(), pieces.end(), random);
    return pieces;
}

TEST(LinearStretchTest, FilledInRandomPiecesIsFilledWhole) {
    std::mt19937 random(19);
    for (const SizePair& pair : kSizePairs) {
        SCOPED_TRACE(Name(pair));
        const Image source = RandomImage(pair, random);
        const Image whole = FilteredWhole(source, pair.targetWidth, pair.targetHeight);
        Image pieced(pair.targetWidth, pair.targetHeight, kUntouched);
        for (const FrameRect& piece : RandomPieces(pair.targetWidth, pair.targetHeight, random)) {
            StretchLinear(source.Source(), pieced.Target(), piece);
        }
        // The padding as well: neither fills a pixel outside the target.
        EXPECT_TRUE(pieced.pixels == whole.pixels);
        for (int y = 0; y < whole.height; ++y) {
            ASSERT_EQ(whole.At(whole.width, y), kUntouched) << "row " << y;
        }
    }
}

TEST(LinearStretchTest, OneColourStaysThatColour) {
    for (const std::uint32_t colour :
         {0x00000000U, 0xFFFFFFFFU, 0x00FFFFFFU, 0x80FF0017U, 0x00555555U, 0x00AA00AAU}) {
        for (const SizePair& pair : kSizePairs) {
            SCOPED_TRACE(Name(pair) + " of " + std::to_string(colour));
            Image source(pair.sourceWidth, pair.sourceHeight, colour);
            const Image target = FilteredWhole(source, pair.targetWidth, pair.targetHeight);
            int others = 0;
            for (int y = 0; y < target.height; ++y) {
                for (int x = 0; x < target.width; ++x) {
                    others += target.At(x, y) != colour ? 1 : 0;
                }
            }
            EXPECT_EQ(others, 0);
        }
    }
}

// Each byte within two of a blend in real numbers (the filter takes the
// position in 256ths of a pixel and rounds twice): source position
// (d + 1/2) * source / target - 1/2, held to the edge pixels.
TEST(LinearStretchTest, EachPixelBlendsItsNearestSourcePixels) {
    std::mt19937 random(7);
    for (const SizePair& pair : kSizePairs) {
        SCOPED_TRACE(Name(pair));
        const Image source = RandomImage(pair, random);
        const Image target = FilteredWhole(source, pair.targetWidth, pair.targetHeight);
        const auto tap = [](int d, int sourceSize, int targetSize, int& first, int& second,
                            double& weight) {
            const double s = std::clamp((d + 0.5) * sourceSize / targetSize - 0.5, 0.0,
                                        static_cast<double>(sourceSize - 1));
            first = static_cast<int>(s);
            second = std::min(first + 1, sourceSize - 1);
            weight = s - first;
        };
        int worst = 0;
        for (int y = 0; y < target.height; y += 7) {
            int y0 = 0, y1 = 0;
            double wy = 0;
            tap(y, source.height, target.height, y0, y1, wy);
            for (int x = 0; x < target.width; x += 5) {
                int x0 = 0, x1 = 0;
                double wx = 0;
                tap(x, source.width, target.width, x0, x1, wx);
                for (int shift = 0; shift < 32; shift += 8) {
                    const auto byte = [&](int sx, int sy) {
                        return static_cast<double>((source.At(sx, sy) >> shift) & 0xFF);
                    };
                    const double above = byte(x0, y0) * (1 - wx) + byte(x1, y0) * wx;
                    const double below = byte(x0, y1) * (1 - wx) + byte(x1, y1) * wx;
                    const double want = above * (1 - wy) + below * wy;
                    const int got = static_cast<int>((target.At(x, y) >> shift) & 0xFF);
                    worst = std::max(worst, static_cast<int>(std::lround(std::abs(got - want))));
                }
            }
        }
        EXPECT_LE(worst, 2);
    }
}

// A changed source rectangle: every target pixel that differs lies in its
// stretched rectangle, and that is no more than a few pixels larger than
// the pixels that differ.
TEST(LinearStretchTest, AChangeReachesOnlyItsStretchedRectangle) {
    std::mt19937 random(3);
    for (const SizePair& pair : kSizePairs) {
        const Image before = RandomImage(pair, random);
        const Image filteredBefore = FilteredWhole(before, pair.targetWidth, pair.targetHeight);
        const std::vector<FrameRect> changes = {
            {0, 0, 1, 1},
            {pair.sourceWidth - 1, pair.sourceHeight - 1, 1, 1},
            {0, pair.sourceHeight / 2, pair.sourceWidth, 2},
            {pair.sourceWidth / 3, pair.sourceHeight / 5, 16, 16},
            {pair.sourceWidth / 2 + 1, pair.sourceHeight / 2 + 3, 3, 5},
            {pair.sourceWidth - 8, 0, 8, pair.sourceHeight},
        };
        for (const FrameRect& change : changes) {
            SCOPED_TRACE(Name(pair) + ", changed " + std::to_string(change.x) + "," +
                         std::to_string(change.y) + " " + std::to_string(change.w) + "x" +
                         std::to_string(change.h));
            Image after = before;
            for (int y = change.y; y < change.y + change.h; ++y) {
                for (int x = change.x; x < change.x + change.w; ++x) {
                    after.At(x, y) = ~before.At(x, y);
                }
            }
            const Image filteredAfter = FilteredWhole(after, pair.targetWidth, pair.targetHeight);
            const FrameRect reach = StretchedRect(pair.sourceWidth, pair.sourceHeight,
                                                  pair.targetWidth, pair.targetHeight, change);
            ASSERT_GE(reach.x, 0);
            ASSERT_GE(reach.y, 0);
            ASSERT_LE(reach.x + reach.w, pair.targetWidth);
            ASSERT_LE(reach.y + reach.h, pair.targetHeight);
            int left = pair.targetWidth, top = pair.targetHeight, right = 0, bottom = 0;
            int outside = 0;
            for (int y = 0; y < pair.targetHeight; ++y) {
                for (int x = 0; x < pair.targetWidth; ++x) {
                    if (filteredAfter.At(x, y) == filteredBefore.At(x, y)) {
                        continue;
                    }
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x + 1);
                    bottom = std::max(bottom, y + 1);
                    const bool inside = x >= reach.x && x < reach.x + reach.w && y >= reach.y &&
                                        y < reach.y + reach.h;
                    outside += inside ? 0 : 1;
                }
            }
            EXPECT_EQ(outside, 0);
            ASSERT_LT(left, right) << "the change changed nothing";
            constexpr int kSlack = 3;
            EXPECT_LE(left - reach.x, kSlack);
            EXPECT_LE(top - reach.y, kSlack);
            EXPECT_LE(reach.x + reach.w - right, kSlack);
            EXPECT_LE(reach.y + reach.h - bottom, kSlack);
        }
    }
}

}  // namespace
}  // namespace platform
