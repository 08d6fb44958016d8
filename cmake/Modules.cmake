# Shared compile settings for every target of the project.
add_library(quadrant_options INTERFACE)
target_compile_options(quadrant_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports impossible overlaps in inlined std::string concatenation at -O2 and
  # above (a known false positive of -Wrestrict); it would fail every optimised build.
  target_compile_options(quadrant_options INTERFACE -Wno-restrict)
endif()
if(QUADRANT_WERROR)
  target_compile_options(quadrant_options INTERFACE -Werror)
endif()
target_compile_definitions(quadrant_options INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL
  QUADRANT_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
target_include_directories(quadrant_options INTERFACE ${PROJECT_SOURCE_DIR})

# quadrant_module(NAME DIR [DEPS ...]): a static library from every .cpp in DIR
# (one level, plus its subfolders), so adding a file needs no CMake edit.
function(quadrant_module name dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    message(FATAL_ERROR "module ${name}: no .cpp files in ${dir}")
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC quadrant_options ${M_DEPS})
endfunction()

# quadrant_test(NAME DIR [DEPS ...]): a GoogleTest program from every .cpp in DIR.
# WINDOW: the tests open a real window (OpenGL through Mesa). Under AddressSanitizer
# the Mesa driver is preloaded, so its leak reports at unload resolve to known frames.
set(QUADRANT_MESA_DRIVER /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so)
function(quadrant_test name dir)
  cmake_parse_arguments(M "WINDOW" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE quadrant_options ${M_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  set(env "")
  if(M_WINDOW AND CMAKE_CXX_FLAGS MATCHES "sanitize=address" AND EXISTS ${QUADRANT_MESA_DRIVER})
    set(env PROPERTIES ENVIRONMENT "LD_PRELOAD=${QUADRANT_MESA_DRIVER}")
  endif()
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_MODE PRE_TEST ${env})
endfunction()
