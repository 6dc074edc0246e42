# Cross build for 64-bit Windows with Debian's MinGW-w64 (the posix thread
# model, whose libstdc++ has std::thread and std::mutex).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Libraries and headers come from the MinGW sysroot and from the prefix the
# Windows build script fills with SDL2, libpng and GoogleTest (FERMENT_WIN_PREFIX).
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 $ENV{FERMENT_WIN_PREFIX})
# pkg-config sees only the Windows libraries, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} "$ENV{FERMENT_WIN_PREFIX}/lib/pkgconfig:/usr/x86_64-w64-mingw32/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs run under wine.
find_program(FERMENT_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(FERMENT_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${FERMENT_WINE})
endif()

# The C and C++ runtimes, winpthread, zlib and libpng are linked into each
# file, so that the program needs no DLL beside its own window module.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(ZLIB_USE_STATIC_LIBS ON)
