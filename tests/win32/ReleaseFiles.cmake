# Fails unless each release file carries no debug information and names its
# .debug file beside it (.gnu_debuglink), which holds the debug information.
#   cmake -DOBJDUMP=... -DFILES="a.dll;b.exe" -P ReleaseFiles.cmake
foreach(file IN LISTS FILES)
  execute_process(COMMAND ${OBJDUMP} -h ${file} OUTPUT_VARIABLE sections RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} could not read ${file}")
  endif()
  if(sections MATCHES " \\.debug_")
    message(FATAL_ERROR "${file} still carries debug information")
  endif()
  if(NOT sections MATCHES " \\.gnu_debuglink ")
    message(FATAL_ERROR "${file} names no file of debug information")
  endif()
  execute_process(COMMAND ${OBJDUMP} -h ${file}.debug OUTPUT_VARIABLE sections RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT sections MATCHES " \\.debug_info ")
    message(FATAL_ERROR "${file}.debug holds no debug information")
  endif()
endforeach()
