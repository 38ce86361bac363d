# The release check's tests against the local HTTPS server (tests/server): the test program
# links tests/linux/test_endpoint_linux.cpp, which replaces the program's trust set-up so that
# its transfers reach that server and trust only its throw-away authority.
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
