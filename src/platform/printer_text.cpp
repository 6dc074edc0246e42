#include "platform/printer_text.h"

#include "platform/codepage.h"

namespace platform {

std::string TextFromPrintout(std::string_view cp437) {
    std::string text;
    text.reserve(cp437.size() * 2);
    std::size_t start = 0;  // of the run of characters not yet decoded
    auto flush = [&](std::size_t end) { text += Utf8FromCp437(cp437.substr(start, end - start)); };
    for (std::size_t i = 0; i < cp437.size(); ++i) {
        const char byte = cp437[i];
        if (byte != '\r' && byte != '\n' && byte != '\f' && byte != '\t') {
            continue;
        }
        flush(i);
        start = i + 1;
        if (byte == '\r') {
            text += '\n';
            if (i + 1 < cp437.size() && cp437[i + 1] == '\n') {
                ++i;
                start = i + 1;
            }
        } else {
            text += byte;
        }
    }
    flush(cp437.size());
    return text;
}

}  // namespace platform
