# Copies the course's files and the whole-file examples of the format page into
# the corpus folder CORPUS.
file(GLOB course_files ${SOURCE}/course/*)
foreach(path IN LISTS course_files)
  if(NOT IS_DIRECTORY ${path})
    get_filename_component(name ${path} NAME)
    configure_file(${path} ${CORPUS}/course-${name} COPYONLY)
  endif()
endforeach()

file(READ ${SOURCE}/docs/document-format.md page)
string(REGEX MATCHALL "```json\n{[^`]*```" blocks "${page}")
set(index 0)
foreach(block IN LISTS blocks)
  string(REGEX REPLACE "^```json\n" "" block "${block}")
  string(REGEX REPLACE "```$" "" block "${block}")
  file(WRITE ${CORPUS}/example-${index}.json "${block}")
  math(EXPR index "${index} + 1")
endforeach()
