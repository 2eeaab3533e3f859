# What `cmake --install` puts under the prefix: the header, the versioned
# shared library with its links, the command-line tool, a CMake package
# (find_package(korvel) gives korvel::korvel) and a pkg-config file. Both
# package files find the prefix from where they lie, so the tree can be
# installed with `cmake --install BUILD --prefix DIR` and moved.
include(CMakePackageConfigHelpers)

set(KORVEL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/korvel)
set(KORVEL_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(TARGETS korvel EXPORT korvelTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS korvel_cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/korvel/korvel.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/korvel)

install(EXPORT korvelTargets NAMESPACE korvel:: DESTINATION ${KORVEL_CMAKE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/korvelConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/korvelConfig.cmake
                              INSTALL_DESTINATION ${KORVEL_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/korvelConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/korvelConfig.cmake
              ${PROJECT_BINARY_DIR}/korvelConfigVersion.cmake
        DESTINATION ${KORVEL_CMAKE_DIR})

# The pkg-config file: the prefix is the folder the file lies in, up as many
# levels as the pkg-config folder lies below the prefix.
file(RELATIVE_PATH KORVEL_PC_TO_PREFIX /prefix/${KORVEL_PKGCONFIG_DIR} /prefix)
string(REGEX REPLACE "/$" "" KORVEL_PC_TO_PREFIX "${KORVEL_PC_TO_PREFIX}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/korvel.pc.in ${PROJECT_BINARY_DIR}/korvel.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/korvel.pc DESTINATION ${KORVEL_PKGCONFIG_DIR})

# The Python package, beside the library it loads: it finds
# lib/libkorvel.so.1 up from where it lies.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/python/korvel
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/python3/dist-packages
        FILES_MATCHING PATTERN "*.py")
