# The picture parses as XML, is the recommended settings' profile, and
# shades the states the controls may rest in with see-through bands.
if(NOT PYTHON)
  string(APPEND failures "no Python to parse profile.svg with: the picture was not checked\n")
else()
  execute_process(
    COMMAND "${PYTHON}" -c
            "import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
bands = list(root.iter('{http://www.w3.org/2000/svg}polygon'))
if not bands:
    sys.exit('no shaded bands')
if not all(0 < float(b.get('fill-opacity', '1')) < 1 for b in bands):
    sys.exit('a band hides what lies under it')"
            "${WORK}/profile.svg"
    RESULT_VARIABLE bad OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(bad)
    string(APPEND failures "profile.svg is not as drawn:\n${said}")
  endif()
endif()
file(READ "${WORK}/profile.svg" svg)
foreach(wanted "two-banks.dss (recommended settings)" "shaded: every state the controls may rest in")
  string(FIND "${svg}" "${wanted}" at)
  if(at EQUAL -1)
    string(APPEND failures "profile.svg lacks ${wanted}\n")
  endif()
endforeach()
