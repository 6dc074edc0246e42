#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "i18n/messages.h"

namespace platform {

namespace {

struct FreeDeleter {
    void operator()(char* text) const { std::free(text); }
};

std::string Reason(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

int OpenRetrying(const std::string& path, int flags, mode_t mode = 0) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

std::string FolderOf(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string(".")
           : slash == 0               ? std::string("/")
                                      : file.substr(0, slash);
}

std::string NameOf(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

// Hidden and ending in ".tmp", the same form as the sheet saves' temporary
// files, so that no file list shows one and a left-over one is recognised.
std::string TemporaryName(const std::string& target, unsigned attempt) {
    static constexpr std::size_t kKeptNameBytes = 64;
    const auto ticks = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    const std::string folder = FolderOf(target);
    return folder + (folder == "/" ? "" : "/") + "." + NameOf(target).substr(0, kKeptNameBytes) +
           "." + std::to_string(::getpid()) + "." +
           std::to_string((ticks + attempt * 7919ULL) % 1000000007ULL) + ".tmp";
}

// Follows links to the file that is really replaced and checks that it is a
// regular file we may write; a missing file stays named as given.
bool ResolveTarget(OutputFile& output, const std::string& path, std::string& why) {
    struct stat linkInfo {};
    if (::lstat(path.c_str(), &linkInfo) != 0) {
        if (errno != ENOENT) {
            why = Reason(path, errno);
            return false;
        }
        output.target = path;
        output.replaces = false;
        return true;
    }
    std::unique_ptr<char, FreeDeleter> resolved(::realpath(path.c_str(), nullptr));
    if (!resolved) {
        why = S_ISLNK(linkInfo.st_mode)
                  ? i18n::Format(i18n::Tr("{}: the link leads nowhere"), {path})
                  : Reason(path, errno);
        return false;
    }
    struct stat info {};
    if (::stat(resolved.get(), &info) != 0) {
        why = Reason(path, errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        why = i18n::Format(i18n::Tr("{}: not a regular file"), {path});
        return false;
    }
    // A rename would replace even a file that may not be written.
    if (::access(resolved.get(), W_OK) != 0) {
        why = Reason(path, errno);
        return false;
    }
    output.target = resolved.get();
    output.replaces = true;
    output.mode = info.st_mode & 07777;
    return true;
}

bool CreateTemporary(OutputFile& output, std::string& why) {
    static constexpr unsigned kAttempts = 100;
    const mode_t mode = output.replaces ? 0600 : 0666;
    for (unsigned attempt = 0; attempt < kAttempts; ++attempt) {
        const std::string name = TemporaryName(output.target, attempt);
        const int fd =
            OpenRetrying(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0) {
            output.temporary = name;
            output.fd = fd;
            return true;
        }
        if (errno != EEXIST) {
            why = Reason(i18n::Format(i18n::Tr("cannot make a temporary file in {}"),
                                      {FolderOf(output.target)}),
                         errno);
            return false;
        }
    }
    why = i18n::Format(i18n::Tr("no free temporary name in {}"), {FolderOf(output.target)});
    return false;
}

void FlushFolder(const std::string& file) {
    const int fd = OpenRetrying(FolderOf(file), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        // Some file systems refuse; the rename has happened all the same.
        (void)::fsync(fd);
        ::close(fd);
    }
}

// Everything before the rename: no failed write, the rights and owner of the
// old file, the bytes on the disk, the file closed.
bool Finish(OutputFile& output, std::string& why) {
    if (output.fd < 0) {
        why = i18n::Format(i18n::Tr("{}: the output was never begun"), {output.target});
        return false;
    }
    if (output.error != 0) {
        why = Reason(i18n::Format(i18n::Tr("writing {}"), {output.target}), output.error);
        DiscardOutput(output);
        return false;
    }
    if (output.replaces) {
        (void)::fchmod(output.fd, output.mode);
        struct stat old {};
        // Another user's file that we may write keeps its owner where we may
        // give it; elsewhere it becomes ours, as any rewritten output would.
        if (::stat(output.target.c_str(), &old) == 0) {
            (void)::fchown(output.fd, old.st_uid, old.st_gid);
        }
    }
    if (::fsync(output.fd) != 0) {
        why = Reason(i18n::Format(i18n::Tr("flushing {}"), {output.target}), errno);
        DiscardOutput(output);
        return false;
    }
    const int fd = std::exchange(output.fd, -1);
    if (::close(fd) != 0) {
        why = Reason(i18n::Format(i18n::Tr("closing {}"), {output.target}), errno);
        DiscardOutput(output);
        return false;
    }
    return true;
}

// Puts the finished temporary file under the target's name unless that name
// is taken. A hard link is the surest claim; file systems without links (a
// FAT stick) take a rename that refuses to replace, or, failing that, an
// exclusively created name that the rename then fills.
bool PublishNew(OutputFile& output, bool& taken, std::string& why) {
    const char* temporary = output.temporary.c_str();
    const char* target = output.target.c_str();
    if (::link(temporary, target) == 0) {
        ::unlink(temporary);
        return true;
    }
    if (errno == EEXIST) {
        taken = true;
        return false;
    }
#ifdef RENAME_NOREPLACE  // not in WebAssembly's C library: the claim below does
    if (::renameat2(AT_FDCWD, temporary, AT_FDCWD, target, RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno == EEXIST) {
        taken = true;
        return false;
    }
#endif
    const int claim = OpenRetrying(output.target, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (claim < 0) {
        taken = errno == EEXIST;
        why = Reason(output.target, errno);
        return false;
    }
    ::close(claim);
    if (::rename(temporary, target) != 0) {
        why = Reason(i18n::Format(i18n::Tr("renaming to {}"), {output.target}), errno);
        ::unlink(target);  // the empty claim made just now
        return false;
    }
    return true;
}

}  // namespace

void DiscardOutput(OutputFile& output) {
    if (output.fd >= 0) {
        ::close(output.fd);
        output.fd = -1;
    }
    if (!output.temporary.empty()) {
        ::unlink(output.temporary.c_str());
        output.temporary.clear();
    }
}

bool BeginOutput(OutputFile& output, const std::string& path, std::string& why) {
    DiscardOutput(output);
    output = OutputFile{};
    why.clear();
    if (path.empty() || path.find('\0') != std::string::npos || path.size() >= PATH_MAX) {
        why = i18n::Tr("unusable file name");
        return false;
    }
    return ResolveTarget(output, path, why) && CreateTemporary(output, why);
}

void AppendOutput(OutputFile& output, std::string_view bytes) {
    if (output.fd < 0 || output.error != 0) {
        return;
    }
    while (!bytes.empty()) {
        const ssize_t put = ::write(output.fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            output.error = put == 0 ? ENOSPC : errno;
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
}

bool CommitOutput(OutputFile& output, std::string& why) {
    if (!Finish(output, why)) {
        return false;
    }
    if (::rename(output.temporary.c_str(), output.target.c_str()) != 0) {
        why = Reason(i18n::Format(i18n::Tr("renaming to {}"), {output.target}), errno);
        DiscardOutput(output);
        return false;
    }
    output.temporary.clear();
    FlushFolder(output.target);
    return true;
}

bool CommitNewOutput(OutputFile& output, bool& taken, std::string& why) {
    taken = false;
    if (!Finish(output, why)) {
        return false;
    }
    if (!PublishNew(output, taken, why)) {
        if (taken) {
            why = i18n::Format(i18n::Tr("{}: the name is taken"), {output.target});
        }
        DiscardOutput(output);
        return false;
    }
    output.temporary.clear();
    FlushFolder(output.target);
    return true;
}

}  // namespace platform
