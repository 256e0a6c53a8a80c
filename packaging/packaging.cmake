# Installation and the Debian package: `cmake --install BUILD --prefix DIR`
# lays out bin/, share/lifebench/images/, the man page, the desktop entry and
# the icons; `cpack -G DEB` in the build directory makes lifebench_*.deb of
# the same files. Included from the top-level CMakeLists.txt.
# LIFEBENCH_SAMPLES_DESTINATION and LIFEBENCH_SAMPLES_FROM_BINDIR come from
# the top-level CMakeLists.txt, which gives the program the same path.
set(LIFEBENCH_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)

install(TARGETS lifebench RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (cmake --install --strip, and the package) also drops
# the compilers' notes, as Debian's own packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/lifebench\")
  endif()")

# The desktop launcher finds the program and the samples from where it lies,
# so an installed tree works under any prefix.
configure_file(${LIFEBENCH_PACKAGING}/lifebench-desktop.in ${CMAKE_BINARY_DIR}/lifebench-desktop @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
install(PROGRAMS ${CMAKE_BINARY_DIR}/lifebench-desktop DESTINATION ${CMAKE_INSTALL_BINDIR})

# The sample stamps and patterns: the whole images/ folder, whatever it holds
# when the install runs (samples added later need no new cmake run), and the
# folder itself even while the repository has none.
install(DIRECTORY DESTINATION ${LIFEBENCH_SAMPLES_DESTINATION})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/images/ DESTINATION ${LIFEBENCH_SAMPLES_DESTINATION} OPTIONAL)

# The man page: the program's own --help, made into a page by help2man, with
# the menus and files added from lifebench.h2m. lifebench-desktop shares it.
find_program(HELP2MAN help2man REQUIRED)
set(LIFEBENCH_MAN ${CMAKE_BINARY_DIR}/man/lifebench.1)
add_custom_command(
  OUTPUT ${LIFEBENCH_MAN}.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND ${HELP2MAN} --no-info --section 1 --include ${LIFEBENCH_PACKAGING}/lifebench.h2m
          --output ${LIFEBENCH_MAN} $<TARGET_FILE:lifebench>
  COMMAND gzip -9nf ${LIFEBENCH_MAN}
  COMMAND ${CMAKE_COMMAND} -E create_symlink lifebench.1.gz ${CMAKE_BINARY_DIR}/man/lifebench-desktop.1.gz
  DEPENDS lifebench ${LIFEBENCH_PACKAGING}/lifebench.h2m
  COMMENT "Making the man page from lifebench --help")
add_custom_target(manpage ALL DEPENDS ${LIFEBENCH_MAN}.gz)
install(FILES ${LIFEBENCH_MAN}.gz ${CMAKE_BINARY_DIR}/man/lifebench-desktop.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${LIFEBENCH_PACKAGING}/lifebench.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The MIME types of the pattern formats, which the desktop entry names, so a
# file manager opens a pattern file with the launcher.
install(FILES ${LIFEBENCH_PACKAGING}/lifebench-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME lifebench.xml)
# The icons are made by scripts/make-icon.sh and kept in the repository, one
# folder per size (icons/16x16/lifebench.png, ...).
file(GLOB LIFEBENCH_ICON_SIZES RELATIVE ${LIFEBENCH_PACKAGING}/icons ${LIFEBENCH_PACKAGING}/icons/*x*)
foreach(size ${LIFEBENCH_ICON_SIZES})
  install(FILES ${LIFEBENCH_PACKAGING}/icons/${size}/lifebench.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The one setting that names who answers for the package: its Maintainer
# field, the changelog's sign-off and the copyright file's contact. The
# default is the identity the project's commits are made under.
set(LIFEBENCH_DEFAULT_MAINTAINER "lifebench maintainers <maintainers@users.noreply.c-seed-4d6e9f98.example>")
set(LIFEBENCH_MAINTAINER "${LIFEBENCH_DEFAULT_MAINTAINER}" CACHE STRING
    "Maintainer of the Debian package, as \"Name <address>\"")
# Build folders configured before kept the old placeholder, an address at
# localhost that no mail reaches.
if(LIFEBENCH_MAINTAINER STREQUAL "lifebench developers <lifebench@localhost>")
  set_property(CACHE LIFEBENCH_MAINTAINER PROPERTY VALUE "${LIFEBENCH_DEFAULT_MAINTAINER}")
endif()
# The copyright file and the changelog (gzip'd without a time stamp, as
# Debian wants), in share/doc/lifebench beside the README. The changelog's
# newest entry must be for this version (tests/packaging/lintian_test.sh).
configure_file(${LIFEBENCH_PACKAGING}/copyright.in ${CMAKE_BINARY_DIR}/doc/copyright @ONLY)
configure_file(${LIFEBENCH_PACKAGING}/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.gz
  COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/doc/changelog > ${CMAKE_BINARY_DIR}/doc/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog
  COMMENT "Compressing the changelog")
add_custom_target(changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/doc/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# --- the Debian package -------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lifebench)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${LIFEBENCH_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard-driven workbench for Conway's Game of Life")
# The summary above is the first line of the package's description; CPack
# indents these lines below it and writes the empty one as " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A world of 136 x 60 cells that wraps around at all four edges, shown on a
720 x 348 two-colour screen and worked through pull-down menus that can be
reshaped, re-keyed and driven with key macros. Blocks of cells can be filled,
emptied, inverted, written to stamp files and stamped back.

It runs in a window, and headless (keys from a script, the screen written as
a PNG) for tests and batch runs.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debian keeps "games" for programs in /usr/games; a Life workbench in
# /usr/bin is filed under science.
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# dpkg-shlibdeps declares the shared libraries the binary links (SDL2, libpng
# and the C++ runtime) with the versions they need.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

# --- tests of the installed tree and the package -------------------------------
if(LIFEBENCH_TESTS)
  set(LIFEBENCH_PACKAGING_TESTS ${CMAKE_SOURCE_DIR}/tests/packaging)
  foreach(test install launcher package manpage desktop_entry mime lintian icon debian_chroot)
    add_test(NAME packaging.${test}
             COMMAND ${LIFEBENCH_PACKAGING_TESTS}/${test}_test.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
    set_tests_properties(packaging.${test} PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
  endforeach()
  set_tests_properties(packaging.debian_chroot PROPERTIES TIMEOUT 600)
  # cpack installs the build tree each time it packs (install_manifest.txt
  # and the staging under the build folder): the tests that run it take
  # turns under ctest -j.
  set_tests_properties(packaging.package packaging.lintian packaging.debian_chroot PROPERTIES RESOURCE_LOCK cpack)
endif()
