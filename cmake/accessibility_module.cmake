# The accessibility modules (platform/host/accessibility/atk/): shared objects that the program loads
# only where an accessibility bus may be, so that a person who uses no assistive technology never
# loads ATK or GLib. The switch module asks the desktop's accessibility switch through libdbus
# alone; the bridge's module puts the window on the accessibility bus through ATK and its AT-SPI
# bridge. They are installed in a folder of the program's own, where the program looks for them by
# its own path; in the build folder they lie beside the program. That folder is two below lib, not
# one: a module loaded by its path is none of the system's libraries, and CPack's Debian package
# runs ldconfig at install for any shared object in lib or one folder below it.
pkg_check_modules(ATK_BRIDGE REQUIRED IMPORTED_TARGET atk atk-bridge-2.0)
pkg_check_modules(DBUS REQUIRED IMPORTED_TARGET dbus-1)
pkg_check_modules(ATSPI REQUIRED IMPORTED_TARGET atspi-2)
set(GRAFEXP_ACCESSIBILITY_MODULE_DIR lib/grafexp/modules)

# The snapshot and its differences, plain C++, apart for the unit tests.
add_library(accessibility_snapshot STATIC ${PROJECT_SOURCE_DIR}/platform/host/accessibility/atk/atk_snapshot.cpp)
target_include_directories(accessibility_snapshot PUBLIC ${PROJECT_SOURCE_DIR}/platform)
set_target_properties(accessibility_snapshot PROPERTIES POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden)

function(add_accessibility_module target file_name)
  add_library(${target} MODULE ${ARGN})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/platform)
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME ${file_name} SUFFIX .so
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_options(${target} PRIVATE -Wl,--no-undefined -Wl,--as-needed)
  # Its C++ runtime is linked in, as the program's is (cmake/native_build.cmake): nothing but C
  # types crosses between the two.
  if(NOT GRAFEXP_SANITIZE)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
  install(TARGETS ${target} LIBRARY DESTINATION ${GRAFEXP_ACCESSIBILITY_MODULE_DIR})
  add_dependencies(grafexp ${target})
endfunction()

add_accessibility_module(grafexp_accessibility_switch grafexp-accessibility-switch
  ${PROJECT_SOURCE_DIR}/platform/host/accessibility/atk/switch_module.cpp)
target_link_libraries(grafexp_accessibility_switch PRIVATE PkgConfig::DBUS)

add_accessibility_module(grafexp_accessibility grafexp-accessibility
  ${PROJECT_SOURCE_DIR}/platform/host/accessibility/atk/atk_module.cpp
  ${PROJECT_SOURCE_DIR}/platform/host/accessibility/atk/atk_objects.cpp
  ${PROJECT_SOURCE_DIR}/platform/host/accessibility/atk/atk_tree.cpp
  ${PROJECT_SOURCE_DIR}/platform/host/accessibility/atk/atk_bus_return.cpp)
target_link_libraries(grafexp_accessibility PRIVATE accessibility_snapshot PkgConfig::ATK_BRIDGE PkgConfig::ATSPI
  PkgConfig::DBUS)

# The settings portal module: the desktop's contrast preference, through libdbus alone.
add_accessibility_module(grafexp_settings_portal grafexp-settings-portal
  ${PROJECT_SOURCE_DIR}/platform/host/sdl/portal/portal_module.cpp)
target_link_libraries(grafexp_settings_portal PRIVATE PkgConfig::DBUS)

# The program finds the modules from its own folder: bin/../lib/grafexp/modules when installed.
target_compile_definitions(layer_host PRIVATE
  GRAFEXP_ACCESSIBILITY_MODULE_FOLDER="../${GRAFEXP_ACCESSIBILITY_MODULE_DIR}"
  GRAFEXP_ACCESSIBILITY_SWITCH_MODULE="grafexp-accessibility-switch.so"
  GRAFEXP_ACCESSIBILITY_BRIDGE_MODULE="grafexp-accessibility.so"
  GRAFEXP_PORTAL_MODULE="grafexp-settings-portal.so")
