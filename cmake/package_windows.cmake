# The Windows build's packages: the zip for those who want no installer (exe and README), the
# installer made with makensis from packaging/grafexp.nsi (`cmake --build build-win --target
# installer` gives build-win/grafexp-<version>-win32-setup.exe), and the Windows Installer package
# made with wixl from packaging/grafexp.wxs (`--target msi` gives build-win/grafexp-<version>-win32.msi).
# All carry the same exe, stripped of its symbols, which are of no use on a school's computer and
# more than half of its size. The linker writes no time stamp into it (cmake/windows_build.cmake),
# but strip writes one of its own, the present time unless SOURCE_DATE_EPOCH says another: it is
# told 0, the linker's, so that the exe is the same bytes whenever and wherever it is built.
include(${CMAKE_CURRENT_LIST_DIR}/icons.cmake)
find_program(MAKENSIS makensis REQUIRED)

# What both installers install, in one folder: the stripped exe, its icon and the README.
set(stage ${PROJECT_BINARY_DIR}/installer-files)
set(staged_files ${stage}/grafexp.exe ${stage}/grafexp.ico ${stage}/README.md)
add_custom_command(OUTPUT ${staged_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0 ${CMAKE_STRIP} --strip-all -o ${stage}/grafexp.exe $<TARGET_FILE:grafexp>
  COMMAND ${CMAKE_COMMAND} -E copy ${GRAFEXP_ICON_ICO} ${PROJECT_SOURCE_DIR}/README.md ${stage}
  DEPENDS grafexp ${GRAFEXP_ICON_ICO} ${PROJECT_SOURCE_DIR}/README.md
  COMMENT "Gathering the installers' files")
add_custom_target(staged_files ALL DEPENDS ${staged_files})

set(GRAFEXP_INSTALLER ${PROJECT_BINARY_DIR}/grafexp-${PROJECT_VERSION}-win32-setup.exe)
add_custom_command(OUTPUT ${GRAFEXP_INSTALLER}
  COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${PROJECT_VERSION} -DSTAGE=${stage}
          -DOUTFILE=${GRAFEXP_INSTALLER} ${PROJECT_SOURCE_DIR}/packaging/grafexp.nsi
  DEPENDS ${staged_files} ${PROJECT_SOURCE_DIR}/packaging/grafexp.nsi
  COMMENT "Making the Windows installer")
add_custom_target(installer DEPENDS ${GRAFEXP_INSTALLER})
add_dependencies(installer grafexp_icons)  # the icons are made once, by their own target

# The Windows Installer package, for deployment by Group Policy, Intune or Configuration Manager.
find_program(WIXL wixl REQUIRED)
set(GRAFEXP_MSI ${PROJECT_BINARY_DIR}/grafexp-${PROJECT_VERSION}-win32.msi)
add_custom_command(OUTPUT ${GRAFEXP_MSI}
  COMMAND ${PROJECT_SOURCE_DIR}/packaging/make_msi.py --version ${PROJECT_VERSION} --stage ${stage}
          --output ${GRAFEXP_MSI}
  DEPENDS ${staged_files} ${PROJECT_SOURCE_DIR}/packaging/make_msi.py ${PROJECT_SOURCE_DIR}/packaging/grafexp.wxs
  COMMENT "Making the Windows Installer package")
add_custom_target(msi DEPENDS ${GRAFEXP_MSI})
add_dependencies(msi grafexp_icons)

# The zip holds the installers' own exe.
install(FILES ${stage}/grafexp.exe ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME grafexp-${PROJECT_VERSION}-win32)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)
