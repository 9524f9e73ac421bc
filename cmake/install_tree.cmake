# What makes an installed simulator tree usable by every user of the machine:
# the marker that sends each user's saves to their own data folder, the programs
# on the PATH, and desktop entries.

# The marker: the cockpit and the planner never write into a tree that has it.
file(WRITE ${CMAKE_BINARY_DIR}/vk42-installed
  "This simulator tree is installed for all users of the machine: the cockpit and the\n"
  "load planner keep what they save in each user's data folder ($XDG_DATA_HOME/vk42,\n"
  "by default ~/.local/share/vk42), laid out like this tree.\n")
install(FILES ${CMAKE_BINARY_DIR}/vk42-installed DESTINATION ${VK_INSTALL_SIM})

# bin/ holds links to the programs in the tree: the host finds its simulator
# root, and the planner its program folder, from the real file's place.
file(RELATIVE_PATH _vk_bin_to_sim /${CMAKE_INSTALL_BINDIR} /${VK_INSTALL_SIM})
set(_vk_links "panelhost=panelhost")
if(VK_TRIMSHEET)
  list(APPEND _vk_links "trimsheet=trimsheet/trimsheet")
endif()
foreach(_link ${_vk_links})
  string(REPLACE "=" ";" _pair ${_link})
  list(GET _pair 0 _name)
  list(GET _pair 1 _target)
  install(CODE "
    set(_bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${_bin}\")
    file(REMOVE \"\${_bin}/${_name}\")
    file(CREATE_LINK \"${_vk_bin_to_sim}/${_target}\" \"\${_bin}/${_name}\" SYMBOLIC)
    message(STATUS \"Installing: \${_bin}/${_name} -> ${_vk_bin_to_sim}/${_target}\")")
endforeach()

# Desktop entries and their icons (pictures the artwork generator draws).
install(FILES ${PROJECT_SOURCE_DIR}/desktop/vk42-cockpit.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
if(VK_TRIMSHEET)
  install(FILES ${PROJECT_SOURCE_DIR}/desktop/vk42-trimsheet.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()
