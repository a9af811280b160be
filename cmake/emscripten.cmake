# The page's core: the same model and layout sources compiled to WebAssembly
# with Debian's Emscripten. The linux preset builds with it in
# build/linux/web (the web_build target), as the win32 preset builds its
# x86-64 twin.
if(NOT EMSCRIPTEN_ROOT_PATH)
  set(EMSCRIPTEN_ROOT_PATH /usr/share/emscripten)
endif()
include(${EMSCRIPTEN_ROOT_PATH}/cmake/Modules/Platform/Emscripten.cmake)

# Debian's Emscripten finds its JavaScript modules (acorn) through NODE_PATH
# when the node on the machine is not Debian's own.
set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# Small, as a phone's download likes it: the whole core optimised for size
# across its libraries, without run-time type information it never asks for.
set(CMAKE_CXX_FLAGS_INIT "-flto -fno-rtti")
set(CMAKE_CXX_FLAGS_MINSIZEREL_INIT "-Oz -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_MINSIZEREL_INIT "-Oz")
