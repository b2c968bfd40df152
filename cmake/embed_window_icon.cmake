# Writes the window icon's RGBA bytes INPUT (SIDE × SIDE pixels, from scripts/make-icons.sh) as a C++
# byte array to OUTPUT, which the Linux build links in for the SDL host.
# Usage: cmake -DINPUT=... -DOUTPUT=... -DSIDE=... -P embed_window_icon.cmake
include(${CMAKE_CURRENT_LIST_DIR}/byte_array.cmake)
read_bytes_as_cpp_array("${INPUT}" bytes size)
math(EXPR expected "${SIDE} * ${SIDE} * 4")
if(NOT size EQUAL expected)
  message(FATAL_ERROR "${INPUT} does not hold ${SIDE} x ${SIDE} RGBA pixels")
endif()
string(CONCAT text
  "// Generated from the program's icon; do not edit.\n"
  "#include \"host/sdl/sdl_window_icon.h\"\n\n"
  "extern \"C\" const unsigned char layer_window_icon_rgba[] = {\n  ${bytes}\n};\n"
  "extern \"C\" const int layer_window_icon_side = ${SIDE};\n")
write_if_changed("${OUTPUT}" "${text}")
