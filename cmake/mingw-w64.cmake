# Cross-build for Windows with Debian's mingw-w64, for the processor the
# including toolchain file names in ANTROPO_MINGW_TRIPLE. The win32 thread model:
# the program runs one thread; the posix model would link winpthread into it.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${ANTROPO_MINGW_TRIPLE}-gcc-win32)
set(CMAKE_CXX_COMPILER ${ANTROPO_MINGW_TRIPLE}-g++-win32)
set(CMAKE_RC_COMPILER ${ANTROPO_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ANTROPO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# One file that runs on a bare Windows: no libgcc, libstdc++ or winpthread DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Small, as a school machine's download or USB stick likes it: drop unused code and the symbols.
# One thread runs the whole program, so function-local statics need no lock.
set(CMAKE_CXX_FLAGS_INIT "-ffunction-sections -fdata-sections -fno-threadsafe-statics")
set(CMAKE_EXE_LINKER_FLAGS_MINSIZEREL_INIT "-s -Wl,--gc-sections")
