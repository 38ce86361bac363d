# One static library per module: sources anywhere below src/ (src/<os>/ for one system only),
# public headers in include/, tests in tests/ (and tests/<os>/ for tests that need one OS)
# as one GoogleTest program per module.
# The DEPS list is the only way a module reaches another, so an upward include fails to build.

if(WIN32)
  set(KX_OS windows)
  set(KX_OTHER_OS linux)
else()
  set(KX_OS linux)
  set(KX_OTHER_OS windows)
endif()

function(kx_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(KX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# kx_add_module(<name> [DEPS <targets>...] [PRIVATE_DEPS <targets>...] [TEST_DEPS <targets>...])
function(kx_add_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;TEST_DEPS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY KX_MODULE_SOURCE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/src/)
  # Every .cpp below src/, in whatever sub-folder, except those of the other system's folder.
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/src/(.*/)?${KX_OTHER_OS}/")
  if(NOT sources)
    # A module that has only headers so far.
    add_library(kx_${name} INTERFACE)
    target_include_directories(kx_${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_link_libraries(kx_${name} INTERFACE ${ARG_DEPS})
    add_library(kx::${name} ALIAS kx_${name})
    return()
  endif()
  add_library(kx_${name} STATIC ${sources})
  add_library(kx::${name} ALIAS kx_${name})
  target_include_directories(kx_${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                        PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(kx_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  kx_warnings(kx_${name})

  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  list(FILTER tests EXCLUDE REGEX "/tests/(.*/)?(${KX_OTHER_OS}|gui|data|fuzz)/")
  if(tests AND NOT KX_FUZZ)
    kx_add_test_program(${name}_tests ${tests})
    target_include_directories(${name}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src
                                                     ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    target_link_libraries(${name}_tests PRIVATE kx_${name} ${ARG_PRIVATE_DEPS} ${ARG_TEST_DEPS})
    target_compile_definitions(${name}_tests PRIVATE
      KX_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  endif()
endfunction()

# kx_fail_on_unbuilt_sources(<folder>...): stops the configure step when a .cpp lies in a src/
# folder below these folders that no module builds (a module folder without CMakeLists, a
# leftover from a move), which would otherwise be left out of the build without a word.
function(kx_fail_on_unbuilt_sources)
  get_property(module_dirs GLOBAL PROPERTY KX_MODULE_SOURCE_DIRS)
  foreach(folder ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    foreach(source ${sources})
      if(NOT source MATCHES "/src/")
        continue()
      endif()
      set(built FALSE)
      foreach(dir ${module_dirs})
        string(FIND "${source}" "${dir}" at)
        if(at EQUAL 0)
          set(built TRUE)
          break()
        endif()
      endforeach()
      if(NOT built)
        message(FATAL_ERROR "${source} is in no module's src/ folder, so nothing builds it")
      endif()
    endforeach()
  endforeach()
endfunction()
