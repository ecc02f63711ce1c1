# What the Windows build installs, and its ZIP from CPack (cpack --preset
# windows-cli writes build/windows-cli/vantrel-<version>-windows-x86_64.zip):
# the two programs side by side in one folder, each needing no DLL beside it,
# their manual pages as plain text, and the licence. Included from
# Packaging.cmake in place of the Linux files.
find_program(VANTREL_GROFF groff REQUIRED)

# The manual pages as a terminal shows them, plain ASCII without overstrikes,
# in CR LF lines as Windows' own text viewers expect.
set(_manual_texts "")
foreach(page vantrel-calc vantrel-feeder)
  set(_text ${CMAKE_BINARY_DIR}/packaging/${page}.txt)
  add_custom_command(OUTPUT ${_text}
    COMMAND ${CMAKE_COMMAND} -DGROFF=${VANTREL_GROFF} -DPAGE=${_packaging}/man/${page}.1 -DTEXT=${_text}
      -P ${_packaging}/man_page_text.cmake
    DEPENDS ${_packaging}/man/${page}.1 ${_packaging}/man_page_text.cmake
    COMMENT "Writing ${page}.txt")
  list(APPEND _manual_texts ${_text})
endforeach()
add_custom_target(vantrel_manual_texts ALL DEPENDS ${_manual_texts})
install(FILES ${_manual_texts} DESTINATION .)
install(FILES ${_source_root}/LICENSE DESTINATION . RENAME LICENSE.txt)

set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VENDOR "The Vantrel developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Line-drop compensator settings for step voltage regulators")
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME vantrel-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
