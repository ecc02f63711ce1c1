# The recommendation keeps each unit's set voltage, overridden by the study.
file(READ "${WORK}/actual.out" json)
foreach(wanted "\"recommendation\":{\"resistance_setting\":-2,\"reactance_setting\":5,\"set_voltage\":121.5,\"unit_by_unit\":false,\"rounds\":1,\"kept_set_voltage\":true,\"set_voltages\":[121.5,121.5],\"candidates\":2401,"
               "\"checked_settings\":[{\"unit\":\"ca1\",\"resistance\":2,\"reactance\":6,\"set_voltage\":121.5,\"bandwidth\":2}")
  string(FIND "${json}" "${wanted}" at)
  if(at EQUAL -1)
    string(APPEND failures "the JSON lacks ${wanted}\n")
  endif()
endforeach()
