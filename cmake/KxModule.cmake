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
  kx_module_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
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

  kx_module_tests(tests ${CMAKE_CURRENT_SOURCE_DIR})
  if(tests AND NOT KX_FUZZ)
    kx_add_test_program(${name}_tests ${tests})
    target_include_directories(${name}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src
                                                     ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    target_link_libraries(${name}_tests PRIVATE kx_${name} ${ARG_PRIVATE_DEPS} ${ARG_TEST_DEPS})
    target_compile_definitions(${name}_tests PRIVATE
      KX_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  endif()
endfunction()

# The folder rules below look only at a file's path inside the folder they search: the folders
# above the checkout (a clone in ~/src/, a build machine's /work/windows/) say nothing about it.

# kx_glob_cpp(<var> <folder> <exclude regex>): every .cpp below <folder> whose path relative to
# <folder> does not match the regex, as absolute paths.
function(kx_glob_cpp var folder exclude)
  # Script mode, where the rules are tested, cannot watch folders.
  set(watch CONFIGURE_DEPENDS)
  if(CMAKE_SCRIPT_MODE_FILE)
    set(watch)
  endif()
  file(GLOB_RECURSE found ${watch} RELATIVE ${folder} ${folder}/*.cpp)
  if(exclude)
    list(FILTER found EXCLUDE REGEX "${exclude}")
  endif()
  list(TRANSFORM found PREPEND ${folder}/)
  set(${var} ${found} PARENT_SCOPE)
endfunction()

# kx_module_sources(<var> <module folder>): the module's sources, every .cpp below src/ in
# whatever sub-folder, except those in a folder named after the other system.
function(kx_module_sources var module)
  kx_glob_cpp(found ${module}/src "(^|/)${KX_OTHER_OS}/")
  set(${var} ${found} PARENT_SCOPE)
endfunction()

# kx_module_tests(<var> <module folder>): the sources of the module's test program, every .cpp
# below tests/ except the other system's, the window tests', the test data and the fuzz targets.
function(kx_module_tests var module)
  kx_glob_cpp(found ${module}/tests "(^|/)(${KX_OTHER_OS}|gui|data|fuzz)/")
  set(${var} ${found} PARENT_SCOPE)
endfunction()

# kx_unbuilt_sources(<var> <root> <folder>...): the .cpp files in a src/ folder below these
# folders of <root> that lie in none of the folders kx_add_module registered.
function(kx_unbuilt_sources var root)
  get_property(module_dirs GLOBAL PROPERTY KX_MODULE_SOURCE_DIRS)
  set(unbuilt)
  foreach(folder ${ARGN})
    kx_glob_cpp(sources ${root}/${folder} "")
    foreach(source ${sources})
      file(RELATIVE_PATH inside ${root} ${source})
      if(NOT inside MATCHES "(^|/)src/")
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
        list(APPEND unbuilt ${source})
      endif()
    endforeach()
  endforeach()
  set(${var} ${unbuilt} PARENT_SCOPE)
endfunction()

# kx_fail_on_unbuilt_sources(<folder>...): stops the configure step when a .cpp lies in a src/
# folder below these folders that no module builds (a module folder without CMakeLists, a
# leftover from a move), which would otherwise be left out of the build without a word.
function(kx_fail_on_unbuilt_sources)
  kx_unbuilt_sources(unbuilt ${CMAKE_SOURCE_DIR} ${ARGN})
  foreach(source ${unbuilt})
    message(FATAL_ERROR "${source} is in no module's src/ folder, so nothing builds it")
  endforeach()
endfunction()
