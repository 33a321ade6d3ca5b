# Shared build rules: warnings, sanitizers, and libraries made of every source in a folder.

set(GE_WARNINGS -Wall -Wextra -Wno-unused-parameter)
if(GE_WERROR)
  list(APPEND GE_WARNINGS -Werror)
endif()

# The first of the fast linkers the compiler can use (scripts/install-deps.sh installs mold): the
# tests, benchmarks and tools each link the whole engine with sanitizers and debug information, which
# these link in a fraction of the default linker's time.
include(CheckLinkerFlag)
foreach(linker mold lld)
  check_linker_flag(CXX -fuse-ld=${linker} GE_LINKER_${linker})
  if(GE_LINKER_${linker})
    add_link_options(-fuse-ld=${linker})
    break()
  endif()
endforeach()

if(GE_SANITIZE)
  # GCC's undefined-behaviour group leaves out conversions of floats that do not fit in the integer they
  # become (infinity, NaN, 1e30 to int): property values and records reach such conversions, so they are
  # checked too.
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
  # A sanitized build is a test build: its reports name the file and line of every frame, inlined ones
  # too, which line tables alone give, at a fraction of the compile and link time of full debug
  # information. A Debug build keeps it whole for the debugger.
  add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1>)
endif()

# ge_add_library(<target> <folders> <deps...>): a static library of every .cpp in the folders, given
# as one ;-separated list ("gui;level;objects"): folders that call each other share one library.
# Headers are included by their path from the project root ("core/GString.h").
function(ge_add_library target folders)
  set(sources)
  foreach(folder ${folders})
    file(GLOB folder_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  if(NOT sources)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARGN})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${GE_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARGN})
endfunction()

# ge_add_executable(<target> <sources...> LIBS <libs...>)
function(ge_add_executable target)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${target} ${ARG_UNPARSED_ARGUMENTS})
  target_compile_options(${target} PRIVATE ${GE_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
endfunction()

# Fuzzing builds instrument the whole engine for coverage, with the sanitizers on, and define the
# customary macro by which code keeps work that is only slow (never wrong) small under a fuzzer.
if(GE_FUZZ)
  add_compile_definitions(FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
