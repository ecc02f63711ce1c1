# The picture parses, shades each level's resting taps and names them.
if(NOT PYTHON)
  string(APPEND failures "no Python to run check_svg.py with: the picture was not checked\n")
else()
  execute_process(COMMAND "${PYTHON}" "${CHECK_SVG}" "${WORK}/recommended.svg"
                  RESULT_VARIABLE bad OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(bad)
    string(APPEND failures "recommended.svg does not pass check_svg.py:\n${said}")
  endif()
endif()
file(READ "${WORK}/recommended.svg" svg)
foreach(wanted ">Recommended settings R 0 V, X 8 V, set voltage 120 V, bandwidth 2 V; shaded: every tap the control may rest on<"
               ">1.25 (taps +9 to +11)<")
  string(FIND "${svg}" "${wanted}" at)
  if(at EQUAL -1)
    string(APPEND failures "recommended.svg lacks ${wanted}\n")
  endif()
endforeach()
