# ctest runs a test program once per test suite (every test of the suite in one process), not once
# per test: each process pays for the sanitizers' start-up, the program's loading and, for the
# drawing tests, the graphics driver's, which was most of the time of a test run.
#
# Included from a CMakeLists.txt, it defines ge_discover_test_suites(<target> [SLOW] [FIRST <suite>...]):
# after each build of the target, its suites are listed by running it with --gtest_list_tests, and
# ctest runs each as the test "<target>/<suite>" with --gtest_filter=<suite>.*. ctest starts the
# suites with most tests first; before them those of a SLOW program (one whose tests run the game,
# seconds each), and before those the suites named after FIRST in their order (the ones that take
# minutes), so that the short ones fill the other processors beside the long ones rather than leave
# them idle at the end.
#
# Run as a script (cmake -P), it writes the list: -D EXE=<program> -D NAME=<target> [-D SLOW=ON]
# -D FIRST=<suite>,<suite>... -D WORKING_DIR=<folder> -D OUT=<ctest file>.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
  execute_process(COMMAND "${EXE}" --gtest_list_tests
    WORKING_DIRECTORY "${WORKING_DIR}"
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE result
    TIMEOUT 60)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${result}):\n${listing}")
  endif()

  # Suites stand at the start of a line ("Suite." or "Prefix/Suite.  # TypeParam = ..."), their
  # tests indented below them. Semicolons and brackets, which only a printed parameter may hold,
  # would split or join the lines of the list.
  string(REGEX REPLACE "[][;]" "_" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      set(count_${suite} 0)
    elseif(line MATCHES "^  [^ ]" AND DEFINED suite)
      math(EXPR count_${suite} "${count_${suite}} + 1")
    endif()
  endforeach()

  string(REPLACE "," ";" FIRST "${FIRST}")
  set(script "")
  foreach(suite IN LISTS suites)
    # ctest starts the costliest first.
    set(cost ${count_${suite}})
    if(SLOW)
      math(EXPR cost "${cost} + 10000")
    endif()
    list(FIND FIRST "${suite}" first)
    if(first GREATER_EQUAL 0)
      list(LENGTH FIRST firsts)
      math(EXPR cost "${cost} + (${firsts} - ${first}) * 1000000")
    endif()
    string(APPEND script
      "add_test([==[${NAME}/${suite}]==] [==[${EXE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${NAME}/${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIR}]==] COST ${cost})\n")
  endforeach()
  file(WRITE "${OUT}" "${script}")
  return()
endif()

set(GE_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(ge_discover_test_suites target)
  cmake_parse_arguments(ARG "SLOW" "" "FIRST" ${ARGN})
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  string(REPLACE ";" "," first "${ARG_FIRST}")
  add_custom_command(TARGET ${target} POST_BUILD
    BYPRODUCTS ${list_file}
    COMMAND ${CMAKE_COMMAND} -D EXE=$<TARGET_FILE:${target}> -D NAME=${target} -D SLOW=${ARG_SLOW} -D FIRST=${first}
            -D WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR} -D OUT=${list_file} -P ${GE_TEST_SUITES_SCRIPT}
    VERBATIM)
  file(WRITE ${include_file}
    "if(EXISTS \"${list_file}\")\n"
    "  include(\"${list_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
