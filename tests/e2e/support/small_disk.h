// A small disk that fills up, for the tests of full disks: a tmpfs of 64 KiB
// mounted at a folder for the length of a test, in a mount namespace of the
// test process (and the programs it starts) alone; only root may.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "e2e/support/e2e_support.h"

namespace e2e {

struct SmallDisk {
    explicit SmallDisk(const std::filesystem::path& at) : path(at) {
        std::filesystem::create_directory(path);
        if (RunsWindowsProgram()) {
            // Wine opens files in its wineserver, a process of its own that
            // does not share this test's mount namespace.
            why = "the Windows program's files are opened by the wineserver, outside this mount";
            return;
        }
        if (::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 &&
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
            ::mount("tmpfs", path.c_str(), "tmpfs", 0, "size=64k") == 0) {
            mounted = true;
        } else {
            why = std::strerror(errno);
        }
    }
    ~SmallDisk() {
        if (mounted) {
            ::umount2(path.c_str(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    std::filesystem::path path;
    bool mounted = false;
    std::string why;
};

// Writes the file until the disk has not one byte left.
inline void FillDisk(const std::filesystem::path& file) {
    FILE* out = std::fopen(file.c_str(), "wb");
    const std::string block(1024, 'f');
    while (out != nullptr && std::fwrite(block.data(), 1, block.size(), out) == block.size() &&
           std::fflush(out) == 0) {
    }
    while (out != nullptr && std::fputc('f', out) != EOF && std::fflush(out) == 0) {
    }
    if (out != nullptr) {
        std::fclose(out);
    }
}

}  // namespace e2e
