# `cmake --install`: the player in bin/, the component library and the
# automation library it shares with its hosts in lib/k58627/, the course
# files and the example sessions in share/k58627/. CPack makes a .deb of it.

install(TARGETS k58627 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS K58627 k58627_automation LIBRARY DESTINATION ${K58627_INSTALL_LIBDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/course/ DESTINATION ${K58627_INSTALL_DATADIR}/course)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${K58627_INSTALL_DATADIR}/examples)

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
set(CPACK_PACKAGE_CONTACT "K58627 maintainers <k58627@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Interactive exercises 701-716 of a word processor course, with a stand-in platform and the k58627 player")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The private libraries are not for other packages to link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${K58627_PRIVATE_LIBRARY_DIR})
include(CPack)
