# Writes the compiled resources INPUT (a .res file) as a C++ byte array to OUTPUT, so that the
# native build links the very template that the Windows build carries.
# Usage: cmake -DINPUT=... -DOUTPUT=... -P embed_resources.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n  " bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
  "// Generated from the compiled resource script; do not edit.\n"
  "#include \"user/embedded_resources.h\"\n\n"
  "extern \"C\" const unsigned char layer_resource_data[] = {\n  ${bytes}\n};\n"
  "extern \"C\" const std::size_t layer_resource_size = ${size};\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
