# What libtuftalon.so is compiled from, told once for two readers: the Android build
# (CMakeLists.txt beside this file) and the desktop test that checks it (tests/android), which
# makes sure the desktop build compiles every one of these files, so that a change that breaks
# the phone's build breaks the desktop's first.
#
# The phone runs the desktop program itself: its main (src/desktop/main.cpp, SDL_main on
# Android), the runner, the whole platform, the game, and the desktop host (linked in, but
# idle: inside the app the Java side answers the bridge). Code that only a phone has lives in
# these files behind `#if defined(__ANDROID__)`.

# Folders whose C++ files are all compiled in, below the repository's root.
set(TUFT_NATIVE_SOURCE_FOLDERS src/desktop src/game src/host src/platform)

# Include folders, below the repository's root, as the desktop targets give them.
set(TUFT_NATIVE_INCLUDE_FOLDERS src src/game src/desktop)

# Sets OUT to every C++ file of the folders above, below ROOT, sorted.
function(tuft_native_sources root out)
  set(patterns)
  foreach(folder IN LISTS TUFT_NATIVE_SOURCE_FOLDERS)
    list(APPEND patterns "${root}/${folder}/*.cpp")
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  list(SORT sources)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
