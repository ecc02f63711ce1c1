# Installs a build into an empty folder and compares the files it holds with
# the README's table of the package's files (the rows' paths under /usr):
#   cmake -DBUILD=<build folder> -DPREFIX=<scratch folder> -DREADME=<README.md>
#         -P check_installed_files.cmake
# A file installed but not in the table, or in the table but not installed,
# fails the check by name.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${errors}")
endif()
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")

# The table that follows "| File | What it gives |" up to the first line
# that is not a table row.
file(STRINGS "${README}" lines)
set(listed)
set(in_table FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^\\| File \\| What it gives \\|")
    set(in_table TRUE)
  elseif(in_table AND NOT line MATCHES "^\\|")
    break()
  elseif(in_table)
    string(REGEX MATCHALL "`/usr/[^`]+`" paths "${line}")
    foreach(path IN LISTS paths)
      string(REGEX REPLACE "^`/usr/(.*)`$" "\\1" path "${path}")
      list(APPEND listed "${path}")
    endforeach()
  endif()
endforeach()
if(NOT listed)
  message(FATAL_ERROR "${README} has no table of the package's files")
endif()

set(unlisted ${installed})
list(REMOVE_ITEM unlisted ${listed})
set(missing ${listed})
list(REMOVE_ITEM missing ${installed})
if(unlisted OR missing)
  list(JOIN unlisted "\n  " unlisted)
  list(JOIN missing "\n  " missing)
  message(FATAL_ERROR "The README's list of installed files is not what is installed.\n"
                      "Installed but not listed:\n  ${unlisted}\nListed but not installed:\n  ${missing}")
endif()
