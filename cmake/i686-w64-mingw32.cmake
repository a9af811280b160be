# The shipped program: 32-bit Windows, 7 and later.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(ANTROPO_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
