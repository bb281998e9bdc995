# Writes OUTPUT, a header defining K58627_COMMIT as the source tree's commit
# ("unknown" outside a git checkout), rewriting it only when the commit
# changed so that a build after no commit recompiles nothing. Run at every
# build (see player/CMakeLists.txt): cmake -DSOURCE_DIR=... -DOUTPUT=... -P
if(DEFINED K58627_COMMIT AND NOT K58627_COMMIT STREQUAL "")
  set(commit ${K58627_COMMIT})
else()
  execute_process(COMMAND git -C ${SOURCE_DIR} describe --always --dirty --abbrev=12
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
  if(failed OR commit STREQUAL "")
    set(commit unknown)
  endif()
endif()
set(content "#pragma once\n#define K58627_COMMIT \"${commit}\"\n")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} previous)
endif()
if(NOT previous STREQUAL content)
  file(WRITE ${OUTPUT} "${content}")
endif()
