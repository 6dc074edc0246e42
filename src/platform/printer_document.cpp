/*
 * Converts a job's raw bytes by its kind, through text extraction or dot decoding and PNG
 * encoding, and labels the result to match.
 */
#include "platform/printer_document.h"

#include "platform/escp_decode.h"
#include "platform/printer_png.h"
#include "platform/printer_text.h"

namespace platform {

bool DocumentFromPrintJob(PrintJobKind kind, std::string_view bytes, PrintDocument& document) {
    switch (kind) {
        case PrintJobKind::Text:
            document.bytes = TextFromPrintout(bytes);
            document.mimeType = "text/plain";
            document.extension = ".txt";
            return true;
        case PrintJobKind::BitImage:
            document.mimeType = "image/png";
            document.extension = ".png";
            // On false the type and extension are already set, so callers must test the result
            // first.
            return EncodeDotRasterPng(DecodeBitImages(bytes), document.bytes);
    }
    return false;
}

}  // namespace platform
