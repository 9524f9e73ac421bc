# INI profile library shared by the gauge modules and the load planner.
get_filename_component(_vk_profile_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

add_library(vk_profile STATIC
  ${CMAKE_CURRENT_LIST_DIR}/profile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/profile.h)
target_include_directories(vk_profile PUBLIC ${_vk_profile_root})
target_compile_features(vk_profile PUBLIC cxx_std_20)
set_target_properties(vk_profile PROPERTIES
  POSITION_INDEPENDENT_CODE ON
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)

# Where saved files go in a tree installed for all users (modules and planner).
add_library(vk_user_files STATIC
  ${CMAKE_CURRENT_LIST_DIR}/user_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/user_files.h)
target_include_directories(vk_user_files PUBLIC ${_vk_profile_root})
target_compile_features(vk_user_files PUBLIC cxx_std_20)
set_target_properties(vk_user_files PROPERTIES
  POSITION_INDEPENDENT_CODE ON
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)

if(BUILD_TESTING)
  vk_test(user_files_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/user_files_test.cpp
    LIBS vk_user_files vk_profile)
  vk_test(profile_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/profile_test.cpp
    LIBS vk_profile)
endif()
