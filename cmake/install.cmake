# Installing like a Linux program: the engine (and the pack tool when it is built), the desktop
# entry with its icon and MIME type, the AppStream metainfo, the man pages, the copyright file and
# the changelog, in the places GNUInstallDirs names. `cpack -G DEB` packs the same tree into a .deb.
# Tests, benchmarks, fuzz targets and the fixture tool have no install rules and stay out.
include(GNUInstallDirs)

set(QM_APP_ID org.quillmire.Quillmire)
set(QM_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(QM_ICON_SIZES 48 128 256)

install(TARGETS quillmire RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET quillmire-pack)
  install(TARGETS quillmire-pack RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(FILES ${QM_PACKAGING_DIR}/${QM_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QM_PACKAGING_DIR}/${QM_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${QM_PACKAGING_DIR}/${QM_APP_ID}.mime.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${QM_APP_ID}.xml)
install(FILES ${QM_PACKAGING_DIR}/${QM_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${QM_PACKAGING_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Generated files: PNG icons for desktops that do not draw SVG, and man pages compressed the way
# Debian ships them (gzip -9n: no name or time stamp, so the output repeats byte for byte).
set(QM_INSTALL_DATA_FILES)

find_program(QM_RSVG_CONVERT rsvg-convert)
if(QM_RSVG_CONVERT)
  foreach(size ${QM_ICON_SIZES})
    set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${QM_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
      COMMAND ${QM_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${QM_PACKAGING_DIR}/${QM_APP_ID}.svg
      DEPENDS ${QM_PACKAGING_DIR}/${QM_APP_ID}.svg
      COMMENT "Rendering the ${size}x${size} icon" VERBATIM)
    list(APPEND QM_INSTALL_DATA_FILES ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
else()
  message(STATUS "rsvg-convert not found: only the scalable icon is installed")
endif()

# The package's changelog, where Debian keeps it for a package without a separate upstream.
set(QM_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${QM_CHANGELOG_GZ}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${QM_PACKAGING_DIR}/changelog ${QM_CHANGELOG_GZ}
  DEPENDS ${QM_PACKAGING_DIR}/changelog
  COMMENT "Compressing the changelog" VERBATIM)
list(APPEND QM_INSTALL_DATA_FILES ${QM_CHANGELOG_GZ})
install(FILES ${QM_CHANGELOG_GZ} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(QM_MAN_PAGES ${CMAKE_SOURCE_DIR}/docs/man/quillmire.6)
if(TARGET quillmire-pack AND EXISTS ${CMAKE_SOURCE_DIR}/docs/man/quillmire-pack.1)
  list(APPEND QM_MAN_PAGES ${CMAKE_SOURCE_DIR}/docs/man/quillmire-pack.1)
endif()
foreach(page ${QM_MAN_PAGES})
  get_filename_component(name ${page} NAME)
  string(REGEX REPLACE ".*\\." "" section ${name})
  set(gz ${CMAKE_BINARY_DIR}/man/${name}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${page} ${gz}
    DEPENDS ${page}
    COMMENT "Compressing the man page ${name}" VERBATIM)
  list(APPEND QM_INSTALL_DATA_FILES ${gz})
  install(FILES ${gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()

add_custom_target(quillmire-install-data ALL DEPENDS ${QM_INSTALL_DATA_FILES})

# The install test installs the whole tree, so everything it installs is built before it.
if(TARGET quillmire_tests)
  add_dependencies(quillmire_tests quillmire-install-data)
  if(TARGET quillmire-pack)
    add_dependencies(quillmire_tests quillmire-pack)
  endif()
  target_compile_definitions(quillmire_tests PRIVATE
    QM_CMAKE_COMMAND="${CMAKE_COMMAND}"
    QM_BUILD_DIR="${CMAKE_BINARY_DIR}"
    QM_APP_ID="${QM_APP_ID}"
    QM_INSTALLS_PACK_TOOL=$<BOOL:$<TARGET_EXISTS:quillmire-pack>>
    QM_INSTALLS_PNG_ICONS=$<BOOL:${QM_RSVG_CONVERT}>)
endif()

# The Debian package: `cpack -G DEB` in the build folder (or `make deb`) writes
# quillmire_VERSION_ARCH.deb. dpkg-shlibdeps (dpkg-dev) finds the libraries the programs link;
# the OpenGL and EGL libraries are opened at run time, so they are declared here, and Mesa's
# drivers are recommended (other drivers, such as a vendor's, serve as well).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmire)
set(CPACK_PACKAGE_VENDOR "Quillmire developers")
set(CPACK_PACKAGE_CONTACT "Quillmire developers <maintainers@users.noreply.c-seed-dbfca85c.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "runtime for 2D point-and-click adventure games")
# Lines of the long description as Debian shows them (dpkg indents each line by one blank).
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Quillmire plays 2D point-and-click adventure games made with a game editor:"
  "rooms, characters walking around obstacles, verbs and an inventory, dialogues,"
  "speech, music, films, screen effects and save slots."
  "."
  "Open a game's data/game.nfo with Quillmire from the file manager, or run"
  "quillmire with the game's folder.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libegl-mesa0")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
