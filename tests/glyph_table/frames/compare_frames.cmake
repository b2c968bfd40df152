# Runs the scenario over both font caches and fails unless their frames are the same bytes.
# Usage: cmake -DFREETYPE=<renderer> -DTABLE=<renderer> -DOUTPUT_DIR=<dir> -P compare_frames.cmake
foreach(variant FREETYPE TABLE)
  set(frames ${OUTPUT_DIR}/frames-${variant}.ppm)
  execute_process(COMMAND ${${variant}} ${frames} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the ${variant} renderer failed: ${result}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT_DIR}/frames-FREETYPE.ppm ${OUTPUT_DIR}/frames-TABLE.ppm
                RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "the glyph table draws otherwise than FreeType; see the frames in ${OUTPUT_DIR}")
endif()
