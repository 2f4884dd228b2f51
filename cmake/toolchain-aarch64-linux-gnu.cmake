# Cross build for 64-bit ARM (the processor of phones) with Debian's aarch64 cross compilers
# and the arm64 copies of the libraries that Debian's multiarch installs beside the native ones
# (scripts/setup-arm64.sh installs both). Test programs and every test run under qemu's
# user-mode emulator, so ctest and test discovery work on an x86 machine.
#
#   cmake --preset arm64 && cmake --build --preset arm64 && ctest --preset arm64
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Multiarch keeps the arm64 libraries and headers in the machine's own tree
# (/usr/lib/aarch64-linux-gnu, /usr/include/aarch64-linux-gnu), so the root is "/"; only
# the x86 library folder must never be picked.
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu)
# Programs run at build time (javac, xvfb-run, python3) are the machine's own.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# pkg-config reads only the arm64 .pc files (and the architecture-free ones).
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The JDK whose libjvm the JNI tests embed must be the arm64 one.
set(TUFT_JDK_ARCH arm64)

# qemu finds the arm64 loader and C library under this root: the multiarch copy in / when
# libc6:arm64 is installed, else the cross toolchain's own copy.
if(EXISTS /lib/ld-linux-aarch64.so.1)
  set(TUFT_ARM64_SYSROOT / CACHE PATH "Root under which qemu finds the arm64 loader")
else()
  set(TUFT_ARM64_SYSROOT /usr/aarch64-linux-gnu CACHE PATH "Root under which qemu finds the arm64 loader")
endif()
find_program(TUFT_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${TUFT_QEMU_AARCH64};-L;${TUFT_ARM64_SYSROOT}")
