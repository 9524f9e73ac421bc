# Fails when the simulator tree's gauges folder (what a user sees and `install`
# ships) holds a test fixture module.
#   cmake -DGAUGES=<build>/sim/gauges -P check_no_fixtures.cmake
file(GLOB fixtures ${GAUGES}/zz_*)
if(fixtures)
  message(FATAL_ERROR "test fixture modules in the simulator's gauges folder: ${fixtures}")
endif()
if(NOT IS_DIRECTORY ${GAUGES})
  message(FATAL_ERROR "no gauges folder at ${GAUGES}")
endif()
message(STATUS "${GAUGES} holds no test fixture module")
