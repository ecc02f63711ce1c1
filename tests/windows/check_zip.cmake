# Makes the Windows ZIP with CPack and checks it as a user would use it:
# unpacked into an empty folder, both programs start under Wine and say
# their version, with no DLL beside them (each imports only Windows' own
# libraries), and the manual pages and the licence are there as text.
#   cmake -DCPACK=<cpack> -DBUILD=<build folder> -DEMULATOR=<wine>
#         -DOBJDUMP=<objdump> -DVERSION=<version> -P check_zip.cmake
cmake_minimum_required(VERSION 3.25)

set(work "${BUILD}/zip-check")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}/unpacked")
execute_process(COMMAND "${CPACK}" -G ZIP -B "${work}/package" WORKING_DIRECTORY "${BUILD}"
                RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
set(zip "${work}/package/vantrel-${VERSION}-windows-x86_64.zip")
if(NOT status EQUAL 0 OR NOT EXISTS "${zip}")
  message(FATAL_ERROR "cpack wrote no ${zip}:\n${said}")
endif()
file(ARCHIVE_EXTRACT INPUT "${zip}" DESTINATION "${work}/unpacked")
set(folder "${work}/unpacked/vantrel-${VERSION}-windows-x86_64")

file(GLOB_RECURSE packed RELATIVE "${folder}" "${folder}/*")
list(SORT packed)
set(expected LICENSE.txt vantrel-calc.exe vantrel-calc.txt vantrel-feeder.exe vantrel-feeder.txt)
if(NOT packed STREQUAL expected)
  message(FATAL_ERROR "the ZIP holds [${packed}], expected [${expected}]")
endif()

set(failures "")
foreach(page vantrel-calc vantrel-feeder)
  # (file(READ) drops the carriage returns: they are looked for in hex.)
  file(READ "${folder}/${page}.txt" text)
  file(READ "${folder}/${page}.txt" hex HEX)
  if(NOT text MATCHES "\nNAME\n +${page} +- " OR NOT hex MATCHES "^([0-9a-f][0-9a-f])*0d0a4e414d450d0a")
    string(APPEND failures "${page}.txt is not the manual page as plain text in CR LF lines\n")
  endif()
endforeach()
file(READ "${folder}/LICENSE.txt" licence)
string(FIND "${licence}" "Apache License" at)
if(at EQUAL -1)
  string(APPEND failures "LICENSE.txt is not the licence\n")
endif()

# Windows' own libraries, which every Windows has; anything else (libstdc++,
# libgcc, winpthread) would have to lie beside the program.
set(system_dlls KERNEL32.dll msvcrt.dll ADVAPI32.dll SHELL32.dll USER32.dll WS2_32.dll bcrypt.dll)
foreach(program vantrel-calc vantrel-feeder)
  execute_process(COMMAND "${OBJDUMP}" -p "${folder}/${program}.exe" OUTPUT_VARIABLE dump RESULT_VARIABLE status)
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
  if(NOT status EQUAL 0 OR imports STREQUAL "")
    string(APPEND failures "${program}.exe: objdump read no imports\n")
  endif()
  foreach(import IN LISTS imports)
    string(REPLACE "DLL Name: " "" dll "${import}")
    string(STRIP "${dll}" dll)
    list(FIND system_dlls "${dll}" known)
    if(known EQUAL -1)
      string(APPEND failures "${program}.exe needs ${dll}, which is not part of Windows\n")
    endif()
  endforeach()
  execute_process(COMMAND "${EMULATOR}" "${program}.exe" --version WORKING_DIRECTORY "${folder}"
                  OUTPUT_VARIABLE version ERROR_VARIABLE error RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT version STREQUAL "${program} ${VERSION}\n")
    string(APPEND failures "${program}.exe --version from the unpacked folder: status ${status}, "
                           "'${version}' '${error}'\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
file(REMOVE_RECURSE "${work}")
