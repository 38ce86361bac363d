# The release check's tests against the local HTTPS server (tests/server): the test program
# links tests/<system>/test_endpoint_<system>.cpp, which replaces the program's trust set-up so
# that its transfers reach that server and trust only its throw-away authority.
if(TARGET updater_tests AND WIN32)
  # tests/windows/test_endpoint_windows.cpp replaces the endpoint and the roots likewise; its
  # tests run under Wine through tests/windows/wine_release_check.sh.
  target_include_directories(updater_tests PRIVATE ${CMAKE_SOURCE_DIR}/platform/os/src)
  add_test(NAME wine_release_check
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/windows/wine_release_check.sh
                   $<TARGET_FILE:updater_tests>)
  set_tests_properties(wine_release_check PROPERTIES TIMEOUT 180)
endif()
if(TARGET updater_tests AND NOT WIN32)
  find_program(KX_TEST_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
  find_program(KX_TEST_PYTHON3 python3)
  find_package(CURL REQUIRED)
  target_compile_definitions(updater_tests PRIVATE
    KX_TEST_PYTHON3="${KX_TEST_PYTHON3}"
    KX_TEST_SERVER_SCRIPT="${CMAKE_CURRENT_LIST_DIR}/server/https_server.py")
  target_include_directories(updater_tests PRIVATE ${CMAKE_SOURCE_DIR}/platform/os/src)
  target_link_libraries(updater_tests PRIVATE CURL::libcurl)
endif()

# The whole program with the test endpoint, for the end-to-end runs under a virtual display,
# and the check that the program's own build holds no trace of that endpoint.
if(KX_BUILD_GUI AND NOT WIN32)
  add_executable(kestrane_update_test ${CMAKE_SOURCE_DIR}/ui/app/main.cpp
                                      ${CMAKE_CURRENT_LIST_DIR}/linux/test_endpoint_linux.cpp)
  target_include_directories(kestrane_update_test PRIVATE ${CMAKE_SOURCE_DIR}/platform/os/src)
  target_link_libraries(kestrane_update_test PRIVATE kx_ui CURL::libcurl)
  kx_warnings(kestrane_update_test)

  add_test(NAME kestrane_release_has_no_test_endpoint
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/gui/release_has_no_test_endpoint.sh
                   $<TARGET_FILE:kestrane> $<TARGET_FILE:kestrane_update_test>)

  find_program(KX_XVFB_RUN xvfb-run)
  # Timed X input, as the program's other end-to-end runs: the normal build only.
  if(KX_XVFB_RUN AND NOT KX_SANITIZE)
    foreach(case startup off exit manual)
      add_test(NAME kestrane_update_check_${case}
               COMMAND ${KX_XVFB_RUN} -a -n 170 -s "-screen 0 1280x800x24 -noreset"
                       ${CMAKE_CURRENT_LIST_DIR}/gui/update_check_e2e.sh ${case}
                       $<TARGET_FILE:kestrane_update_test>
                       ${CMAKE_CURRENT_LIST_DIR}/server/https_server.py ${KX_TEST_PYTHON3})
      # As for the program's start-up tests: one virtual display at a time, libdbus's global
      # allocations are not reported, every other sanitizer error stops the run.
      set_tests_properties(kestrane_update_check_${case} PROPERTIES RESOURCE_LOCK kx_xvfb
        ENVIRONMENT "ASAN_OPTIONS=halt_on_error=1:detect_leaks=0" TIMEOUT 300)
    endforeach()
  endif()
endif()
