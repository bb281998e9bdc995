# `cmake --install`: the player in bin/, the component library and the
# automation library it shares with its hosts in lib/k58627/, the course
# files and the example sessions in share/k58627/, the manual page, and the
# README, docs/, copyright and changelog in share/doc/k58627/. CPack makes two
# .debs of it, as Debian packages are: k58627, with the binaries stripped, and
# k58627-dbg, their debug information (docs/packaging.md).

set(CPACK_PACKAGING_INSTALL_PREFIX ${K58627_PACKAGE_PREFIX})
set(K58627_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/k58627)
set(K58627_MAINTAINER "K58627 Developers <developers@k58627.org>" CACHE STRING
    "The packages' maintainer, as Debian's Maintainer field writes one")

install(TARGETS k58627 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT main)
install(TARGETS K58627 k58627_automation LIBRARY DESTINATION ${K58627_INSTALL_LIBDIR} COMPONENT main)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/course/ DESTINATION ${K58627_INSTALL_DATADIR}/course COMPONENT main)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${K58627_INSTALL_DATADIR}/examples COMPONENT main)

# The manual page k58627(1), made from the player's own --help by help2man,
# with the sections that --help has not (packaging/k58627.h2m.in); the
# changelog compressed as Debian's are.
find_program(K58627_HELP2MAN help2man REQUIRED)
set(K58627_MANUAL_LIBDIR ${CPACK_PACKAGING_INSTALL_PREFIX}/${K58627_INSTALL_LIBDIR})
set(K58627_MANUAL_DATADIR ${CPACK_PACKAGING_INSTALL_PREFIX}/${K58627_INSTALL_DATADIR})
set(K58627_MANUAL_DOCDIR ${CPACK_PACKAGING_INSTALL_PREFIX}/${K58627_INSTALL_DOCDIR})
set(packaging ${PROJECT_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/packaging/k58627.h2m.in ${packaging}/k58627.h2m @ONLY)
add_custom_command(
  OUTPUT ${packaging}/k58627.1.gz
  COMMAND ${K58627_HELP2MAN} --no-info --include=${packaging}/k58627.h2m --output=${packaging}/k58627.1
          $<TARGET_FILE:k58627>
  COMMAND gzip -9nf ${packaging}/k58627.1
  DEPENDS k58627 ${packaging}/k58627.h2m
  COMMENT "Writing the manual page k58627(1) from k58627 --help" VERBATIM)
add_custom_command(
  OUTPUT ${packaging}/changelog.gz
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${packaging}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the changelog")
add_custom_target(k58627_package_files ALL DEPENDS ${packaging}/k58627.1.gz ${packaging}/changelog.gz)

# The changelog's latest entry names the version being built.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog latest LIMIT_COUNT 1)
if(NOT latest MATCHES "^k58627 \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: its first entry is not version ${PROJECT_VERSION}: ${latest}")
endif()

install(FILES ${packaging}/k58627.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT main)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/packaging/copyright ${packaging}/changelog.gz
        DESTINATION ${K58627_INSTALL_DOCDIR} COMPONENT main)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${K58627_INSTALL_DOCDIR}/docs COMPONENT main)
# The debug package carries its own copy of both, as every Debian package does.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${packaging}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/k58627-dbg COMPONENT debug EXCLUDE_FROM_ALL)

# The installed binaries find the private libraries beside or below them. The
# build tree keeps those libraries where the player finds them the same way
# (../lib/k58627 from its folder), so one run path serves both trees and the
# install copies the binaries as they are: a run path that the install rewrites
# is padded by CMake with an empty entry, which the loader takes for the current
# folder, looking there first for every library the player loads.
get_target_property(k58627_player_dir k58627 BINARY_DIR)
cmake_path(SET K58627_PRIVATE_LIBRARY_DIR NORMALIZE "${k58627_player_dir}/${K58627_BIN_TO_LIB}")
set_target_properties(K58627 k58627_automation PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${K58627_PRIVATE_LIBRARY_DIR})
set_target_properties(k58627 PROPERTIES INSTALL_RPATH "$ORIGIN/${K58627_BIN_TO_LIB}" BUILD_WITH_INSTALL_RPATH ON)
set_target_properties(K58627 PROPERTIES INSTALL_RPATH "$ORIGIN" BUILD_WITH_INSTALL_RPATH ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME k58627)
set(CPACK_PACKAGE_VENDOR "K58627")
set(CPACK_PACKAGE_CONTACT "${K58627_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL main debug)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_MAIN_PACKAGE_NAME k58627)
set(CPACK_DEBIAN_MAIN_PACKAGE_SECTION education)
# Each description's first line is its synopsis.
set(CPACK_DEBIAN_MAIN_DESCRIPTION "interactive exercises 701-716 of a word processor course
The exercise module of one chapter of a self-study course on a word
processor, as a component library with its class factory, with the
stand-in platform it runs on (a desktop, a word processor and a
spreadsheet application) and k58627, a command-line player that plays
the training host and the learner: a demo of every exercise, session
scripts, and practice in the terminal.")
set(CPACK_DEBIAN_MAIN_PACKAGE_SHLIBDEPS ON)
# The private libraries are not for other packages to link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${K58627_PRIVATE_LIBRARY_DIR})

set(CPACK_DEBIAN_DEBUG_PACKAGE_NAME k58627-dbg)
set(CPACK_DEBIAN_DEBUG_PACKAGE_SECTION debug)
set(CPACK_DEBIAN_DEBUG_PACKAGE_DEPENDS "k58627 (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_DEBUG_DESCRIPTION "debug symbols for k58627
The debug information of the k58627 player, the component library
libK58627.so and the automation library, which debuggers find by the
binaries' debug links.")
include(CPack)
