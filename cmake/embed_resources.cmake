# Writes the compiled resources INPUT (a .res file) as a C++ byte array to OUTPUT, so that the
# native build links the very template that the Windows build carries.
# Usage: cmake -DINPUT=... -DOUTPUT=... -P embed_resources.cmake
include(${CMAKE_CURRENT_LIST_DIR}/byte_array.cmake)
read_bytes_as_cpp_array("${INPUT}" bytes size)
string(CONCAT text
  "// Generated from the compiled resource script; do not edit.\n"
  "#include \"user/embedded_resources.h\"\n\n"
  "extern \"C\" const unsigned char layer_resource_data[] = {\n  ${bytes}\n};\n"
  "extern \"C\" const std::size_t layer_resource_size = ${size};\n")
write_if_changed("${OUTPUT}" "${text}")
