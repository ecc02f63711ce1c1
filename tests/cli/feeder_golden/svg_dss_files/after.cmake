# The picture parses and holds what a reader relies on.
if(NOT PYTHON)
  string(APPEND failures "no Python to run check_svg.py with: the picture was not checked\n")
else()
  execute_process(COMMAND "${PYTHON}" "${CHECK_SVG}" "${WORK}/profile.svg"
                  RESULT_VARIABLE bad OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(bad)
    string(APPEND failures "profile.svg does not pass check_svg.py:\n${said}")
  endif()
endif()
