# The 32-bit Windows build: the program's code against the platform's own headers and libraries,
# with the dialog and version resources compiled in.
enable_language(RC)
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 1252")
add_executable(grafexp WIN32 ${PROGRAM_SOURCES} ${PROJECT_SOURCE_DIR}/app/winmain.cpp ${RESOURCE_SCRIPT})
target_include_directories(grafexp PRIVATE ${PROJECT_SOURCE_DIR})
# MinGW's own runtime goes inside the exe, so that it needs no DLL beyond the system's.
target_link_options(grafexp PRIVATE -static -static-libgcc -static-libstdc++)

# The downloads for schools: the zip and the installer.
include(${PROJECT_SOURCE_DIR}/cmake/package_windows.cmake)

# The drawing program of the differential test, built here against the system's own GDI.
add_subdirectory(tests/difftest)
