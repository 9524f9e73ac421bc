# vk_gauge_module(<name> SOURCES ...) — a gauge module: a shared library named
# <name>.so in sim/gauges, exporting only Linkage and ImportTable.
# NO_INSTALL: a test fixture module that stays in the build tree.
# PROBE_EXPORTS: a test fixture that exports probes of its own besides the two symbols.
function(vk_gauge_module name)
  cmake_parse_arguments(ARG "NO_INSTALL;PROBE_EXPORTS" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE gauge_core ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${VK_SIM_DIR}/gauges)
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL -Wl,-Bsymbolic)
  if(NOT ARG_PROBE_EXPORTS)
    target_link_options(${name} PRIVATE -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/gauge_module.map)
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/gauge_module.map)
  endif()
  # clang links its sanitizer runtimes into the executable only, so a sanitized
  # module leaves those symbols to the host program.
  if(NOT (VK_FUZZ OR (VK_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")))
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  if(NOT ARG_NO_INSTALL)
    install(TARGETS ${name} LIBRARY DESTINATION ${VK_INSTALL_SIM}/gauges)
  endif()
  # The one check of what a module exports, for every module.
  if(BUILD_TESTING AND NOT ARG_PROBE_EXPORTS)
    add_test(NAME ${name}_exports_only_linkage_and_import_table
             COMMAND ${CMAKE_COMMAND} -DMODULE=$<TARGET_FILE:${name}> -DNM=${CMAKE_NM}
                     -P ${PROJECT_SOURCE_DIR}/cmake/check_exports.cmake)
  endif()
endfunction()

# vk_test(<name> SOURCES ... LIBS ...) — a GoogleTest program registered with CTest.
# Tests that load modules depend on them being built: list them in DEPENDS.
function(vk_test name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE VK_SIM_DIR="${VK_SIM_DIR}"
                             VK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# vk_benchmark(<name> SOURCES ... LIBS ...) — a Google Benchmark program (not a test).
function(vk_benchmark name)
  if(NOT VK_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;DEPENDS" ${ARGN})
  if(NOT TARGET vk_allocation_counter)
    # one counting operator new for every benchmark program (tools/bench)
    add_library(vk_allocation_counter OBJECT ${PROJECT_SOURCE_DIR}/tools/bench/allocation_counter.cpp)
    target_include_directories(vk_allocation_counter PUBLIC ${PROJECT_SOURCE_DIR})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} vk_allocation_counter benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE VK_SIM_DIR="${VK_SIM_DIR}"
                             VK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()
endfunction()

# vk_fuzz_target(<name> SOURCES ... LIBS ... [SMOKE_RUNS n]) — a libFuzzer target
# (configure with clang and -DVK_FUZZ=ON). Also registered as a short CTest smoke
# run (2000 inputs unless SMOKE_RUNS says fewer, for targets whose every input is
# slow) on its corpus folder <source dir>/fuzz/corpus/<name> when that folder exists.
function(vk_fuzz_target name)
  if(NOT VK_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "SMOKE_RUNS" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SMOKE_RUNS)
    set(ARG_SMOKE_RUNS 2000)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  set_property(GLOBAL APPEND PROPERTY VK_FUZZ_TARGETS ${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${name})
  if(EXISTS ${corpus})
    # libFuzzer adds what it finds to its first corpus folder: a scratch folder in
    # the build tree, so the seeds in the sources stay as they are.
    set(scratch ${CMAKE_BINARY_DIR}/fuzz/scratch-${name})
    file(MAKE_DIRECTORY ${scratch})
    add_test(NAME fuzz_smoke_${name} COMMAND ${name} -runs=${ARG_SMOKE_RUNS} ${scratch} ${corpus})
  endif()
endfunction()
