# The native Linux build: the program's code against our platform layer, shown through SDL2.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(XLIB REQUIRED IMPORTED_TARGET x11)
include(${PROJECT_SOURCE_DIR}/cmake/program_resources.cmake)

# The platform layer: our own implementation of the Win32 calls that the program makes, one library
# a half: text (code pages) <- gdi (drawing) <- host (the screen) <- user (windows and dialogs).
# Each half is the .cpp files of the folders named for it; the entry points (platform/main/) and the
# browser's host (platform/host/browser/) are in folders of their own, so no half takes them.
function(add_layer_library name)
  cmake_parse_arguments(PARSE_ARGV 1 half "" "" "FOLDERS;LINK")
  set(sources)
  foreach(folder IN LISTS half_FOLDERS)
    file(GLOB folder_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  # The table-backed font cache is for builds without FreeType (cmake/glyph_table.cmake); this
  # build's FreeType cache looks fonts up in the table only where no face is installed.
  list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/platform/gdi/font_table_cache.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/platform/include ${PROJECT_SOURCE_DIR}/platform)
  target_link_libraries(${name} PUBLIC ${half_LINK})
endfunction()
add_layer_library(layer_text FOLDERS text)
add_layer_library(layer_gdi FOLDERS gdi LINK layer_text PkgConfig::FREETYPE PkgConfig::FONTCONFIG)
add_layer_library(layer_host FOLDERS host host/sdl host/headless host/session host/accessibility
                  LINK layer_gdi PkgConfig::SDL2 PkgConfig::XLIB)
add_layer_library(layer_user FOLDERS user LINK layer_host layer_gdi layer_text)
# The accessible model reads the program's declaration of what its dialog means (app/dialog_meaning.h).
target_include_directories(layer_user PUBLIC ${PROJECT_SOURCE_DIR})
add_library(layer INTERFACE)
target_link_libraries(layer INTERFACE layer_user layer_host layer_gdi layer_text)

# The program's code as a library, so that the tests drive the very routines that the program runs.
add_library(grafexp_program STATIC ${PROGRAM_SOURCES})
target_include_directories(grafexp_program PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/platform/include)
target_link_libraries(grafexp_program PUBLIC layer m)

# The Linux program: its entry point (platform/main/linux/) and the program's WinMain.
file(GLOB linux_main_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/main/linux/*.cpp)
add_executable(grafexp ${linux_main_sources} ${PROJECT_SOURCE_DIR}/app/winmain.cpp)
target_link_libraries(grafexp PRIVATE grafexp_program grafexp_resources layer)
# The web build's glyph table, drawn from where fontconfig finds no font at all.
grafexp_glyph_table(grafexp TABLE_ONLY)
# The C++ runtime is linked in: the program takes a small part of it, while the shared libstdc++
# costs about 1 MB of resident memory (a fifth of what the program takes beyond SDL's own) and
# thousands of symbol lookups at each start. The sanitizers' runtime must see the C++ allocations,
# so a sanitizer build keeps the shared one.
if(NOT GRAFEXP_SANITIZE)
  target_link_options(grafexp PRIVATE -static-libstdc++ -static-libgcc)
endif()

# The window on the desktop's accessibility bus, loaded only where there is one.
include(${PROJECT_SOURCE_DIR}/cmake/accessibility_module.cmake)

# The window icon, the desktop's files and the Debian package.
include(${PROJECT_SOURCE_DIR}/cmake/package_deb.cmake)

include(CTest)
if(BUILD_TESTING)
  add_subdirectory(tests)
endif()

# Installation: the program, its menu entry and the README.
include(GNUInstallDirs)
install(TARGETS grafexp RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/grafexp.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The licence of the face whose glyphs the program carries for a machine without fonts.
install(FILES ${PROJECT_SOURCE_DIR}/docs/font-notice.txt DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Benchmarks of the paint, the click and the start (scripts/bench.sh runs them).
add_subdirectory(bench)
