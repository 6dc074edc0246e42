#include "platform/linear_stretch.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// A blend's weights in 256ths: fine enough that no step shows, and small
// enough that all four bytes of a pixel blend at once in one 64-bit word.
constexpr int kWeightBits = 8;
constexpr std::uint32_t kWeightOne = 1U << kWeightBits;

// The two source pixels a destination pixel blends, and the second's weight.
struct Tap {
    int first = 0;
    int second = 0;
    std::uint32_t weight = 0;
};

// Destination pixel d stands for source position (d + 1/2) * source / target
// - 1/2, centre on centre, held to the edge pixels' centres.
Tap TapAt(int d, int sourceSize, int targetSize) {
    const long long scaled =
        ((2LL * d + 1) * sourceSize - targetSize) * kWeightOne / (2LL * targetSize);
    const long long position =
        std::clamp<long long>(scaled, 0, static_cast<long long>(sourceSize - 1) * kWeightOne);
    Tap tap;
    tap.first = static_cast<int>(position >> kWeightBits);
    tap.second = std::min(tap.first + 1, sourceSize - 1);
    tap.weight = static_cast<std::uint32_t>(position) & (kWeightOne - 1);
    return tap;
}

// A pixel's four bytes, each in a 16-bit lane of its own, so that one
// multiplication weighs them all and no sum (at most 255 * 256 + 128)
// reaches into the next lane.
using Lanes = std::uint64_t;
constexpr Lanes kLaneBytes = 0x00FF00FF00FF00FFULL;

Lanes Spread(std::uint32_t pixel) {
    return (pixel | (static_cast<Lanes>(pixel) << 24)) & kLaneBytes;
}

std::uint32_t Pack(Lanes lanes) {
    return static_cast<std::uint32_t>(lanes | (lanes >> 24));
}

// a and b blended, b by weight 256ths, byte by byte, rounded.
Lanes Blend(Lanes a, Lanes b, std::uint32_t weight) {
    constexpr Lanes kHalf = 0x0080008000800080ULL;
    return ((a * (kWeightOne - weight) + b * weight + kHalf) >> kWeightBits) & kLaneBytes;
}

// One source row blended across for the target's columns, kept for the
// target rows that read it or a row of the same pixels.
struct BlendedRow {
    int source = -1;
    std::vector<Lanes> lanes;
};

void BlendRow(const std::uint32_t* pixels, const std::vector<Tap>& columns, BlendedRow& row) {
    row.lanes.resize(columns.size());
    for (size_t i = 0; i < columns.size(); ++i) {
        const Tap& column = columns[i];
        row.lanes[i] =
            Blend(Spread(pixels[column.first]), Spread(pixels[column.second]), column.weight);
    }
}

// The targets of [first, first + count) among sourceSize source pixels:
// target d reads source floor(s) and floor(s) + 1, s its position (TapAt),
// so those with first - 1 <= s < first + count; one more on each side for
// the position's rounding.
void StretchedSpan(int first, int count, int sourceSize, int targetSize, int& outFirst,
                   int& outEnd) {
    // s >= first - 1 where d >= ((2 first - 1) target - source) / (2 source).
    const long long low = (2LL * first - 1) * targetSize - sourceSize;
    // s < first + count where d < ((2 (first + count) + 1) target - source) / (2 source).
    const long long high = (2LL * (first + count) + 1) * targetSize - sourceSize;
    const long long divisor = 2LL * sourceSize;
    const auto floorDiv = [](long long n, long long m) {
        return n >= 0 ? n / m : -((-n + m - 1) / m);
    };
    const long long from = floorDiv(low, divisor) - 1;
    const long long to = floorDiv(high + divisor - 1, divisor) + 1;
    outFirst = static_cast<int>(std::clamp<long long>(from, 0, targetSize));
    outEnd = static_cast<int>(std::clamp<long long>(to, outFirst, targetSize));
}

}  // namespace

void StretchLinear(const SourcePixels& source, const TargetPixels& target, const FrameRect& area) {
    const int left = std::max(area.x, 0);
    const int top = std::max(area.y, 0);
    const int right = std::min(area.x + area.w, target.width);
    const int bottom = std::min(area.y + area.h, target.height);
    if (left >= right || top >= bottom || source.width < 1 || source.height < 1) {
        return;
    }
    std::vector<Tap> columns;
    columns.reserve(static_cast<size_t>(right - left));
    for (int x = left; x < right; ++x) {
        columns.push_back(TapAt(x, source.width, target.width));
    }
    // The source pixels a row's blend reads, from the leftmost to the rightmost.
    const int firstRead = columns.front().first;
    const auto readBytes = static_cast<size_t>(columns.back().second - firstRead + 1) * 4;
    const auto sourceRow = [&](int y) {
        return source.pixels + static_cast<std::ptrdiff_t>(y) * source.stride;
    };
    // The two source rows a target row reads, blended across: one kept from
    // the row before, or one of the same pixels (a picture scaled up repeats
    // its rows), else blended anew into the slot the other row does not use.
    std::array<BlendedRow, 2> kept;
    const auto blended = [&](int y, const BlendedRow* other) -> const BlendedRow& {
        const std::uint32_t* pixels = sourceRow(y);
        for (BlendedRow& row : kept) {
            if (row.source == y ||
                (row.source >= 0 && std::memcmp(sourceRow(row.source) + firstRead,
                                                pixels + firstRead, readBytes) == 0)) {
                return row;
            }
        }
        BlendedRow& row = other == &kept[0] ? kept[1] : kept[0];
        BlendRow(pixels, columns, row);
        row.source = y;
        return row;
    };
    for (int y = top; y < bottom; ++y) {
        const Tap row = TapAt(y, source.height, target.height);
        const BlendedRow& upper = blended(row.first, nullptr);
        const BlendedRow& lower = row.weight == 0 ? upper : blended(row.second, &upper);
        std::uint32_t* out = target.pixels + static_cast<std::ptrdiff_t>(y) * target.stride + left;
        // Weight 0, or two rows of the same pixels: the blend is the upper row.
        if (&lower == &upper) {
            for (const Lanes lanes : upper.lanes) {
                *out++ = Pack(lanes);
            }
            continue;
        }
        for (size_t i = 0; i < columns.size(); ++i) {
            *out++ = Pack(Blend(upper.lanes[i], lower.lanes[i], row.weight));
        }
    }
}

FrameRect StretchedRect(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight,
                        const FrameRect& changed) {
    if (changed.w <= 0 || changed.h <= 0) {
        return {};
    }
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    StretchedSpan(changed.x, changed.w, sourceWidth, targetWidth, left, right);
    StretchedSpan(changed.y, changed.h, sourceHeight, targetHeight, top, bottom);
    return {left, top, right - left, bottom - top};
}

}  // namespace platform
