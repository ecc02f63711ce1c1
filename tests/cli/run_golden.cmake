# Runs a command-line program (vantrel-calc, vantrel-feeder) on one golden
# case and compares what it did with what the case expects. Called by CTest as
#   cmake -DPROGRAM=<program> -DCASE=<case folder> -DWORK=<scratch folder>
#         [-DEMULATOR=<wine>] [-DPYTHON=<python3>] -P run_golden.cmake
# EMULATOR, where given, runs the program (a Windows build under Wine).
# The scratch folder is emptied first. A case folder holds:
#   args              the arguments, blank-separated; @INPUT@ is the case's
#                     input file, @CASE@ the case folder itself, @WORK@ the
#                     scratch folder (for files the program writes),
#                     @NATIVE_WORK@ the same as a Windows program under Wine
#                     names it (Z:\work\...), where EMULATOR is given
#   input.csv or input.json
#                     the input file, fed to standard input too (nothing
#                     when absent)
#   prepare.cmake     run first, with CASE and WORK set: writes inputs too
#                     large to keep (optional)
#   expected.status   the exit status
#   expected.out      standard output, byte for byte (optional)
#   expected.stdout-has  text standard output must contain (optional)
#   expected.err      text standard error must contain; without it standard
#                     error must stay empty
#   stdout-to         a file to send standard output to instead (a full
#                     device, say); expected.out is then not compared
#   expected.files/   files the program must have written into the scratch
#                     folder, each compared byte for byte (optional)
#   expected.absent   names, one a line, of files the program must not have
#                     written into the scratch folder (optional)
#   after.cmake       run last, with CASE, WORK and PYTHON set, to check the
#                     written files further; it appends to `failures`

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

set(input "${CASE}/input.csv")
if(EXISTS "${CASE}/input.json")
  set(input "${CASE}/input.json")
endif()

file(READ "${CASE}/args" args)
string(STRIP "${args}" args)
string(REPLACE "@INPUT@" "${input}" args "${args}")
string(REPLACE "@CASE@" "${CASE}" args "${args}")
string(REPLACE "@WORK@" "${WORK}" args "${args}")
separate_arguments(args UNIX_COMMAND "${args}")
# The scratch folder as a Windows program names it under Wine: drive Z:
# (Wine's name for /) and backslashes; elsewhere the folder as it is. Put in
# after the split, which would take the backslashes for escapes.
set(native_work "${WORK}")
if(EMULATOR)
  string(REPLACE "/" "\\" native_work "Z:${WORK}")
endif()
set(split_args "")
foreach(arg IN LISTS args)
  string(REPLACE "@NATIVE_WORK@" "${native_work}" arg "${arg}")
  list(APPEND split_args "${arg}")
endforeach()
set(args "${split_args}")

if(NOT EXISTS "${input}")
  set(input "${WORK}/empty-input")
  file(WRITE "${input}" "")
endif()

if(EXISTS "${CASE}/prepare.cmake")
  include("${CASE}/prepare.cmake")
endif()

set(output "${WORK}/actual.out")
if(EXISTS "${CASE}/stdout-to")
  file(READ "${CASE}/stdout-to" output)
  string(STRIP "${output}" output)
endif()
execute_process(
  COMMAND ${EMULATOR} "${PROGRAM}" ${args}
  INPUT_FILE "${input}"
  OUTPUT_FILE "${output}"
  ERROR_VARIABLE actual_err
  RESULT_VARIABLE actual_status)

set(failures "")

file(READ "${CASE}/expected.status" expected_status)
string(STRIP "${expected_status}" expected_status)
if(NOT actual_status STREQUAL expected_status)
  string(APPEND failures "exit status ${actual_status}, expected ${expected_status}\n")
endif()

if(EXISTS "${CASE}/expected.out" AND output STREQUAL "${WORK}/actual.out")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/actual.out" "${CASE}/expected.out"
                  RESULT_VARIABLE differs)
  if(differs)
    file(READ "${WORK}/actual.out" actual_out)
    file(READ "${CASE}/expected.out" expected_out)
    string(APPEND failures "standard output differs\n--- expected\n${expected_out}--- actual\n${actual_out}---\n")
  endif()
endif()

if(EXISTS "${CASE}/expected.stdout-has")
  file(READ "${CASE}/expected.stdout-has" wanted)
  string(STRIP "${wanted}" wanted)
  file(READ "${WORK}/actual.out" actual_out)
  string(FIND "${actual_out}" "${wanted}" at)
  if(at EQUAL -1)
    string(APPEND failures "standard output lacks '${wanted}':\n${actual_out}\n")
  endif()
  string(FIND "${actual_out}" "\r" at)
  if(NOT at EQUAL -1)
    string(APPEND failures "standard output holds a carriage return (CR LF line ends?)\n")
  endif()
endif()

# Every line ends in LF alone, on Windows too.
string(FIND "${actual_err}" "\r" at)
if(NOT at EQUAL -1)
  string(APPEND failures "standard error holds a carriage return (CR LF line ends?)\n")
endif()

if(EXISTS "${CASE}/expected.err")
  file(READ "${CASE}/expected.err" wanted)
  string(STRIP "${wanted}" wanted)
  string(FIND "${actual_err}" "${wanted}" at)
  if(at EQUAL -1)
    string(APPEND failures "standard error lacks '${wanted}':\n${actual_err}\n")
  endif()
elseif(NOT actual_err STREQUAL "")
  string(APPEND failures "unexpected standard error:\n${actual_err}\n")
endif()

if(IS_DIRECTORY "${CASE}/expected.files")
  file(GLOB expected_files RELATIVE "${CASE}/expected.files" "${CASE}/expected.files/*")
  foreach(name IN LISTS expected_files)
    if(NOT EXISTS "${WORK}/${name}")
      string(APPEND failures "${name} was not written\n")
      continue()
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/${name}" "${CASE}/expected.files/${name}"
                    RESULT_VARIABLE differs)
    if(differs)
      string(APPEND failures "${name} differs from expected.files/${name}\n")
    endif()
  endforeach()
endif()

if(EXISTS "${CASE}/expected.absent")
  file(STRINGS "${CASE}/expected.absent" absent_files)
  foreach(name IN LISTS absent_files)
    if(EXISTS "${WORK}/${name}")
      string(APPEND failures "${name} was written, and should not have been\n")
    endif()
  endforeach()
endif()

if(EXISTS "${CASE}/after.cmake")
  include("${CASE}/after.cmake")
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
