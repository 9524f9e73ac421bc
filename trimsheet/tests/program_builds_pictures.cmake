# Building the program target alone must bring its pictures: the program
# cannot start without them. Run with -DBUILD_DIR=<build tree> -DPICTURE=<the
# first picture the drawing step writes>.
#
# The picture is made older than the drawing tool and a dry run of the build
# of `trimsheet` must then want to draw it again. Nothing is rebuilt and the
# picture's time is restored, so tests running meanwhile are not disturbed.
if(NOT EXISTS "${PICTURE}")
  message(FATAL_ERROR "${PICTURE} does not exist: build the trimsheet target first")
endif()
file(TIMESTAMP "${PICTURE}" _before "%s" UTC)
execute_process(COMMAND touch -d @0 "${PICTURE}" RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "cannot change the time of ${PICTURE}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --target trimsheet -- -n
                OUTPUT_VARIABLE _out ERROR_VARIABLE _err RESULT_VARIABLE _rc)
execute_process(COMMAND touch -d @${_before} "${PICTURE}")
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "the dry run failed (${_rc}): ${_err}")
endif()
if(NOT _out MATCHES "trimsheet_draw[^\n]*img")
  message(FATAL_ERROR "building the target trimsheet does not draw its pictures:\n${_out}")
endif()
message(STATUS "building trimsheet draws its pictures")
