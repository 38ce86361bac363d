# GoogleTest from the system package; a cross build compiles it from Debian's sources instead.
find_package(GTest QUIET)
if(NOT GTest_FOUND)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # GoogleTest 1.11 and later name their targets GTest::* themselves.
  if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
    add_library(GTest::gmock ALIAS gmock)
  endif()
endif()
include(GoogleTest)

function(kx_add_test_program name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock)
  kx_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# A run of a program under its own virtual X display (xvfb-run). Four run side by side at the
# most, each searching for a free display number from a number of its own: searches that start
# from one shared number race with each other. -noreset: the server would otherwise reset when an
# attempt closes its last connection and refuse the next attempt's connection meanwhile. libdbus,
# which SDL opens, keeps global allocations until the process ends and reports them as leaks
# through frames that cannot be unwound, so no suppression can name them; address and
# undefined-behaviour errors still stop these runs.
#   kx_add_window_run(<name> <screen WxH[xD]> <timeout s> <program> <arguments...> [ENV <var=value>])
# A screen without its depth D has 24 bits a pixel.
function(kx_add_window_run name screen timeout)
  cmake_parse_arguments(PARSE_ARGV 3 run "" "ENV" "")
  if(NOT screen MATCHES "x.+x")
    string(APPEND screen x24)
  endif()
  get_property(count GLOBAL PROPERTY KX_WINDOW_TESTS)
  if(NOT count)
    set(count 0)
  endif()
  math(EXPR display "300 + ${count}")
  math(EXPR lane "${count} % 4")
  math(EXPR count "${count} + 1")
  set_property(GLOBAL PROPERTY KX_WINDOW_TESTS ${count})
  add_test(NAME ${name}
           COMMAND ${KX_XVFB_RUN} -a -n ${display} -s "-screen 0 ${screen} -noreset"
                   ${run_UNPARSED_ARGUMENTS})
  set(environment "ASAN_OPTIONS=halt_on_error=1:detect_leaks=0")
  if(run_ENV)
    list(APPEND environment ${run_ENV})
  endif()
  set_tests_properties(${name} PROPERTIES RESOURCE_LOCK kx_window_lane_${lane}
                                          ENVIRONMENT "${environment}"
                                          TIMEOUT ${timeout})
endfunction()

# Each test of a GoogleTest program as a window run of its own, named <prefix>.<suite>.<test> and
# run with a filter on its name; a parameterised test runs on every one of its parameters. The
# tests are read from the sources rather than listed by the built program, since each needs its
# display number and lane when the build is configured; a change to a source configures the build
# again, so a test added there is registered by the next build.
#   kx_add_window_checks(<prefix> <program target> <screen> <timeout s> SOURCES <source>...
#                        [ENV <var=value>])
function(kx_add_window_checks prefix program screen timeout)
  cmake_parse_arguments(PARSE_ARGV 4 checks "" "ENV" "SOURCES")
  set(environment)
  if(checks_ENV)
    set(environment ENV ${checks_ENV})
  endif()
  set(space "[ \t\r\n]*")
  set(word "[A-Za-z0-9_]+")
  foreach(source ${checks_SOURCES})
    cmake_path(ABSOLUTE_PATH source)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(READ ${source} text)
    string(REGEX MATCHALL "[^A-Za-z0-9_]TEST(_[FP])?${space}\\(${space}${word}${space},${space}${word}"
           tests "${text}")
    foreach(test ${tests})
      string(REGEX REPLACE "[ \t\r\n]" "" test "${test}")
      string(REGEX MATCH "TEST(_[FP])?\\((${word}),(${word})" test "${test}")
      set(suite ${CMAKE_MATCH_2})
      set(name ${CMAKE_MATCH_3})
      if(CMAKE_MATCH_1 STREQUAL "_P")
        set(filter "*/${suite}.${name}/*")
      else()
        set(filter "${suite}.${name}")
      endif()
      kx_add_window_run(${prefix}.${suite}.${name} ${screen} ${timeout}
                        $<TARGET_FILE:${program}> --gtest_filter=${filter} ${environment})
      # A filter that finds no test in the program (one in a comment, or not built here) would
      # otherwise pass.
      set_tests_properties(${prefix}.${suite}.${name} PROPERTIES
                           FAIL_REGULAR_EXPRESSION "Running 0 tests")
    endforeach()
  endforeach()
endfunction()
