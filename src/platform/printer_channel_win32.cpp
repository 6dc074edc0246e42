// The printer file's channel on Windows: a C runtime file opened by its
// UTF-16 name in binary mode, so that every byte reaches the file (or the
// printer share, \\SERVER\PRINTER) unchanged.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>

#include "files/utf16.h"
#include "platform/printer_channel.h"

namespace platform {

bool OpenPrinterChannel(const std::string& path, int& fd) {
    if (fd >= 0) {
        return true;
    }
    if (path.empty()) {
        return false;
    }
    fd =
        ::_wopen(files::Utf16FromUtf8(path).c_str(),
                 _O_WRONLY | _O_APPEND | _O_CREAT | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    return fd >= 0;
}

bool WriteToPrinterChannel(int& fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1u << 20));
        const int put = ::_write(fd, bytes.data(), chunk);
        if (put <= 0) {
            ClosePrinterChannel(fd);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

void ClosePrinterChannel(int& fd) {
    if (fd >= 0) {
        ::_close(fd);
        fd = -1;
    }
}

}  // namespace platform
