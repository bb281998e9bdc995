# The README's layer map, enforced by the build. A library of one layer puts
# on its include path an include view: a folder of the build tree that holds
# links to its own folders only, spelled as the sources include them
# ("standin/word/...", and "automation/..." for a folder of src/). It reaches
# the layers below it through the views of the libraries it links, so an
# include of a folder its line of the map does not allow fails to compile.
# Tests and benchmarks put the whole tree on their include paths.
#   k58627_include_view(k58627_standin_word standin/word)
function(k58627_include_view target)
  set(view ${CMAKE_BINARY_DIR}/include-views/${target})
  foreach(folder IN LISTS ARGN)
    string(REGEX REPLACE "^src/" "" spelled ${folder})
    get_filename_component(parent ${view}/${spelled} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${view}/${spelled})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${view}/${spelled} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC ${view})
endfunction()
