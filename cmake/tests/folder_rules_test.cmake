# The build's folder rules over a fake checkout that lies below folders named like those the
# rules look for: a clone in ~/src/ on a machine whose folders happen to carry a system's name,
# the window tests' or the test data's.
#   cmake -DWORK=<scratch folder, emptied first> -P folder_rules_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../KxModule.cmake)

set(root ${WORK}/src/linux/windows/tests/gui/data/fuzz/kestrane)
file(REMOVE_RECURSE ${WORK})
foreach(file mod/src/a.cpp mod/src/linux/os.cpp mod/src/windows/os.cpp mod/src/deep/linux/os.cpp
             mod/src/deep/windows/os.cpp mod/tests/a_test.cpp mod/tests/linux/os_test.cpp
             mod/tests/windows/os_test.cpp mod/tests/gui/window.cpp mod/tests/data/table.cpp
             mod/tests/fuzz/a_fuzz.cpp mod/tools/tool.cpp)
  file(WRITE ${root}/${file} "")
endforeach()

# expect(<what> <found> <expected paths relative to root>)
function(expect what found expected)
  list(TRANSFORM expected PREPEND ${root}/)
  list(SORT found)
  list(SORT expected)
  if(NOT "${found}" STREQUAL "${expected}")
    message(SEND_ERROR "${what}:\n  found    ${found}\n  expected ${expected}")
  endif()
endfunction()

# Each system builds its own folders below src/ and tests/, at any depth, and only the other
# system's are left out.
foreach(systems "linux;windows" "windows;linux")
  list(GET systems 0 own)
  list(GET systems 1 KX_OTHER_OS)
  kx_module_sources(sources ${root}/mod)
  expect("sources of ${own}" "${sources}"
         "mod/src/a.cpp;mod/src/${own}/os.cpp;mod/src/deep/${own}/os.cpp")
  kx_module_tests(tests ${root}/mod)
  expect("tests of ${own}" "${tests}" "mod/tests/a_test.cpp;mod/tests/${own}/os_test.cpp")
endforeach()

# Sources outside a src/ folder are nobody's business; one in a src/ folder no module registered
# is reported.
set_property(GLOBAL PROPERTY KX_MODULE_SOURCE_DIRS ${root}/mod/src/)
kx_unbuilt_sources(unbuilt ${root} mod)
expect("unbuilt sources of a whole tree" "${unbuilt}" "")
file(WRITE ${root}/old/src/moved.cpp "")
kx_unbuilt_sources(unbuilt ${root} mod old)
expect("unbuilt sources beside a module" "${unbuilt}" "old/src/moved.cpp")
