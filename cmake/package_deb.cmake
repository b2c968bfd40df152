# The Linux build's packaging: the window icon linked into the SDL host, the icon, AppStream entry,
# manual page, copyright and changelog installed beside the program, and the Debian package made
# by CPack (`cmake --build build --target package` gives build/grafexp_<version>_<arch>.deb).
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/icons.cmake)

# The 48-pixel icon as the window's icon.
set(window_icon_cpp ${PROJECT_BINARY_DIR}/window_icon_pixels.cpp)
add_custom_command(OUTPUT ${window_icon_cpp}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${GRAFEXP_WINDOW_ICON_RGBA} -DOUTPUT=${window_icon_cpp} -DSIDE=48
          -P ${CMAKE_CURRENT_LIST_DIR}/embed_window_icon.cmake
  DEPENDS ${GRAFEXP_WINDOW_ICON_RGBA} ${CMAKE_CURRENT_LIST_DIR}/embed_window_icon.cmake
          ${CMAKE_CURRENT_LIST_DIR}/byte_array.cmake)
target_sources(layer_host PRIVATE ${window_icon_cpp})
add_dependencies(layer_host grafexp_icons)  # the icons are made once, by their own target

# Who the program is to a software centre. The project has no published address yet: these are
# placeholders under the reserved .example domain, to be set when it has one.
set(GRAFEXP_APPSTREAM_ID example.grafexp.grafexp)
set(GRAFEXP_HOMEPAGE https://grafexp.example CACHE STRING "The project's web address; the screenshots are under docs/ there")
set(GRAFEXP_DEVELOPER grafexp)
set(GRAFEXP_LICENSE LicenseRef-proprietary)  # no licence published yet; see packaging/copyright
set(GRAFEXP_MAINTAINER "grafexp maintainers <maintainers@users.noreply.c-seed-d7f2fb55.example>")
set(metainfo ${PROJECT_BINARY_DIR}/${GRAFEXP_APPSTREAM_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/packaging/grafexp.metainfo.xml.in ${metainfo} @ONLY)

# Debian wants the changelog and the manual page compressed, without a time stamp.
set(changelog_gz ${PROJECT_BINARY_DIR}/changelog.gz)
set(manual_gz ${PROJECT_BINARY_DIR}/grafexp.1.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${changelog_gz}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
add_custom_command(OUTPUT ${manual_gz}
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/grafexp.1 > ${manual_gz}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/grafexp.1)
add_custom_target(grafexp_docs ALL DEPENDS ${changelog_gz} ${manual_gz})

foreach(size IN LISTS GRAFEXP_ICON_PNG_SIZES)
  install(FILES ${GRAFEXP_ICON_DIR}/hicolor/${size}x${size}/apps/grafexp.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${GRAFEXP_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME grafexp.svg)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${manual_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${changelog_gz} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME grafexp)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${GRAFEXP_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "draw exponential functions and their properties")
# The extended description, in lines of less than 80 columns (CPack does not wrap them).
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "A teaching program in Spanish for exploring exponential functions"
  "f(x) = a^(x-b). A pupil types a base and a horizontal shift into one of six"
  "function rows and clicks the row's button: the curve is drawn on a fixed"
  "coordinate frame in the row's colour, and a panel lists the function's"
  "properties (the asymptote, no zeros, increasing or decreasing, the shift)."
  "An entry out of range shows a notice with the accepted range."
  "The program keeps no settings and reads and writes no files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries' packages come from dpkg-shlibdeps; the faces that stand in for the dialog's font
# are no library, so they are named here (see the stand-in pattern of the font cache).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation | fonts-dejavu-extra")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# Where `cmake --build build --target package` puts the package, for its test.
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE deb_architecture OUTPUT_STRIP_TRAILING_WHITESPACE)
set(GRAFEXP_DEB_FILE ${PROJECT_BINARY_DIR}/grafexp_${PROJECT_VERSION}_${deb_architecture}.deb)
