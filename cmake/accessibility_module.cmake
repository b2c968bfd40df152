# The accessibility module: the window on the desktop's accessibility bus through ATK and its AT-SPI
# bridge (platform/host/atk/), a shared object that the program loads only when a bus may be there,
# so that a person who uses no assistive technology never loads ATK, GLib or D-Bus. It is
# installed in a folder of the program's own, where the program looks for it by its own path; in
# the build folder it lies beside the program. That folder is two below lib, not one: a module
# loaded by its path is none of the system's libraries, and CPack's Debian package runs ldconfig
# at install for any shared object in lib or one folder below it.
pkg_check_modules(ATK_BRIDGE REQUIRED IMPORTED_TARGET atk atk-bridge-2.0 dbus-1)
set(GRAFEXP_ACCESSIBILITY_MODULE_DIR lib/grafexp/modules)
set(GRAFEXP_ACCESSIBILITY_MODULE_NAME grafexp-accessibility.so)

# The snapshot and its differences, plain C++, apart for the unit tests.
add_library(accessibility_snapshot STATIC ${PROJECT_SOURCE_DIR}/platform/host/atk/atk_snapshot.cpp)
target_include_directories(accessibility_snapshot PUBLIC ${PROJECT_SOURCE_DIR}/platform)
set_target_properties(accessibility_snapshot PROPERTIES POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden)

add_library(grafexp_accessibility MODULE
  ${PROJECT_SOURCE_DIR}/platform/host/atk/atk_module.cpp
  ${PROJECT_SOURCE_DIR}/platform/host/atk/atk_objects.cpp
  ${PROJECT_SOURCE_DIR}/platform/host/atk/atk_switch.cpp
  ${PROJECT_SOURCE_DIR}/platform/host/atk/atk_tree.cpp)
target_link_libraries(grafexp_accessibility PRIVATE accessibility_snapshot PkgConfig::ATK_BRIDGE)
set_target_properties(grafexp_accessibility PROPERTIES
  PREFIX "" OUTPUT_NAME grafexp-accessibility SUFFIX .so
  LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_link_options(grafexp_accessibility PRIVATE -Wl,--no-undefined -Wl,--as-needed)
# Its C++ runtime is linked in, as the program's is (cmake/native_build.cmake): nothing but C types
# crosses between the two.
if(NOT GRAFEXP_SANITIZE)
  target_link_options(grafexp_accessibility PRIVATE -static-libstdc++ -static-libgcc)
endif()
install(TARGETS grafexp_accessibility LIBRARY DESTINATION ${GRAFEXP_ACCESSIBILITY_MODULE_DIR})

# The program finds the module from its own folder: bin/../lib/grafexp/modules when installed.
target_compile_definitions(layer_host PRIVATE
  GRAFEXP_ACCESSIBILITY_MODULE_INSTALLED="../${GRAFEXP_ACCESSIBILITY_MODULE_DIR}/${GRAFEXP_ACCESSIBILITY_MODULE_NAME}")
add_dependencies(grafexp grafexp_accessibility)
