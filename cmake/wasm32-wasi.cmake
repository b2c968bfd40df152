# Cross toolchain for the web build: Debian's clang 19 and lld for wasm32-wasi, with libc++ and
# wasi-libc from the system root. There are no exceptions on this target (and no run-time type
# information, which the layer does not use and the page would only carry); the module is linked
# as a WASI command whose waiting import the page resumes (see cmake/web_build.cmake).
set(CMAKE_SYSTEM_NAME WASI)
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})  # Platform/WASI.cmake
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_C_COMPILER clang-19)
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_SYSROOT /usr)
# The features every current browser has: memory.fill and memory.copy for memset and memcpy, 128-bit
# vectors for the loops the compiler widens, and the conversions and sign extensions that need no
# helper code. wasm-opt reads them from the module's target_features section.
set(CMAKE_C_FLAGS_INIT "-mbulk-memory -msimd128 -mnontrapping-fptoint -msign-ext")
set(CMAKE_CXX_FLAGS_INIT "${CMAKE_C_FLAGS_INIT} -fno-exceptions -fno-rtti")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld")
# Only the system root's wasm32 libraries and headers; programs (windres, wasm-opt) are the machine's.
set(CMAKE_FIND_ROOT_PATH /usr/lib/wasm32-wasi /usr/include/wasm32-wasi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
