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
# The accessible model, the same as the other builds', against the system's own headers: what the exe
# gives a screen reader is built from it, fed from the system's windows.
add_library(grafexp_accessible_model STATIC
  ${PROJECT_SOURCE_DIR}/platform/user/accessible_tree.cpp
  ${PROJECT_SOURCE_DIR}/platform/user/accessible_names.cpp
  ${PROJECT_SOURCE_DIR}/platform/user/accessible_speech.cpp
  ${PROJECT_SOURCE_DIR}/platform/user/drawn_lines.cpp
  ${PROJECT_SOURCE_DIR}/platform/text/cp1252.cpp)
target_include_directories(grafexp_accessible_model PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/platform)

# What only the exe has, beside the program's code: its manifest, and the code that makes the
# system's dialog heard as the other builds are (an MSAA server of the accessible model, F2's sound),
# which gets hold of the dialog by itself as it is created. The model's and the sound's routines
# are the layer's own, compiled here against the system's headers.
# Its high-contrast picture is the layer's mapping and table, compiled in the same way. How it learns
# the system's high-contrast mode is a file of its own (system_contrast.cpp), so that the tests' copy
# of the exe can learn it from the registry under Wine, whose SystemParametersInfo never reports it.
set(EXE_SYSTEM_CONTRAST_SOURCE ${PROJECT_SOURCE_DIR}/platform/win32/system_contrast.cpp)
file(GLOB EXE_ACCESSIBILITY_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/win32/*.cpp)
list(REMOVE_ITEM EXE_ACCESSIBILITY_SOURCES ${EXE_SYSTEM_CONTRAST_SOURCE})
list(APPEND EXE_ACCESSIBILITY_SOURCES
  ${PROJECT_SOURCE_DIR}/platform/user/curve_sound.cpp
  ${PROJECT_SOURCE_DIR}/platform/user/shown_meaning.cpp
  ${PROJECT_SOURCE_DIR}/platform/gdi/drawn_text.cpp
  ${PROJECT_SOURCE_DIR}/platform/gdi/high_contrast.cpp
  ${PROJECT_SOURCE_DIR}/platform/gdi/region.cpp)
set(REGISTRY_CONTRAST_SOURCE ${PROJECT_SOURCE_DIR}/tests/wine_contrast/registry_contrast.cpp)
set_source_files_properties(${EXE_ACCESSIBILITY_SOURCES} ${EXE_SYSTEM_CONTRAST_SOURCE} ${REGISTRY_CONTRAST_SOURCE}
                            PROPERTIES INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/platform)
# The resource compiler reads the manifest that manifest.rc names; CMake does not see that by itself.
set_source_files_properties(${PROJECT_SOURCE_DIR}/platform/win32/manifest.rc PROPERTIES
                            OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/platform/win32/grafexp.manifest)

# The exe from the program's code and the exe-only code, learning the high-contrast mode from
# `contrast_source`. MinGW's own runtime goes inside the exe, so that it needs no DLL beyond the
# system's. The header carries no link time, so that the same sources make the same exe.
function(add_grafexp_exe target contrast_source)
  add_executable(${target} WIN32 ${PROGRAM_SOURCES} ${PROJECT_SOURCE_DIR}/app/winmain.cpp ${RESOURCE_SCRIPT}
                 ${EXE_ACCESSIBILITY_SOURCES} ${contrast_source} ${PROJECT_SOURCE_DIR}/platform/win32/manifest.rc)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp)
  target_link_libraries(${target} PRIVATE grafexp_accessible_model oleacc ole32 oleaut32 uuid winmm)
endfunction()
add_grafexp_exe(grafexp ${EXE_SYSTEM_CONTRAST_SOURCE})
# The tests' copy, the same exe but for where it learns the high-contrast mode (Wine's tests use it).
add_grafexp_exe(grafexp_registry_contrast ${REGISTRY_CONTRAST_SOURCE})

# The downloads for schools: the zip and the installer.
include(${PROJECT_SOURCE_DIR}/cmake/package_windows.cmake)

# The drawing program of the differential test, built here against the system's own GDI.
add_subdirectory(tests/difftest)
add_subdirectory(tests/msaa)
add_subdirectory(tests/wine_contrast)
