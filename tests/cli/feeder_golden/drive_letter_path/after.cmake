if(NOT EXISTS "${WORK}/feeder.dss")
  string(APPEND failures "feeder.dss was not written\n")
endif()
