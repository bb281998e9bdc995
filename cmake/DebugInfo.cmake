# k58627_split_debug_info(TARGET [DESTINATION dir] [COMPONENT name])
#
# After TARGET links, its debug information moves into a file of its own beside
# it (TARGET_FILE + ".debug"), the binary is stripped of it (and of the
# compilers' .comment notes, as Debian's dh_strip does) and gets a
# .gnu_debuglink to that file, so that a debugger still finds the symbols. The
# same step serves the Linux package and the Windows release files (objcopy and
# strip of the toolchain in use: binutils on Linux, MinGW-w64's for PE files).
# With DESTINATION, `cmake --install` puts the .debug file there, in COMPONENT
# (default "debug"), apart from the binary's own component.
function(k58627_split_debug_info target)
  cmake_parse_arguments(arg "" "DESTINATION;COMPONENT" "" ${ARGN})
  if(NOT arg_COMPONENT)
    set(arg_COMPONENT debug)
  endif()
  if(NOT CMAKE_OBJCOPY OR NOT CMAKE_STRIP)
    message(FATAL_ERROR "k58627_split_debug_info: the toolchain has no objcopy or strip")
  endif()
  set(binary $<TARGET_FILE:${target}>)
  set(debug $<TARGET_FILE:${target}>.debug)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${binary} ${debug}
    COMMAND ${CMAKE_STRIP} --strip-debug --strip-unneeded --remove-section=.comment ${binary}
    COMMAND ${CMAKE_OBJCOPY} --add-gnu-debuglink=${debug} ${binary}
    COMMENT "Debug information of ${target} in a file of its own"
    VERBATIM)
  if(arg_DESTINATION)
    install(FILES ${debug} DESTINATION ${arg_DESTINATION} COMPONENT ${arg_COMPONENT} EXCLUDE_FROM_ALL)
  endif()
endfunction()
