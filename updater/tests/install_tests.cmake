# The install's unit tests use the data module's temporary folders.
if(TARGET updater_tests)
  target_include_directories(updater_tests PRIVATE ${CMAKE_SOURCE_DIR}/data/tests)
endif()
# The whole install on Linux under a virtual display, on each renderer: the program's test build
# (from check_tests.cmake) replaces itself with a release served by the local HTTPS test server,
# or, when the release's digest is wrong, refuses it and stays.
if(TARGET kestrane_update_test AND KX_XVFB_RUN AND NOT KX_SANITIZE)
  foreach(renderer gl dx12)
    foreach(case install mismatch staged)
      set(name kestrane_update_${case})
      if(NOT renderer STREQUAL "gl")
        string(APPEND name _${renderer})
      endif()
      add_test(NAME ${name}
               COMMAND ${KX_XVFB_RUN} -a -n 170 -s "-screen 0 1280x800x24 -noreset"
                       ${CMAKE_CURRENT_LIST_DIR}/gui/update_install_e2e.sh
                       $<TARGET_FILE:kestrane_update_test>
                       ${CMAKE_CURRENT_LIST_DIR}/server/https_server.py ${KX_TEST_PYTHON3} ${case})
      # One virtual display at a time; libdbus's global allocations are not reported, every
      # other sanitizer error stops the run (as for the program's other window tests).
      set_tests_properties(${name} PROPERTIES RESOURCE_LOCK kx_xvfb
        ENVIRONMENT "ASAN_OPTIONS=halt_on_error=1:detect_leaks=0;KX_E2E_CIZICI=${renderer}"
        TIMEOUT 180)
    endforeach()
  endforeach()
endif()
