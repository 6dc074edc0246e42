#include "platform/escp_decode.h"

#include <algorithm>
#include <cstddef>

namespace platform {

namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr int kLineSpacingStart = 36;     // 1/6 inch, in 1/216 inch
constexpr int kCharacterWidthStart = 12;  // 10 characters an inch, in 1/120 inch
constexpr int kUnitsPerPinRow = 3;        // 1/72 inch in 1/216 inch
constexpr int kPinsPerColumn = 8;
constexpr int kImageDensity = 120;          // the only density drawn
constexpr std::size_t kMaxDots = 1u << 26;  // beyond this no picture is made

struct Reader {
    std::string_view bytes;
    std::size_t at = 0;
    [[nodiscard]] bool Next(std::uint8_t& byte) {
        if (at >= bytes.size()) {
            return false;
        }
        byte = static_cast<std::uint8_t>(bytes[at++]);
        return true;
    }
    void Skip(int count) { at = std::min(bytes.size(), at + static_cast<std::size_t>(count)); }
};

// Where the next character or image column goes.
struct Head {
    int x = 0;  // 1/120 inch from the left
    int y = 0;  // 1/216 inch from the top
    int lineSpacing = kLineSpacingStart;
    int characterWidth = kCharacterWidthStart;
};

struct ImageColumn {
    int x = 0;
    int row = 0;  // 1/72 inch: the row of the top pin
    std::uint8_t pins = 0;
};

// One bit-image command after its mode bytes: the column count (low, high),
// then bytesPerColumn bytes a column. Only one-byte columns of 120 dpi are
// kept; every image moves the head by its width.
void ReadBitImage(Reader& in, Head& head, int density, int bytesPerColumn,
                  std::vector<ImageColumn>& columns) {
    std::uint8_t low = 0;
    std::uint8_t high = 0;
    if (!in.Next(low) || !in.Next(high)) {
        return;
    }
    const int count = low + 256 * high;
    const bool drawn = density == kImageDensity && bytesPerColumn == 1;
    for (int i = 0; i < count; ++i) {
        if (!drawn) {
            in.Skip(bytesPerColumn);
            continue;
        }
        std::uint8_t pins = 0;
        if (!in.Next(pins)) {
            break;
        }
        columns.push_back({head.x + i, head.y / kUnitsPerPinRow, pins});
    }
    head.x += count * kImageDensity / density;
}

// ESC "*" m: the density and the bytes a column of mode m.
void ReadSelectedBitImage(Reader& in, Head& head, std::vector<ImageColumn>& columns) {
    std::uint8_t mode = 0;
    if (!in.Next(mode)) {
        return;
    }
    // clang-format off
    struct Mode { std::uint8_t m; int density; int bytes; };
    constexpr Mode kModes[] = {
        {0, 60, 1},  {1, 120, 1}, {2, 120, 1}, {3, 240, 1}, {4, 80, 1}, {5, 72, 1}, {6, 90, 1},
        {32, 60, 3}, {33, 120, 3}, {38, 90, 3}, {39, 180, 3}, {40, 360, 3},
    };
    // clang-format on
    for (const Mode& known : kModes) {
        if (known.m == mode) {
            ReadBitImage(in, head, known.density, known.bytes, columns);
            return;
        }
    }
    // A mode this reader does not know: its columns are taken as one byte each.
    ReadBitImage(in, head, 60, 1, columns);
}

// How many parameter bytes follow ESC c for the commands that are not read
// here (pitch, emphasis, margins, page length, tabs …); 0 for the rest.
int ParameterCount(std::uint8_t command) {
    constexpr std::string_view kOneByte = "x-WlQkpSUqtwNR!ajImsrC/";
    constexpr std::string_view kTwoBytes = "$\\ef";
    const char c = static_cast<char>(command);
    if (kOneByte.find(c) != std::string_view::npos) {
        return 1;
    }
    return kTwoBytes.find(c) != std::string_view::npos ? 2 : 0;
}

void ReadEscape(Reader& in, Head& head, std::vector<ImageColumn>& columns) {
    std::uint8_t command = 0;
    if (!in.Next(command)) {
        return;
    }
    std::uint8_t n = 0;
    switch (command) {
        case 'L':
        case 'Y':
            ReadBitImage(in, head, 120, 1, columns);
            return;
        case 'K':
            ReadBitImage(in, head, 60, 1, columns);
            return;
        case 'Z':
            ReadBitImage(in, head, 240, 1, columns);
            return;
        case '^':
            // 9-pin images: two bytes a column.
            if (in.Next(n)) {
                ReadBitImage(in, head, n == 0 ? 60 : 120, 2, columns);
            }
            return;
        case '*':
            ReadSelectedBitImage(in, head, columns);
            return;
        case '3':
            if (in.Next(n)) {
                head.lineSpacing = n;
            }
            return;
        case 'A':
            if (in.Next(n)) {
                head.lineSpacing = n * kUnitsPerPinRow;
            }
            return;
        case 'J':
            if (in.Next(n)) {
                head.y += n;
            }
            return;
        case '0':
            head.lineSpacing = 27;
            return;
        case '1':
            head.lineSpacing = 21;
            return;
        case '2':
            head.lineSpacing = kLineSpacingStart;
            return;
        case 'P':
            head.characterWidth = 12;
            return;
        case 'M':
            head.characterWidth = 10;
            return;
        case 'g':
            head.characterWidth = 8;
            return;
        case '@':
            head.lineSpacing = kLineSpacingStart;
            head.characterWidth = kCharacterWidthStart;
            return;
        default:
            in.Skip(ParameterCount(command));
            return;
    }
}

void ReadStream(std::string_view escp, std::vector<ImageColumn>& columns) {
    Reader in{escp};
    Head head;
    std::uint8_t byte = 0;
    while (in.Next(byte)) {
        switch (byte) {
            case kEsc:
                ReadEscape(in, head, columns);
                break;
            case '\r':
            case '\f':
                head.x = 0;
                break;
            case '\n':
                // An ESC/P line feed also returns the head to the left margin.
                head.y += head.lineSpacing;
                head.x = 0;
                break;
            case '\b':
                head.x = std::max(0, head.x - head.characterWidth);
                break;
            default:
                if (byte >= 0x20 && byte != 0x7F) {
                    head.x += head.characterWidth;
                }
                break;
        }
    }
}

}  // namespace

DotRaster DecodeBitImages(std::string_view escp) {
    std::vector<ImageColumn> columns;
    ReadStream(escp, columns);
    DotRaster raster;
    if (columns.empty()) {
        return raster;
    }
    int left = columns.front().x;
    int right = left;
    int top = columns.front().row;
    int bottom = top;
    for (const ImageColumn& column : columns) {
        left = std::min(left, column.x);
        right = std::max(right, column.x);
        top = std::min(top, column.row);
        bottom = std::max(bottom, column.row);
    }
    const std::size_t width = static_cast<std::size_t>(right - left + 1);
    const std::size_t height = static_cast<std::size_t>(bottom - top + kPinsPerColumn);
    if (width * height > kMaxDots) {
        return raster;
    }
    raster.width = static_cast<int>(width);
    raster.height = static_cast<int>(height);
    raster.dots.assign(width * height, 0);
    for (const ImageColumn& column : columns) {
        for (int pin = 0; pin < kPinsPerColumn; ++pin) {
            if ((column.pins & (0x80 >> pin)) != 0) {
                const std::size_t row = static_cast<std::size_t>(column.row - top + pin);
                raster.dots[row * width + static_cast<std::size_t>(column.x - left)] = 1;
            }
        }
    }
    return raster;
}

}  // namespace platform
