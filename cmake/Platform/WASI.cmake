# What CMake needs to know of the WASI system (see cmake/wasm32-wasi.cmake): programs are .wasm
# modules, there are no shared libraries, and paths are Unix-like.
include(Platform/UnixPaths)
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
set_property(GLOBAL PROPERTY TARGET_SUPPORTS_SHARED_LIBS FALSE)
