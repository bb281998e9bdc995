# Header-only libraries of the build machine for the Windows build: Debian
# packages nlohmann-json and CLI11 for the native compiler only, and their
# headers serve the cross compiler as they are. Only the library's own folder
# is put on the include path (a link to it in the build folder), never the
# whole /usr/include.
#   k58627_host_headers(nlohmann_json::nlohmann_json nlohmann)
function(k58627_host_headers target folder)
  if(TARGET ${target})
    return()
  endif()
  set(root ${CMAKE_BINARY_DIR}/host-headers/${folder})
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/setup.sh")
  endif()
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} INTERFACE ${root})
endfunction()
