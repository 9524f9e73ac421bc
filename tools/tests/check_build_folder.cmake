# cmake -DROOT=<source dir> -P check_build_folder.cmake
# run.sh and test.sh share the build folder "build": both must configure it alike,
# or running one after the other rebuilds everything.
foreach(script run.sh test.sh)
  file(STRINGS ${ROOT}/${script} lines REGEX "cmake -S \\. -B build( |$)")
  list(LENGTH lines count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${script}: expected one configuration of the folder build, found ${count}")
  endif()
  string(STRIP "${lines}" configure_${script})
endforeach()
if(NOT configure_run.sh STREQUAL configure_test.sh)
  message(FATAL_ERROR "run.sh and test.sh configure build differently:\n  ${configure_run.sh}\n  ${configure_test.sh}")
endif()
