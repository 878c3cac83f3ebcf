# ovani_library(<folder under src> [ROOMS sub-folders...] [DEPENDS targets...])
# One static library per source folder, named ovani_<folder with "_">, built
# from the .cpp files of that folder and of the ROOMS named (not of its other
# sub-folders, which are libraries of their own). Headers are
# included from src/: #include "platform/db/Dataset.h".
function(ovani_library folder)
  cmake_parse_arguments(ARG "" "" "ROOMS;DEPENDS" ${ARGN})
  string(REPLACE "/" "_" name "ovani_${folder}")
  set(patterns ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
  foreach(room IN LISTS ARG_ROOMS)
    list(APPEND patterns ${CMAKE_SOURCE_DIR}/src/${folder}/${room}/*.cpp ${CMAKE_SOURCE_DIR}/src/${folder}/${room}/*.h)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  file(GLOB qrc CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.qrc)
  add_library(${name} STATIC ${sources} ${qrc})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  target_precompile_headers(${name} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/OvaniPch.h)
endfunction()

# ovani_tests(<folder under tests> [DEPENDS targets...])
# One GoogleTest executable per library: every .cpp of tests/<folder>.
function(ovani_tests folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  string(REPLACE "/" "_" name "test_${folder}")
  file(GLOB sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp
    ${CMAKE_SOURCE_DIR}/tests/${folder}/*.h)
  add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp)
  set_target_properties(${name} PROPERTIES
    AUTOMOC ON
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ovani_test_support ${ARG_DEPENDS})
  target_precompile_headers(${name} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/OvaniTestPch.h)
  # One CTest entry per executable: a suite's process builds its template
  # database and test certificates once for all its tests, which costs far
  # less than a process per test. A failure shows the failing test's output.
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
endfunction()

# ovani_benchmark(<name> SOURCES files... DEPENDS targets...)
function(ovani_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  set_target_properties(bench_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark)
endfunction()
