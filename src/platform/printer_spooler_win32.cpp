// Printing through the Windows spooler with GDI: a printer device context,
// one document per job, the text line by line in Courier New at 12
// characters an inch, the dots as a monochrome bitmap stretched to the page.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "files/handle_win32.h"
#include "files/utf16.h"
#include "platform/escp_decode.h"
#include "platform/printer_spooler.h"
#include "platform/printer_text.h"

namespace platform {

namespace {

struct DcDeleter {
    void operator()(HDC dc) const { ::DeleteDC(dc); }
};
using PrinterDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

struct FontDeleter {
    void operator()(HFONT font) const { ::DeleteObject(font); }
};

// The printer's name: the one given, or the default printer's.
std::wstring PrinterName(const std::string& printer) {
    if (!printer.empty()) {
        return files::Utf16FromUtf8(printer);
    }
    // The first call has no buffer and only reports the length needed, in characters with the
    // closing null. It stays 0 when there is no default printer.
    DWORD size = 0;
    ::GetDefaultPrinterW(nullptr, &size);
    if (size == 0) {
        return {};
    }
    std::wstring name(size, L'\0');
    if (::GetDefaultPrinterW(name.data(), &size) == 0) {
        return {};
    }
    // The second call counts the closing null in size too, so a name of 8 characters reports 9 and
    // is cut back to 8.
    name.resize(size > 0 ? size - 1 : 0);
    return name;
}

// Reads the thread's last error, so it must be called straight after the call that failed, before
// another Windows call can replace the code.
std::string Failure(const std::string& what) {
    return files::ErrorText(what, ::GetLastError());
}

// The lines of the printout, each as UTF-16.
std::vector<std::wstring> Lines(const std::string& text) {
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    // With <= a text ending in a line end yields one more, empty line, and so does an empty text.
    // The last piece sets start to size + 1, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.push_back(files::Utf16FromUtf8(text.substr(start, end - start)));
        start = end + 1;
    }
    // Blank lines at the end are dropped, so that they cannot push out an empty last page. Blank
    // lines between others stay.
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

// Works in the printer's own pixels. At 600 dpi a line is 100 high and the margin 300, so a page
// 6600 high takes 60 lines, the first at y = 300 and the last at y = 6200. The document must have
// been started by the caller, who also ends or aborts it.
bool PrintText(HDC dc, const std::string& text, std::string& errorText) {
    const int dpiY = ::GetDeviceCaps(dc, LOGPIXELSY);
    const int dpiX = ::GetDeviceCaps(dc, LOGPIXELSX);
    const int pageHeight = ::GetDeviceCaps(dc, VERTRES);
    // 10 point Courier New: 12 characters an inch, 6 lines an inch, as on
    // the dot-matrix printer.
    const std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter> font(
        ::CreateFontW(-MulDiv(10, dpiY, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                      DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                      FIXED_PITCH | FF_MODERN, L"Courier New"));
    ::SelectObject(dc, font.get());
    const int lineHeight = dpiY / 6;
    const int margin = dpiX / 2;
    const std::vector<std::wstring> lines = Lines(text);
    std::size_t next = 0;
    // The test comes last, so that a printout without lines still gives one blank page.
    do {
        if (::StartPage(dc) <= 0) {
            errorText = Failure("the printer took no page");
            return false;
        }
        // next runs on across pages, while y starts again at the margin on each one.
        for (int y = margin; next < lines.size() && y + lineHeight <= pageHeight - margin;
             y += lineHeight, ++next) {
            ::TextOutW(dc, margin, y, lines[next].c_str(), static_cast<int>(lines[next].size()));
        }
        if (::EndPage(dc) <= 0) {
            errorText = Failure("the printer took no page");
            return false;
        }
    } while (next < lines.size());
    return true;
}

// The dots as a 1-bit bitmap, black dots on white paper, stretched to the
// page's width in the printer's proportions (a dot 1/120 inch wide and 1/72
// inch tall), and no taller than the page.
bool PrintDots(HDC dc, const DotRaster& raster, std::string& errorText) {
    // No dots means no page, which counts as success. It also keeps the divisions by width and
    // height below away from zero.
    if (raster.width == 0 || raster.height == 0) {
        return true;
    }
    // Rows of a Windows bitmap are padded to a multiple of 4 bytes: 640 dots take 80 bytes, 641
    // take 84.
    const int stride = ((raster.width + 31) / 32) * 4;
    // All bits start as 1, white paper, the padding included; each dot then clears its own bit.
    std::vector<std::uint8_t> bits(
        static_cast<std::size_t>(stride) * static_cast<std::size_t>(raster.height), 0xFF);
    for (int y = 0; y < raster.height; ++y) {
        for (int x = 0; x < raster.width; ++x) {
            if (raster.Dot(x, y)) {
                bits[static_cast<std::size_t>(y * stride + x / 8)] &=
                    static_cast<std::uint8_t>(~(0x80 >> (x % 8)));
            }
        }
    }
    // BITMAPINFO declares a single colour entry, but a 1-bit bitmap needs two, so this struct puts
    // both right behind the header and is cast to BITMAPINFO for the call.
    struct MonoInfo {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = raster.width;
    info.header.biHeight = -raster.height;  // top row first
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.header.biCompression = BI_RGB;
    // The order matters: a cleared bit picks entry 0, black, and a set bit entry 1, white.
    info.colors[0] = RGBQUAD{0, 0, 0, 0};
    info.colors[1] = RGBQUAD{255, 255, 255, 0};
    const int pageWidth = ::GetDeviceCaps(dc, HORZRES);
    const int pageHeight = ::GetDeviceCaps(dc, VERTRES);
    // Printer pixels for one dot: at 600 dpi 5 across and 8.33 down.
    const double dotWidth = static_cast<double>(::GetDeviceCaps(dc, LOGPIXELSX)) / 120.0;
    const double dotHeight = static_cast<double>(::GetDeviceCaps(dc, LOGPIXELSY)) / 72.0;
    double width = raster.width * dotWidth;
    double height = raster.height * dotHeight;
    // The smaller ratio fits both ways, and it enlarges as well as shrinks. At 600 dpi 640 x 200
    // dots are 3200 x 1667 pixels; on a page of 4800 x 6600 the ratios are 1.5 and 3.96, so the
    // picture becomes 4800 x 2500.
    const double fit = std::min(pageWidth / width, pageHeight / height);
    width *= fit;
    height *= fit;
    if (::StartPage(dc) <= 0) {
        errorText = Failure("the printer took no page");
        return false;
    }
    // Centred across the page and set against its top edge.
    const int drawn =
        ::StretchDIBits(dc, (pageWidth - static_cast<int>(width)) / 2, 0, static_cast<int>(width),
                        static_cast<int>(height), 0, 0, raster.width, raster.height, bits.data(),
                        reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
    // EndPage runs only when the picture was drawn; otherwise the page stays open and the caller
    // aborts the whole document.
    if (drawn == 0 || drawn == static_cast<int>(GDI_ERROR) || ::EndPage(dc) <= 0) {
        errorText = Failure("the printer did not take the picture");
        return false;
    }
    return true;
}

}  // namespace

bool SpoolerBuiltIn() {
    return true;
}

// Opens the printer only as a test and closes it at once, so a later job can still fail and has
// its own error texts. name is not const because OpenPrinterW takes a writable pointer.
bool SpoolerPrinterReady(const std::string& printer) {
    std::wstring name = PrinterName(printer);
    HANDLE handle = nullptr;
    if (name.empty() || ::OpenPrinterW(name.data(), &handle, nullptr) == 0) {
        return false;
    }
    ::ClosePrinter(handle);
    return true;
}

// Runs one document from StartDoc to EndDoc, or to AbortDoc when a page failed. The device context
// is held by PrinterDc, so every return deletes it, after the document was ended or aborted.
bool SubmitSpoolerJob(const std::string& printer, PrintJobKind kind, std::string_view bytes,
                      std::string& errorText) {
    const std::wstring name = PrinterName(printer);
    if (name.empty()) {
        errorText = "no Windows printer is set as the default";
        return false;
    }
    const PrinterDc dc(::CreateDCW(L"WINSPOOL", name.c_str(), nullptr, nullptr));
    if (!dc) {
        errorText = Failure("the printer cannot be opened");
        return false;
    }
    DOCINFOW document{};
    document.cbSize = sizeof document;
    document.lpszDocName =
        kind == PrintJobKind::Text ? L"Fermentalyskopie: Tabelle" : L"Fermentalyskopie: Bildschirm";
    if (::StartDocW(dc.get(), &document) <= 0) {
        errorText = Failure("the spooler took no document");
        return false;
    }
    // Any kind other than Text is decoded as bit images.
    const bool printed = kind == PrintJobKind::Text
                             ? PrintText(dc.get(), TextFromPrintout(bytes), errorText)
                             : PrintDots(dc.get(), DecodeBitImages(bytes), errorText);
    // errorText was filled where the page failed, so aborting the document cannot change the
    // reason reported.
    if (!printed) {
        ::AbortDoc(dc.get());
        return false;
    }
    if (::EndDoc(dc.get()) <= 0) {
        errorText = Failure("the spooler did not finish the document");
        return false;
    }
    return true;
}

}  // namespace platform
