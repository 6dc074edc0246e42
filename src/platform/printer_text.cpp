/*
 * Copies a printout in runs, decoding the bytes between line ends, form feeds and tabs together
 * and handling those control bytes one by one.
 */
#include "platform/printer_text.h"

#include "cp437/cp437.h"

namespace platform {

std::string TextFromPrintout(std::string_view printout) {
    std::string text;
    // Only a first guess, as box characters take three bytes in UTF-8; the string grows when
    // needed.
    text.reserve(printout.size() * 2);
    std::size_t start = 0;  // of the run of characters not yet decoded
    auto flush = [&](std::size_t end) {
        text += cp437::ToUtf8(printout.substr(start, end - start));
    };
    for (std::size_t i = 0; i < printout.size(); ++i) {
        const char byte = printout[i];
        if (byte != '\r' && byte != '\n' && byte != '\f' && byte != '\t') {
            continue;
        }
        flush(i);
        start = i + 1;
        if (byte == '\r') {
            text += '\n';
            // Skips the LF of a CR LF pair, which would otherwise end a second line.
            if (i + 1 < printout.size() && printout[i + 1] == '\n') {
                ++i;
                start = i + 1;
            }
        } else {
            text += byte;
        }
    }
    flush(printout.size());
    return text;
}

}  // namespace platform
