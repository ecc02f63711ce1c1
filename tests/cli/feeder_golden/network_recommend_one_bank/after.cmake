# Only the bank named is searched: the report recommends settings once.
file(READ "${WORK}/actual.out" report)
string(REGEX MATCHALL "Recommended settings" found "${report}")
list(LENGTH found count)
if(NOT count EQUAL 1)
  string(APPEND failures "the report recommends settings ${count} times, not once (for b2 alone)\n")
endif()
