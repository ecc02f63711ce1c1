# Read by cpack for each generator, before it packs. Without dpkg-shlibdeps
# CPack still writes a Debian package, silently without the Qt libraries in
# its Depends: one that installs only where they happen to be present.
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(VANTREL_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(NOT VANTREL_DPKG_SHLIBDEPS)
    message(FATAL_ERROR "dpkg-shlibdeps is missing, so the package could not list the libraries it needs: "
                        "install dpkg-dev (scripts/install-deps.sh does) and run cpack again")
  endif()
endif()
