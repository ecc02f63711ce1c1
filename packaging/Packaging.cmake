# Where Vantrel's files go when installed, and how the Debian package is made.
# Included from the top-level CMakeLists after every target is defined.
include(GNUInstallDirs)

set(VANTREL_APP_ID io.github.vantrel.Vantrel)
set(_packaging ${CMAKE_CURRENT_LIST_DIR})
cmake_path(GET _packaging PARENT_PATH _source_root)

# A Windows build packs the command-line programs alone, as a ZIP.
if(WIN32)
  include(${_packaging}/WindowsPackaging.cmake)
  return()
endif()

# The executables, vantrel, vantrel-calc and vantrel-feeder, are installed by their own
# directories (ui/, cli/) into CMAKE_INSTALL_BINDIR.

# The command-line programs' manual pages, uncompressed: CPack does not
# compress them, and man reads them as they are.
install(FILES ${_packaging}/man/vantrel-calc.1 ${_packaging}/man/vantrel-feeder.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The program looks for its help file in this folder (and beside itself).
install(FILES ${_source_root}/help/Vantrel.hlp DESTINATION ${CMAKE_INSTALL_DATADIR}/vantrel)
# Two menu entries: the calculator (with the feeder check as an action of
# its own) and the feeder check, which file managers open *.feeder.json
# files with; the package's shared-mime-info trigger learns the type.
install(FILES ${_packaging}/${VANTREL_APP_ID}.desktop ${_packaging}/${VANTREL_APP_ID}.FeederCheck.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_packaging}/mime/${VANTREL_APP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${_packaging}/${VANTREL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_packaging}/icons/${VANTREL_APP_ID}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
# The feeder and network checks' documentation, which the windows' Help shows,
# with the pictures it shows and the document it links, and the examples it
# works through.
install(FILES ${_source_root}/docs/feeder-check.md ${_source_root}/docs/feeder-draft.md
              ${_source_root}/docs/network-check.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vantrel)
install(FILES ${_source_root}/docs/feeder-examples/two-section-wye.png
              ${_source_root}/docs/feeder-examples/delta-lag-three-sections-recommended.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vantrel/feeder-examples)
file(GLOB _examples ${_source_root}/docs/examples/*.json)
install(FILES ${_examples} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vantrel/examples)
# The licence as Debian wants it (machine-readable, in the package's own
# documentation folder); LICENSE at the root holds the full text.
install(FILES ${_packaging}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vantrel)

set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VENDOR "The Vantrel developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Line-drop compensator settings for step voltage regulators")
# In lines a Debian control file can show as they are (at most 80 characters).
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Vantrel computes the resistance and reactance settings of a step voltage\n"
  "regulator's line-drop compensator in whole volts from its ratings, the system\n"
  "connection and the line's conductor data. It comes as a desktop calculator\n"
  "(vantrel), a command-line calculator for CSV files (vantrel-calc), and a\n"
  "feeder check (vantrel-feeder) that gives the settings for a feeder of several\n"
  "sections with its loads spread along it and the voltages they hold at every\n"
  "load level, with reports, JSON, SVG profiles and OpenDSS scripts.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY vantrel)
# The package installs under /usr whatever prefix the build was configured
# for; the program finds its data relative to its own folder as well.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${_source_root}/LICENSE)

set(VANTREL_PACKAGE_MAINTAINER "The Vantrel developers" CACHE STRING "The Debian package's Maintainer field")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VANTREL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's font and the Qt platform plugin it draws through.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-qpa-plugins")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PROJECT_CONFIG_FILE ${_packaging}/CPackChecks.cmake)

include(CPack)
