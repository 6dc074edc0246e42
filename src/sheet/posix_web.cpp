// The few file calls that WebAssembly's C library declares but does not
// have: each answers as a file system without the feature does (ENOTSUP), so
// that the crash-safe replace takes the ways it has for such file systems.
#ifdef __EMSCRIPTEN__

#include <fcntl.h>
#include <sys/types.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstddef>

extern "C" {

ssize_t flistxattr(int, char*, std::size_t) {
    errno = ENOTSUP;
    return -1;
}

ssize_t fgetxattr(int, const char*, void*, std::size_t) {
    errno = ENOTSUP;
    return -1;
}

int fsetxattr(int, const char*, const void*, std::size_t, int) {
    errno = ENOTSUP;
    return -1;
}

int fremovexattr(int, const char*) {
    errno = ENOTSUP;
    return -1;
}

ssize_t getxattr(const char*, const char*, void*, std::size_t) {
    errno = ENOTSUP;
    return -1;
}

int setxattr(const char*, const char*, const void*, std::size_t, int) {
    errno = ENOTSUP;
    return -1;
}

int fallocate(int, int, off_t, off_t) {
    errno = EOPNOTSUPP;
    return -1;
}

}  // extern "C"

#endif
