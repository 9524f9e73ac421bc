# Lays the test simulator tree TEST_SIM: the build's simulator tree SIM seen through
# links, with the fixture modules (built straight into TEST_SIM/gauges) beside the
# cockpit's modules. panelhost takes its root from where it lies, so it is copied.
#   cmake -DSIM=<build>/sim -DTEST_SIM=<build>/test-sim -P test_sim_tree.cmake
file(MAKE_DIRECTORY ${TEST_SIM}/gauges)
# A build of several targets may run this more than once at the same time.
file(LOCK ${TEST_SIM} DIRECTORY GUARD PROCESS TIMEOUT 300)

function(link_entries from to)
  file(GLOB entries RELATIVE ${from} ${from}/*)
  foreach(entry ${entries})
    if(entry STREQUAL "gauges" OR entry STREQUAL "panelhost")
      continue()
    endif()
    if(NOT EXISTS ${to}/${entry} AND NOT IS_SYMLINK ${to}/${entry})
      file(CREATE_LINK ${from}/${entry} ${to}/${entry} SYMBOLIC)
    endif()
  endforeach()
  file(GLOB ours ${to}/*)
  foreach(path ${ours})
    if(IS_SYMLINK ${path} AND NOT EXISTS ${path})
      file(REMOVE ${path})  # links whose file went away with an older build
    endif()
  endforeach()
endfunction()

link_entries(${SIM} ${TEST_SIM})
link_entries(${SIM}/gauges ${TEST_SIM}/gauges)
if(EXISTS ${SIM}/panelhost)
  file(COPY_FILE ${SIM}/panelhost ${TEST_SIM}/panelhost ONLY_IF_DIFFERENT)
endif()
