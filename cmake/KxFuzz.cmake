# libFuzzer targets: every <module>/fuzz/<name>_fuzz.cpp becomes the program <name>_fuzz, built only
# with -DKX_FUZZ=ON and clang. Seeds live in <module>/fuzz/corpus/<name>/; scripts/fuzz.sh runs
# each target on a copy of them.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "KX_FUZZ needs clang (libFuzzer), e.g. -DCMAKE_CXX_COMPILER=clang++-16 "
                      "-DCMAKE_C_COMPILER=clang-16")
endif()
# libstdc++ 12 offers std::expected only when __cpp_concepts reports C++20 concepts, which clang
# 16 implements without saying so.
add_compile_options(-U__cpp_concepts -D__cpp_concepts=202002L -Wno-builtin-macro-redefined)
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

# kx_add_fuzz_targets(DEPS <targets>...): the targets of the calling module's fuzz/ folder.
function(kx_add_fuzz_targets)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*_fuzz.cpp)
  foreach(source ${sources})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    kx_warnings(${name})
  endforeach()
endfunction()
