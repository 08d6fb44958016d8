# The browser build's dependencies, from the same Debian packages as the desktop's:
# - SDL2 is Debian's source package built with emscripten into a static library by
#   scripts/web-sdl2.sh (run here when its result is not there yet);
# - OpenAL and OpenGL ES 3.0 (WebGL 2) are emscripten's own;
# - glm, nlohmann-json, CLI11, spdlog with fmt and stb are used as headers only, seen
#   through a folder of links so the rest of /usr/include stays out of the browser's
#   system headers.
set(QUADRANT_WEB_SDL2 ${PROJECT_SOURCE_DIR}/build/web-sdl2/install CACHE PATH
  "SDL2 built for the browser (scripts/web-sdl2.sh)")
if(NOT EXISTS ${QUADRANT_WEB_SDL2}/lib/libSDL2.a)
  message(STATUS "Building SDL2 for the browser (scripts/web-sdl2.sh)")
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/web-sdl2.sh RESULT_VARIABLE sdl2_result)
  if(NOT sdl2_result EQUAL 0 OR NOT EXISTS ${QUADRANT_WEB_SDL2}/lib/libSDL2.a)
    message(FATAL_ERROR "SDL2 for the browser is missing: run scripts/web-sdl2.sh")
  endif()
endif()
add_library(SDL2::SDL2 STATIC IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION ${QUADRANT_WEB_SDL2}/lib/libSDL2.a
  INTERFACE_INCLUDE_DIRECTORIES ${QUADRANT_WEB_SDL2}/include/SDL2)

add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_OPTIONS "-lopenal")

set(host_headers ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${host_headers})
foreach(dir glm nlohmann CLI spdlog fmt)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/bootstrap.sh")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${host_headers}/${dir} SYMBOLIC)
endforeach()
foreach(lib glm::glm nlohmann_json::nlohmann_json CLI11::CLI11 spdlog::spdlog)
  add_library(${lib} INTERFACE IMPORTED)
  set_target_properties(${lib} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${host_headers}
    INTERFACE_INCLUDE_DIRECTORIES ${host_headers})
endforeach()
# Debian's spdlog is built against the separate fmt; both are used as headers here.
set_target_properties(spdlog::spdlog PROPERTIES INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)
set(STB_INCLUDE_DIR /usr/include/stb)
