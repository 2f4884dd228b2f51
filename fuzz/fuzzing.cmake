# Shared by every fuzz target's CMakeLists.txt (include it, then call tuft_fuzz_target).
#
# The libraries under src/ are compiled with the fuzzer's coverage instrumentation and the
# sanitizers, so libFuzzer sees the branches of the code it is fuzzing and every memory or
# undefined-behaviour fault stops the run. Instrumented libraries pass the sanitizer
# runtimes on to whatever links them (the desktop game included), so a whole fuzz build
# still links. Only the fuzz preset (clang, TUFT_FUZZ=ON) reads this file.
include_guard(GLOBAL)

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "The fuzz targets need clang (use the fuzz preset)")
endif()

set(TUFT_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=undefined)
# Line tables are all a crash report needs; full debug info doubles the build time.
set(TUFT_FUZZ_CODEGEN -O1 -gline-tables-only)

function(tuft_fuzz_collect_targets dir out)
  get_property(here DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    tuft_fuzz_collect_targets("${sub}" more)
    list(APPEND here ${more})
  endforeach()
  set(${out} ${here} PARENT_SCOPE)
endfunction()

tuft_fuzz_collect_targets("${PROJECT_SOURCE_DIR}" tuft_fuzz_all_targets)
foreach(t IN LISTS tuft_fuzz_all_targets)
  get_target_property(type ${t} TYPE)
  get_target_property(dir ${t} SOURCE_DIR)
  string(FIND "${dir}/" "${PROJECT_SOURCE_DIR}/src/" at)
  if(type STREQUAL "STATIC_LIBRARY" AND at EQUAL 0)
    target_compile_options(${t} PRIVATE -fsanitize=fuzzer-no-link ${TUFT_FUZZ_SANITIZERS}
                                        -fno-omit-frame-pointer ${TUFT_FUZZ_CODEGEN})
    target_link_options(${t} INTERFACE ${TUFT_FUZZ_SANITIZERS})
  endif()
endforeach()

include("${CMAKE_CURRENT_LIST_DIR}/instrumented_libraries.cmake")

# `cmake --build --preset fuzz --target tuft_fuzz` builds every fuzz target and nothing else.
add_custom_target(tuft_fuzz)

# The game's readers of outside input (the bridge and the promotion feeds), compiled on
# their own: the rest of the game has nothing to do with them, and leaving it out halves
# the fuzz build.
set(game_parts services/promotion.cpp services/feed_address.cpp services/promotion_picture_check.cpp
    services/ndk_helper.cpp services/ndk_json.cpp)
list(TRANSFORM game_parts PREPEND "${PROJECT_SOURCE_DIR}/src/game/")
add_library(tuft_fuzz_game_parts STATIC ${game_parts})
target_include_directories(tuft_fuzz_game_parts PUBLIC "${PROJECT_SOURCE_DIR}/src"
                                                       "${PROJECT_SOURCE_DIR}/src/game")
target_compile_options(tuft_fuzz_game_parts PRIVATE -fsanitize=fuzzer-no-link
                                                    ${TUFT_FUZZ_SANITIZERS}
                                                    -fno-omit-frame-pointer ${TUFT_FUZZ_CODEGEN})
target_link_libraries(tuft_fuzz_game_parts PUBLIC loom_core loom_jni loom_store loom_net
                                                  loom_image loom_files loom_values loom_base
                                                  PkgConfig::JANSSON)

# tuft_fuzz_target(<name> SOURCES <files...> DEPS <libraries...>)
function(tuft_fuzz_target name)
  cmake_parse_arguments(F "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/fuzz")
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer ${TUFT_FUZZ_SANITIZERS}
                                         -fno-omit-frame-pointer ${TUFT_FUZZ_CODEGEN})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer ${TUFT_FUZZ_SANITIZERS})
  target_link_libraries(${name} PRIVATE ${F_DEPS})
  add_dependencies(tuft_fuzz ${name})
endfunction()
