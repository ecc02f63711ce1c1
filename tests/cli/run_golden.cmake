# Runs vantrel-calc on one golden case and compares what it did with what
# the case expects. Called by CTest as
#   cmake -DPROGRAM=<vantrel-calc> -DCASE=<case folder> -DWORK=<scratch folder> -P run_golden.cmake
# A case folder holds:
#   args              the arguments, blank-separated; @INPUT@ is the case's
#                     input.csv, @CASE@ the case folder itself
#   input.csv         fed to standard input (nothing when absent)
#   expected.status   the exit status
#   expected.out      standard output, byte for byte (optional)
#   expected.stdout-has  text standard output must contain (optional)
#   expected.err      text standard error must contain; without it standard
#                     error must stay empty
#   stdout-to         a file to send standard output to instead (a full
#                     device, say); expected.out is then not compared

cmake_minimum_required(VERSION 3.25)

file(READ "${CASE}/args" args)
string(STRIP "${args}" args)
string(REPLACE "@INPUT@" "${CASE}/input.csv" args "${args}")
string(REPLACE "@CASE@" "${CASE}" args "${args}")
separate_arguments(args UNIX_COMMAND "${args}")

set(input "${CASE}/input.csv")
if(NOT EXISTS "${input}")
  file(MAKE_DIRECTORY "${WORK}")
  set(input "${WORK}/empty-input")
  file(WRITE "${input}" "")
endif()

file(MAKE_DIRECTORY "${WORK}")
set(output "${WORK}/actual.out")
if(EXISTS "${CASE}/stdout-to")
  file(READ "${CASE}/stdout-to" output)
  string(STRIP "${output}" output)
endif()
execute_process(
  COMMAND "${PROGRAM}" ${args}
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

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
