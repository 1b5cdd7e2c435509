# The game's one build definition: its source lists, its warnings and the libraries made of
# them. Included by the root CMakeLists.txt (desktop, tests, tools) and by the browser's
# (src/platform/web/CMakeLists.txt); TIVLO_ROOT is the source tree's top.
#
#   tivlo_core     the headless game: runtime, state, tray, combat, screens and game/
#   tivlo_host     the loop every platform shares (host/) and the effects layer (effects/)
#   tivlo_json     the game's values as JSON (sim/json.h)
#   tivlo_runner   the script runner: a headless game driven by tivlo-sim's scripts, its dump
#                  as JSON (what the shipped game's screenshot mode needs, and nothing of the tests)
#   tivlo_harness  the runner for the tests, the simulator and the tools: the same with the test
#                  data as its default and the autoplayer

set(TIVLO_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion)

file(GLOB TIVLO_CORE_SOURCES CONFIGURE_DEPENDS
  ${TIVLO_ROOT}/src/runtime/*.cpp ${TIVLO_ROOT}/src/state/*.cpp ${TIVLO_ROOT}/src/tray/*.cpp
  ${TIVLO_ROOT}/src/combat/*.cpp ${TIVLO_ROOT}/src/screens/*.cpp ${TIVLO_ROOT}/src/game/*.cpp)
file(GLOB TIVLO_HOST_SOURCES CONFIGURE_DEPENDS ${TIVLO_ROOT}/src/host/*.cpp
  ${TIVLO_ROOT}/src/effects/*.cpp ${TIVLO_ROOT}/src/defi/*.cpp)
set(TIVLO_JSON_SOURCES ${TIVLO_ROOT}/src/sim/json.cpp)
set(TIVLO_DUMP_SOURCES ${TIVLO_ROOT}/src/sim/dump.cpp)
set(TIVLO_RUNNER_SOURCES ${TIVLO_DUMP_SOURCES}
  ${TIVLO_ROOT}/src/sim/harness.cpp ${TIVLO_ROOT}/src/sim/script.cpp)
set(TIVLO_HARNESS_EXTRA_SOURCES
  ${TIVLO_ROOT}/src/sim/autoplay.cpp ${TIVLO_ROOT}/src/sim/test_data.cpp)

# nlohmann's JSON library, header only: its CMake package where there is one, else Debian's
# headers seen through a folder of their own in the build tree (Emscripten's sysroot has none
# of them, and the whole of /usr/include would bring the machine's C library headers along).
find_package(nlohmann_json 3 QUIET)
if(NOT nlohmann_json_FOUND)
  find_path(TIVLO_JSON_SYSTEM nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
            NO_DEFAULT_PATH)
  if(NOT TIVLO_JSON_SYSTEM)
    message(FATAL_ERROR "nlohmann/json.hpp not found: apt-get install nlohmann-json3-dev")
  endif()
  set(TIVLO_JSON_INCLUDE ${CMAKE_BINARY_DIR}/json-include)
  file(MAKE_DIRECTORY ${TIVLO_JSON_INCLUDE})
  file(CREATE_LINK ${TIVLO_JSON_SYSTEM}/nlohmann ${TIVLO_JSON_INCLUDE}/nlohmann SYMBOLIC)
endif()

# CLI11, header only, for the command lines of the desktop tools (not in the browser's build).
if(NOT EMSCRIPTEN)
  find_package(CLI11 CONFIG REQUIRED)
endif()

# A library of the game's own code: its warnings, the source tree on the include path.
function(tivlo_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${TIVLO_ROOT}/src)
  target_compile_options(${name} PRIVATE ${TIVLO_WARNINGS})
endfunction()

function(tivlo_use_json target)
  if(nlohmann_json_FOUND)
    target_link_libraries(${target} PUBLIC nlohmann_json::nlohmann_json)
  else()
    target_include_directories(${target} SYSTEM PUBLIC ${TIVLO_JSON_INCLUDE})
  endif()
endfunction()
