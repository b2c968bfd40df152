# The resource script, compiled by the same resource compiler as for Windows and linked in as bytes
# (the object library grafexp_resources), for the builds that run on our platform layer.
find_program(WINDRES i686-w64-mingw32-windres REQUIRED)
set(RESOURCE_RES ${PROJECT_BINARY_DIR}/grafexp.res)
set(RESOURCE_CPP ${PROJECT_BINARY_DIR}/grafexp_resources.cpp)
add_custom_command(OUTPUT ${RESOURCE_RES}
  COMMAND ${WINDRES} -c 1252 -O res -I ${PROJECT_SOURCE_DIR}/res -i ${RESOURCE_SCRIPT} -o ${RESOURCE_RES}
  DEPENDS ${RESOURCE_SCRIPT} ${PROJECT_SOURCE_DIR}/res/resource.h
  COMMENT "Compiling the resource script")
add_custom_command(OUTPUT ${RESOURCE_CPP}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${RESOURCE_RES} -DOUTPUT=${RESOURCE_CPP} -P ${PROJECT_SOURCE_DIR}/cmake/embed_resources.cmake
  DEPENDS ${RESOURCE_RES} ${PROJECT_SOURCE_DIR}/cmake/embed_resources.cmake ${PROJECT_SOURCE_DIR}/cmake/byte_array.cmake)
add_library(grafexp_resources OBJECT ${RESOURCE_CPP})
target_include_directories(grafexp_resources PRIVATE ${PROJECT_SOURCE_DIR}/platform)
