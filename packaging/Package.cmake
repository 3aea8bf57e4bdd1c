# Installing and packaging: the manual page, the AppStream metadata, the licence and changelog in
# Debian's form, and a Debian package built by CPack (make package, or cpack in a build folder):
# zelkor_<version>_<arch>.deb. The program, its desktop entry and icons are installed where they
# are built (CMakeLists.txt).

# The manual page, with the version and the KEYS section filled in, compressed as Debian keeps
# manual pages. The KEYS section is written from the program's key table (device/keys.h) by
# zk_man_keys, the same table --help prints.
add_executable(zk_man_keys tools/man_keys/man_keys.cpp)
target_link_libraries(zk_man_keys PRIVATE zk_device)
set(ZK_MAN_KEYS_FILE ${CMAKE_BINARY_DIR}/man/keys.man)
set(ZK_MAN_PAGE ${CMAKE_BINARY_DIR}/man/zelkor.1)
add_custom_command(
    OUTPUT ${ZK_MAN_KEYS_FILE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND zk_man_keys ${ZK_MAN_KEYS_FILE}
    DEPENDS zk_man_keys
    COMMENT "Writing the manual page's keys"
    VERBATIM)
add_custom_command(
    OUTPUT ${ZK_MAN_PAGE}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/man/zelkor.1.in
            -DKEYS=${ZK_MAN_KEYS_FILE} -DOUTPUT=${ZK_MAN_PAGE}
            -DPROJECT_VERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/man/zelkor.1.in ${ZK_MAN_KEYS_FILE}
            ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
    COMMENT "Filling in the manual page"
    VERBATIM)

# The copyright file in Debian's machine-readable form, made from LICENSE.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE ZK_LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" _ "${ZK_LICENSE}")
set(ZK_COPYRIGHT_HOLDER "${CMAKE_MATCH_1}")
string(REGEX REPLACE "\n+$" "" ZK_LICENSE_BODY "${ZK_LICENSE}")
string(REGEX REPLACE "\n\n" "\n.\n" ZK_LICENSE_BODY "${ZK_LICENSE_BODY}")
string(REGEX REPLACE "\n" "\n " ZK_LICENSE_BODY "${ZK_LICENSE_BODY}")
file(WRITE ${CMAKE_BINARY_DIR}/doc/copyright
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: Zelkor\n\n"
     "Files: *\n"
     "Copyright: ${ZK_COPYRIGHT_HOLDER}\n"
     "License: Expat\n"
     " ${ZK_LICENSE_BODY}\n")

# Who the package names as its maintainer; a distributor sets their own.
set(ZELKOR_PACKAGE_MAINTAINER "Zelkor authors <zelkor@example.org>"
    CACHE STRING "The Debian package's Maintainer field")

# The Debian changelog (made from CHANGELOG.md) and the manual page, gzipped without a time stamp
# so that the same sources give the same package.
set(ZK_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/doc/changelog.gz)
set(ZK_MAN_GZ ${CMAKE_BINARY_DIR}/man/zelkor.1.gz)
add_custom_command(
    OUTPUT ${ZK_CHANGELOG_GZ}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/CHANGELOG.md
            -DOUTPUT=${CMAKE_BINARY_DIR}/doc/changelog "-DMAINTAINER=${ZELKOR_PACKAGE_MAINTAINER}"
            -P ${PROJECT_SOURCE_DIR}/packaging/DebianChangelog.cmake
    COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/doc/changelog
    DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/packaging/DebianChangelog.cmake
    COMMENT "Making the Debian changelog"
    VERBATIM)
add_custom_command(
    OUTPUT ${ZK_MAN_GZ}
    COMMAND gzip -9nkf ${ZK_MAN_PAGE}
    DEPENDS ${ZK_MAN_PAGE}
    COMMENT "Compressing the manual page"
    VERBATIM)
# Everything that installing takes: make package builds this target, then runs CPack.
add_custom_target(zk_install_files ALL DEPENDS ${ZK_CHANGELOG_GZ} ${ZK_MAN_GZ})
add_dependencies(zk_install_files zelkor zk_desktop_icons)

install(FILES ${ZK_MAN_GZ} DESTINATION share/man/man1)
install(FILES packaging/org.zelkor.Zelkor.metainfo.xml DESTINATION share/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/doc/copyright ${ZK_CHANGELOG_GZ} docs/scripting.md
        DESTINATION share/doc/zelkor)

# Installing and packaging take what is already built (zk_install_files) instead of building
# every test and benchmark first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelkor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pocket reference tool for electricians")
# The long description, in lines that fit Debian's 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Twenty small calculators for electricians and electrical engineers, from\n"
    "Ohm's law, power, current and horsepower to energy cost, stored energy,\n"
    "star-delta conversion, reactance, resonance, coil and capacitor sizing, and\n"
    "series and parallel networks of up to 24 components. Each works out its\n"
    "result again at every keystroke. Zelkor runs as a desktop window, in a\n"
    "terminal, and headless from scripts.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_CONTACT "${ZELKOR_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# What the binary links (the C and C++ runtimes, FreeType, libpng) dpkg-shlibdeps finds, with
# their versions; what the program opens at run time is written out, since dpkg-shlibdeps cannot
# see it: SDL2, fontconfig, ncurses and the fonts are opened by name when they are needed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0, libfontconfig1, libncursesw6, libtinfo6, fonts-dejavu-core, fonts-comic-neue")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DEPENDS ${CPACK_DEBIAN_PACKAGE_DEPENDS})
include(CPack)

# The package's checks build a .deb from this build folder: only a build linked as the package
# is (the distribution's shared libraries, a position-independent executable) gives the package.
if(NOT ZELKOR_SANITIZE AND NOT ZELKOR_FUZZ AND NOT ZELKOR_STATIC_PAINTER
   AND NOT ZELKOR_STATIC_RUNTIME AND NOT ZELKOR_FIXED_ADDRESS)
    add_subdirectory(tests/package)
endif()
