# The glyph table: text for a build without FreeType or fontconfig (the web build). A native tool,
# glyph_table (tools/glyph_table/), renders every font that the program and the layer create with
# the Linux build's own font code and faces, and writes them as a C++ source; the table-backed font
# cache (platform/gdi/font_table_cache.cpp) serves text from it, pixel for pixel the Linux build's.
#
#   grafexp_glyph_table(<target> [TABLE_ONLY])
#
# adds to <target> the generated table and the table-backed font cache; the table's lookup
# (platform/gdi/font_table.cpp) is the layer's own. The target must then leave out
# platform/gdi/font_cache.cpp and platform/gdi/font_table_cache.cpp of its own sources. TABLE_ONLY
# adds the table without the font cache over it (for the Linux program, which draws from it where
# no font is installed, and for a native test that links both font caches' data).
# The table is generated at build time and rebuilt when the font code, the program's fonts or
# the notice change; docs/font-notice.txt must name every face it is rendered from.
#
# Where the tool comes from:
# - in the native build, it is this build's target glyph_table (made by the first call);
# - in a cross build, GRAFEXP_GLYPH_TABLE_TOOL may name an already built tool; otherwise this same
#   source tree is configured as a native build in <build>/glyph-tool (the machine's own compiler,
#   Release, tests off) and only its glyph_table target is built there, at build time, before the
#   table is made. That native build needs what the Linux build needs (scripts/install-deps.sh).
include_guard(GLOBAL)

cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH GLYPH_TABLE_ROOT)
set(GLYPH_TABLE_NOTICE ${GLYPH_TABLE_ROOT}/docs/font-notice.txt)
set(GLYPH_TABLE_OUTPUT_DIR ${PROJECT_BINARY_DIR}/tools)

# The tool, in a native build once the program and the layer are defined: by the first use of the
# table, or else at the end of the configuration, so that a native build always has it.
function(grafexp_define_glyph_table_tool)
  if(NOT CMAKE_CROSSCOMPILING AND NOT TARGET glyph_table AND TARGET layer)
    add_executable(glyph_table ${GLYPH_TABLE_ROOT}/tools/glyph_table/glyph_table.cpp)
    target_link_libraries(glyph_table PRIVATE grafexp_program grafexp_resources layer)
    set_target_properties(glyph_table PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${GLYPH_TABLE_OUTPUT_DIR})
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL grafexp_define_glyph_table_tool)

# The tool's command and what the table's rule depends on for it, in the caller's scope.
function(grafexp_glyph_table_tool tool depends)
  grafexp_define_glyph_table_tool()
  if(TARGET glyph_table)
    set(${tool} $<TARGET_FILE:glyph_table> PARENT_SCOPE)
    set(${depends} glyph_table PARENT_SCOPE)
  elseif(GRAFEXP_GLYPH_TABLE_TOOL)
    set(${tool} ${GRAFEXP_GLYPH_TABLE_TOOL} PARENT_SCOPE)
    set(${depends} ${GRAFEXP_GLYPH_TABLE_TOOL} PARENT_SCOPE)
  else()
    set(native_build ${PROJECT_BINARY_DIR}/glyph-tool)
    set(built_tool ${native_build}/tools/glyph_table)
    if(NOT TARGET glyph_table_native)
      include(ExternalProject)
      # Always built, so that a change to the font code reaches the tool; when nothing changed the
      # tool is not relinked and the table is not remade.
      ExternalProject_Add(glyph_table_native
        SOURCE_DIR ${GLYPH_TABLE_ROOT}
        BINARY_DIR ${native_build}
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DGRAFEXP_WERROR=${GRAFEXP_WERROR}
        BUILD_COMMAND ${CMAKE_COMMAND} --build ${native_build} --target glyph_table
        INSTALL_COMMAND ""
        BUILD_ALWAYS ON
        BUILD_BYPRODUCTS ${built_tool})
    endif()
    set(${tool} ${built_tool} PARENT_SCOPE)
    set(${depends} glyph_table_native ${built_tool} PARENT_SCOPE)
  endif()
endfunction()

function(grafexp_glyph_table target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "TABLE_ONLY" "" "")
  set(table ${CMAKE_CURRENT_BINARY_DIR}/glyph_table.cpp)
  # One rule for the table in each directory that uses it, however many targets link it there.
  get_property(ruled DIRECTORY PROPERTY GRAFEXP_GLYPH_TABLE_RULE)
  if(NOT ruled)
    grafexp_glyph_table_tool(tool tool_depends)
    # In a sanitizer build the tool runs instrumented, with the system libraries' leaks let be.
    add_custom_command(OUTPUT ${table}
      COMMAND ${CMAKE_COMMAND} -E env ${GRAFEXP_SANITIZER_TEST_ENVIRONMENT} -- ${tool} ${table} ${GLYPH_TABLE_NOTICE}
      DEPENDS ${tool_depends} ${GLYPH_TABLE_NOTICE}
      COMMENT "Rendering the glyph table"
      VERBATIM)
    set_property(DIRECTORY PROPERTY GRAFEXP_GLYPH_TABLE_RULE TRUE)
  endif()
  target_sources(${target} PRIVATE ${table})
  if(NOT arg_TABLE_ONLY)
    target_sources(${target} PRIVATE ${GLYPH_TABLE_ROOT}/platform/gdi/font_table_cache.cpp)
  endif()
  target_include_directories(${target} PRIVATE ${GLYPH_TABLE_ROOT}/platform ${GLYPH_TABLE_ROOT}/platform/include)
endfunction()
