#include "platform/png_write.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>
#include <version>

#include "i18n/messages.h"
#include "platform/output_file.h"

#if FERMENT_WITH_LIBDEFLATE
#include <libdeflate.h>
#else
#include <zlib.h>
#endif

namespace platform {

// Nothing here needs a destructor either: the setjmp below is where libpng's
// longjmp lands.
bool WritePng(PngWriteSteps steps, void* context) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    steps(png, info, context);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

namespace {

// A byte buffer that is not cleared first: every byte is written before it
// is read, and clearing a picture's 300 KB would cost as much again.
struct Buffer {
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t size = 0;
#if defined(__cpp_lib_smart_ptr_for_overwrite)
    explicit Buffer(std::size_t bytes)
        : data(std::make_unique_for_overwrite<std::uint8_t[]>(bytes)), size(bytes) {}
#else
    // A C++ library without it (WebAssembly's) clears the buffer after all.
    explicit Buffer(std::size_t bytes)
        : data(std::make_unique<std::uint8_t[]>(bytes)), size(bytes) {}
#endif
};

#if FERMENT_WITH_LIBDEFLATE
struct CompressorFree {
    void operator()(libdeflate_compressor* compressor) const {
        libdeflate_free_compressor(compressor);
    }
};

// The picture's rows as one zlib stream. libdeflate's fastest level takes
// about 60 % of zlib's level 1 here and gives smaller files.
bool Compress(const Buffer& raw, std::vector<std::uint8_t>& out) {
    const std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(
        libdeflate_alloc_compressor(1));
    if (!compressor) {
        return false;
    }
    Buffer compressed(libdeflate_zlib_compress_bound(compressor.get(), raw.size));
    const std::size_t size = libdeflate_zlib_compress(compressor.get(), raw.data.get(), raw.size,
                                                      compressed.data.get(), compressed.size);
    out.assign(compressed.data.get(), compressed.data.get() + size);
    return size != 0;
}

std::uint32_t Crc32(std::uint32_t crc, const std::uint8_t* bytes, std::size_t size) {
    return libdeflate_crc32(crc, bytes, size);
}
#else
// The picture's rows as one zlib stream, at the fastest level: these
// pictures of long runs of few colours grow only a little.
bool Compress(const Buffer& raw, std::vector<std::uint8_t>& out) {
    uLongf size = compressBound(static_cast<uLong>(raw.size));
    Buffer compressed(size);
    if (compress2(compressed.data.get(), &size, raw.data.get(), static_cast<uLong>(raw.size), 1) !=
        Z_OK) {
        return false;
    }
    out.assign(compressed.data.get(), compressed.data.get() + size);
    return true;
}

std::uint32_t Crc32(std::uint32_t crc, const std::uint8_t* bytes, std::size_t size) {
    return static_cast<std::uint32_t>(crc32(crc, bytes, static_cast<uInt>(size)));
}
#endif

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// One chunk: its length, type, data and the CRC over type and data.
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data,
              std::size_t size) {
    PutBigEndian(out, static_cast<std::uint32_t>(size));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    PutBigEndian(out, Crc32(0, out.data() + typeAt, size + 4));
}

// The whole file: signature, header, palette, the rows (each with filter
// type 0, none) and the end.
bool EncodeIndexedPng(int width, int height, const std::uint8_t* indices,
                      const std::array<std::uint32_t, 16>& palette,
                      std::vector<std::uint8_t>& file) {
    const auto rowBytes = static_cast<std::size_t>(width);
    Buffer raw(static_cast<std::size_t>(height) * (rowBytes + 1));
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        std::uint8_t* row = raw.data.get() + y * (rowBytes + 1);
        row[0] = 0;
        std::memcpy(row + 1, indices + y * rowBytes, rowBytes);
    }
    std::vector<std::uint8_t> compressed;
    if (!Compress(raw, compressed)) {
        return false;
    }
    static constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                               '\r', '\n', 0x1A, '\n'};
    file.assign(kSignature.begin(), kSignature.end());
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    // 8 bits a pixel, indexed colour, deflate, filter method 0, no interlace.
    header.insert(header.end(), {8, 3, 0, 0, 0});
    PutChunk(file, "IHDR", header.data(), header.size());
    std::array<std::uint8_t, 3 * 16> colors{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        colors[3 * i] = static_cast<std::uint8_t>((palette[i] >> 16) & 0xFF);
        colors[3 * i + 1] = static_cast<std::uint8_t>((palette[i] >> 8) & 0xFF);
        colors[3 * i + 2] = static_cast<std::uint8_t>(palette[i] & 0xFF);
    }
    PutChunk(file, "PLTE", colors.data(), colors.size());
    PutChunk(file, "IDAT", compressed.data(), compressed.size());
    PutChunk(file, "IEND", nullptr, 0);
    return true;
}

}  // namespace

bool WriteIndexedPng(const std::string& path, int width, int height, const std::uint8_t* indices,
                     const std::array<std::uint32_t, 16>& palette, std::string& why) {
    if (width <= 0 || height <= 0 || indices == nullptr) {
        why = i18n::Tr("no picture");
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!EncodeIndexedPng(width, height, indices, palette, bytes)) {
        why = i18n::Tr("the picture cannot be made");
        return false;
    }
    return WriteOutputFile(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), why);
}

}  // namespace platform
