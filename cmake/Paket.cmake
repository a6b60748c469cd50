# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, made by `cpack -G DEB` from the install rules:
# zifferkiste_<version>_<arch>.deb with its dependencies found by dpkg-shlibdeps.

# Debian requires a maintainer; whoever builds the package for a school names themselves
# here ("Name <address>"); by default it is the project's own name.
set(ZK_BETREUER "Zifferkiste-Team" CACHE STRING "Maintainer of the Debian package")

# Debian wants the copyright and a compressed changelog in /usr/share/doc/<package>; the
# package carries no Debian revision, so its changelog is changelog.gz.
set(zk_doku ${CMAKE_INSTALL_DATADIR}/doc/zifferkiste)
set(ZK_CHANGELOG_DATUM "Tue, 15 Dec 2026 12:00:00 +0000")
configure_file(${PROJECT_SOURCE_DIR}/data/paket/changelog.in
               ${PROJECT_BINARY_DIR}/paket/changelog @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/paket/changelog.gz
    COMMAND ${ZK_GZIP} -9nf -k ${PROJECT_BINARY_DIR}/paket/changelog
    DEPENDS ${PROJECT_BINARY_DIR}/paket/changelog
    COMMENT "changelog.gz")
add_custom_target(zk_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/paket/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/data/paket/copyright
              ${PROJECT_BINARY_DIR}/paket/changelog.gz
              ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${zk_doku})

# Without an address the maintainer field and the changelog's last line are not as Debian
# wants them: lintian is told that this is on purpose.
if(NOT ZK_BETREUER MATCHES "<[^<>@ ]+@[^<>@ ]+>$")
    configure_file(${PROJECT_SOURCE_DIR}/data/paket/lintian-overrides.in
                   ${PROJECT_BINARY_DIR}/paket/lintian/zifferkiste @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/paket/lintian/zifferkiste
            DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zifferkiste)
set(CPACK_PACKAGE_VENDOR "Zifferkiste-Team")
set(CPACK_PACKAGE_CONTACT "${ZK_BETREUER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching tool simulating a register machine")
# Lines of the extended description as Debian wants them: below 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Zifferkiste simulates a random-access machine with one accumulator and 999"
    "memory cells. Learners type a program, hand it to the machine and run it in"
    "full or step by step, while the window shows the accumulator, the line that"
    "runs next and a trace of the memory that grows with every store."
    "."
    "The headless runner zkrun runs program files without a window, so that"
    "teachers can check a class's programs in a batch. The package brings the"
    "help text, a printable sheet of all instructions and example programs."
    "All texts of the program are German.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(ZK_HEIMAT)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZK_HEIMAT}")
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What dpkg-shlibdeps cannot see: the fonts the window asks for by name, and Qt's own German
# texts for its dialogs and buttons, which school images installed without recommended
# packages would otherwise miss.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation | fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
