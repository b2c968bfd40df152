# Reads a binary file and gives its bytes as the body of a C++ array initialiser, sixteen to a line,
# for the scripts that link generated data into the Linux build (embed_resources.cmake,
# embed_window_icon.cmake). `size_var` gets the number of bytes.
function(read_bytes_as_cpp_array path bytes_var size_var)
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n  " bytes "${bytes}")
  set(${bytes_var} "${bytes}" PARENT_SCOPE)
  set(${size_var} "${size}" PARENT_SCOPE)
endfunction()

# Writes `text` to `path` only when it differs from what is there, so that what depends on the file
# is rebuilt only when its content changes.
function(write_if_changed path text)
  file(WRITE "${path}.tmp" "${text}")
  file(COPY_FILE "${path}.tmp" "${path}" ONLY_IF_DIFFERENT)
  file(REMOVE "${path}.tmp")
endfunction()
