# The game's one build definition: its layers, its warnings and the libraries made of them.
# Included by the root CMakeLists.txt (desktop, tests, tools) and by the browser's
# (src/platform/web/CMakeLists.txt); TIVLO_ROOT is the source tree's top.
#
# One static library per layer, each linking only the layer below it (so, through it, every
# lower one), lowest first:
#
#   tivlo_runtime  tivlo_state  tivlo_tray  tivlo_combat  tivlo_screens  tivlo_game
#   tivlo_effects  tivlo_defi   tivlo_host  tivlo_sim
#
# and the platforms above them (src/platform/sdl, src/platform/web). A layer sees only its own
# folder and those below it on its include path (an include of a higher layer's header does
# not compile), and `tivlo_check_links` links a layer's every object against the layers below
# alone (a call into a higher layer does not link).

set(TIVLO_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion)

# The layers below the script runner, lowest first, each the folder src/<layer>/.
set(TIVLO_LAYERS runtime state tray combat screens game effects defi host)
# The sim layer: the game's values as JSON and the dump (what the browser takes of it), and the
# script runner, the tests' harness and the autoplayer (the desktop's screenshots, tivlo-sim,
# the tests and the tools).
set(TIVLO_SIM_DUMP_SOURCES ${TIVLO_ROOT}/src/sim/json.cpp ${TIVLO_ROOT}/src/sim/dump.cpp)
set(TIVLO_SIM_SOURCES ${TIVLO_SIM_DUMP_SOURCES} ${TIVLO_ROOT}/src/sim/harness.cpp
  ${TIVLO_ROOT}/src/sim/script.cpp ${TIVLO_ROOT}/src/sim/autoplay.cpp
  ${TIVLO_ROOT}/src/sim/test_data.cpp)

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

# A library of the game's own code: its warnings, the source tree on the include path (the
# tools' and the tests' own libraries; the layers are made by tivlo_layer).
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

# tivlo_layer(LAYER BELOW [FOLDERS folder...] SOURCES source...): the library tivlo_<LAYER>,
# linking tivlo_<BELOW> ("" for the lowest). Its include path is a folder of the build tree
# holding links to src/<folder> for its own folders and every folder of the layers made before
# it (TIVLO_LAYER_FOLDERS grows as the layers are made). TIVLO_LAYER_OPTIONS go to every
# source (the browser's size and its stand-ins).
set(TIVLO_LAYER_FOLDERS "")
function(tivlo_layer layer below)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "FOLDERS;SOURCES")
  set(folders ${TIVLO_LAYER_FOLDERS} ${arg_FOLDERS})
  set(TIVLO_LAYER_FOLDERS ${folders} PARENT_SCOPE)
  # The folder is named src/ so that the headers keep a path under a "src" folder (the tidy
  # check's header filter).
  set(view ${CMAKE_BINARY_DIR}/layers/${layer}/src)
  file(MAKE_DIRECTORY ${view})
  foreach(folder ${folders})
    get_filename_component(parent ${view}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${view}/${folder})
      file(CREATE_LINK ${TIVLO_ROOT}/src/${folder} ${view}/${folder} SYMBOLIC)
    endif()
  endforeach()
  add_library(tivlo_${layer} STATIC ${arg_SOURCES})
  target_include_directories(tivlo_${layer} PUBLIC ${view})
  target_compile_options(tivlo_${layer} PRIVATE ${TIVLO_WARNINGS} ${TIVLO_LAYER_OPTIONS})
  if(below)
    target_link_libraries(tivlo_${layer} PUBLIC tivlo_${below})
  endif()
endfunction()

# The layers from runtime to host, each from the sources of its folder.
macro(tivlo_core_layers)
  set(below "")
  foreach(layer ${TIVLO_LAYERS})
    file(GLOB sources CONFIGURE_DEPENDS ${TIVLO_ROOT}/src/${layer}/*.cpp)
    tivlo_layer(${layer} "${below}" FOLDERS ${layer} SOURCES ${sources})
    set(below ${layer})
  endforeach()
endmacro()

# The link check of a layer's library: a program made of every object of the library and
# nothing else of ours but the libraries it links (the layers below it). A call from the layer
# into a higher one is an undefined reference there, and the build stops.
function(tivlo_check_links library)
  set(check ${library}_links)
  add_executable(${check} ${TIVLO_ROOT}/cmake/link_check.cpp)
  target_link_libraries(${check} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
endfunction()
