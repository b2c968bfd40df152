# The 32-bit Windows build: the program's code against the platform's own headers and libraries,
# with the dialog and version resources compiled in.
enable_language(RC)
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 1252")
# Double precision as the code is written: SSE2 arithmetic rounds every double operation to 64
# bits, where x87 code would keep 80-bit intermediates and put a position exactly on a pixel's edge
# one row off. Every x86 processor since about 2003 has SSE2. The system may call a dialog
# procedure with its stack aligned to 4 bytes only, so functions that keep SSE values on the stack
# realign it themselves. Set here rather than as the toolchain's initial flags, so that a build
# folder configured before, or a person's own CMAKE_CXX_FLAGS, cannot leave the build on x87 code.
add_compile_options(-msse2 -mfpmath=sse -mstackrealign)
# What only the exe has, beside the program's code: its manifest, and the code that makes the
# system's dialog heard as the other builds are (an MSAA server of the accessible model, F2's sound),
# which gets hold of the dialog by itself as it is created. The model's and the sound's routines
# are the layer's own, compiled here against the system's headers.
file(GLOB EXE_ACCESSIBILITY_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/win32/*.cpp)
list(APPEND EXE_ACCESSIBILITY_SOURCES
  ${PROJECT_SOURCE_DIR}/platform/user/curve_sound.cpp
  ${PROJECT_SOURCE_DIR}/platform/gdi/drawn_text.cpp
  ${PROJECT_SOURCE_DIR}/platform/gdi/region.cpp)
add_executable(grafexp WIN32 ${PROGRAM_SOURCES} ${PROJECT_SOURCE_DIR}/app/winmain.cpp ${RESOURCE_SCRIPT}
               ${EXE_ACCESSIBILITY_SOURCES} ${PROJECT_SOURCE_DIR}/platform/win32/manifest.rc)
target_include_directories(grafexp PRIVATE ${PROJECT_SOURCE_DIR})
set_source_files_properties(${EXE_ACCESSIBILITY_SOURCES} PROPERTIES
                            INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/platform)
# The resource compiler reads the manifest that manifest.rc names; CMake does not see that by itself.
set_source_files_properties(${PROJECT_SOURCE_DIR}/platform/win32/manifest.rc PROPERTIES
                            OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/platform/win32/grafexp.manifest)
# MinGW's own runtime goes inside the exe, so that it needs no DLL beyond the system's. The header
# carries no link time, so that the same sources make the same exe.
target_link_options(grafexp PRIVATE -static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp)

# The accessible model, the same as the other builds', against the system's own headers: what the exe
# gives a screen reader is built from it, fed from the system's windows.
add_library(grafexp_accessible_model STATIC
  ${PROJECT_SOURCE_DIR}/platform/user/accessible_tree.cpp
  ${PROJECT_SOURCE_DIR}/platform/user/accessible_names.cpp
  ${PROJECT_SOURCE_DIR}/platform/user/accessible_speech.cpp
  ${PROJECT_SOURCE_DIR}/platform/user/drawn_lines.cpp
  ${PROJECT_SOURCE_DIR}/platform/text/cp1252.cpp)
target_include_directories(grafexp_accessible_model PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/platform)
target_link_libraries(grafexp PRIVATE grafexp_accessible_model oleacc ole32 oleaut32 uuid winmm)

# The downloads for schools: the zip and the installer.
include(${PROJECT_SOURCE_DIR}/cmake/package_windows.cmake)

# The drawing program of the differential test, built here against the system's own GDI.
add_subdirectory(tests/difftest)
add_subdirectory(tests/msaa)
