# Unity groups: a target's sources compiled a group at a time, each group one translation unit that
# includes its sources one after the other, so that the headers they share (for the tests, the test
# framework and the standard library, most of the time a test file takes to compile) are read once
# per group instead of once per source.
#
# ge_unity_groups(<target> <sources...> [ALONE <file name>...]): each source goes into the group its
# file name hashes to, so that adding or removing a file changes its own group only. There are as many
# groups as halvings leave at least six sources to a group on average. Sources named after ALONE are
# compiled on their own, as are all of them when GE_UNITY_BUILD is off.
#
# The sources of a group share one file scope. Two that define the same file-local name (in an
# anonymous namespace, or static) do not compile, and the compiler names both; nor do two that take
# the same name from different headers, or one whose using-directive makes another's name ambiguous.
# One of the two then renames its own, or its file is named after ALONE.

function(ge_unity_groups target)
  cmake_parse_arguments(ARG "" "" "ALONE" ${ARGN})
  if(NOT GE_UNITY_BUILD)
    return()
  endif()
  set(sources ${ARG_UNPARSED_ARGUMENTS})
  list(LENGTH sources count)
  set(groups 1)
  math(EXPR half "${count} / (${groups} * 2)")
  while(half GREATER_EQUAL 6)
    math(EXPR groups "${groups} * 2")
    math(EXPR half "${count} / (${groups} * 2)")
  endwhile()

  foreach(source IN LISTS sources)
    get_filename_component(name ${source} NAME)
    if(name IN_LIST ARG_ALONE)
      continue()
    endif()
    string(MD5 hash "${name}")
    string(SUBSTRING "${hash}" 0 6 hash)
    math(EXPR group "0x${hash} % ${groups}")
    set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${target}_${group})
  endforeach()
  # Sources without a group (the ALONE ones, and any not given here) compile on their own.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()
