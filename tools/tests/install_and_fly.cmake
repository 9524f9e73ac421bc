# cmake -DBUILD=<build dir> -DPREFIX=<scratch prefix> -P install_and_fly.cmake
# Installs the build into a scratch prefix as a packager would, checks the
# layout, flies the installed cockpit headless with a user data folder of its
# own, and checks that the installed tree is left byte for byte as installed
# while what the cockpit saved is in the user's folder.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${err}")
endif()

set(sim ${PREFIX}/share/vk42)
foreach(f bin/panelhost share/vk42/panelhost share/vk42/vk42-installed share/vk42/panel/panel.cfg
          share/vk42/gauges/mainpanel.so share/vk42/gauges/radiocompass.so share/applications/vk42-cockpit.desktop)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
if(NOT IS_SYMLINK ${PREFIX}/bin/panelhost)
  message(FATAL_ERROR "bin/panelhost is not a link into the simulator tree")
endif()
# Nothing of the simulator tree lies loose under the prefix.
foreach(loose panelhost gauges panel sound trimsheet aircraft)
  if(EXISTS ${PREFIX}/${loose})
    message(FATAL_ERROR "${loose} installed straight under the prefix")
  endif()
endforeach()

function(tree_digest out)
  file(GLOB_RECURSE files LIST_DIRECTORIES false ${sim}/*)
  list(SORT files)
  set(text "")
  foreach(f ${files})
    file(SHA256 ${f} h)
    string(APPEND text "${f} ${h}\n")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
tree_digest(before)

set(user ${PREFIX}/user-data)
execute_process(COMMAND ${CMAKE_COMMAND} -E env VK42_USER_DATA=${user} QT_QPA_PLATFORM=offscreen
                        ${PREFIX}/bin/panelhost --headless --seconds 3 --no-sound --no-joysticks
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed cockpit failed (${rc}):\n${err}")
endif()
if(NOT out MATCHES "mainpanel")
  message(FATAL_ERROR "the installed cockpit loaded no modules:\n${out}")
endif()

# The load planner writes a load: aircraft.cfg and load.ini, in the user's folder.
if(EXISTS ${PREFIX}/bin/trimsheet)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env VK42_USER_DATA=${user} QT_QPA_PLATFORM=offscreen
                          ${PREFIX}/bin/trimsheet --definition Vk42_50 --passengers 42 --fuel 60% --write
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the installed load planner failed (${rc}):\n${out}${err}")
  endif()
  foreach(f aircraft/Vk42/aircraft.cfg trimsheet/load.ini)
    if(NOT EXISTS ${user}/${f})
      message(FATAL_ERROR "the load planner did not save ${f} in the user's folder")
    endif()
  endforeach()
  file(STRINGS ${user}/aircraft/Vk42/aircraft.cfg station REGEX "^station_load\\.0 *=")
  if(station STREQUAL "")
    message(FATAL_ERROR "the user's aircraft.cfg holds no payload station")
  endif()
endif()

tree_digest(after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "the cockpit wrote into the installed tree")
endif()
# The radio compasses save their channel memory when the cockpit closes.
if(NOT EXISTS ${user}/gauges/ark11.dat)
  message(FATAL_ERROR "the channel memory was not saved in the user's folder ${user}")
endif()
file(REMOVE_RECURSE ${PREFIX})
