# Writes the window icon's RGBA bytes INPUT (SIDE × SIDE pixels, from scripts/make-icons.sh) as a C++
# byte array to OUTPUT, which the Linux build links in for the SDL host.
# Usage: cmake -DINPUT=... -DOUTPUT=... -DSIDE=... -P embed_window_icon.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR expected "${SIDE} * ${SIDE} * 4 * 2")
if(NOT hex_length EQUAL expected)
  message(FATAL_ERROR "${INPUT} does not hold ${SIDE} x ${SIDE} RGBA pixels")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n  " bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
  "// Generated from the program's icon; do not edit.\n"
  "#include \"host/sdl_window_icon.h\"\n\n"
  "extern \"C\" const unsigned char layer_window_icon_rgba[] = {\n  ${bytes}\n};\n"
  "extern \"C\" const int layer_window_icon_side = ${SIDE};\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
