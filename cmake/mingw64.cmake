# Cross toolchain: 64-bit Windows programs built with MinGW-w64 (posix threads).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QUARN_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUARN_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUARN_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUARN_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${QUARN_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Tests and tools run through Wine; the wrapper sets the build tree's prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run)
