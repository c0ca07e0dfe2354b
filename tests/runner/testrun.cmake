# Registers the tests of one GoogleTest program with CTest, run after the program is built:
#     cmake -DPROGRAM=<program> -DNAME=<target> -DLABEL=<label> -DGROUPS=<n> -DWORK_DIR=<folder>
#           -DRESULTS=<folder> -DTIMEOUT=<seconds> -DOUT=<file> -P testrun.cmake
#
# The program's test suites are dealt into GROUPS groups of about as many tests each. A group is
# one CTest test, <target>.group<k>, that runs its suites in one process with DBD_TEST_RESULTS
# set (tests/runner/testmain.cpp writes each test's verdict there). Every test of the program is
# a CTest test of its own that needs its group (a fixture) and reads its verdict: it passes on
# "PASSED", is skipped on "SKIPPED", fails on "FAILED" (printing the failed checks) and fails when
# its group ended before it. A group passes when its process ran to its end (testmain.cpp): a
# failed test fails alone; a group that crashed fails, and CTest then runs none of its tests. The tests keep the names CTest's GoogleTest discovery gives them.
foreach(_var PROGRAM NAME LABEL GROUPS WORK_DIR RESULTS TIMEOUT OUT)
  if(NOT DEFINED ${_var})
    message(FATAL_ERROR "testrun.cmake: ${_var} is not set")
  endif()
endforeach()

execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                WORKING_DIRECTORY "${WORK_DIR}"
                TIMEOUT 60
                OUTPUT_VARIABLE _output
                RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${_result}):\n${_output}")
endif()

# Brackets and semicolons of the listing survive CMake's lists as placeholders.
string(REPLACE "[" "__osb" _output "${_output}")
string(REPLACE "]" "__csb" _output "${_output}")
string(REPLACE ";" "__semi" _output "${_output}")
string(REPLACE "\n" ";" _lines "${_output}")

# _suites: the suites in listing order; _tests_<i> and _names_<i>: the GoogleTest names of the
# tests of suite i and their CTest names.
set(_suites)
set(_n -1)
foreach(_line IN LISTS _lines)
  if(_line STREQUAL "")
    continue()
  endif()
  if(NOT _line MATCHES "^  ")
    math(EXPR _n "${_n} + 1")
    string(REGEX REPLACE "\\.( *#.*)?$" "" _suite "${_line}")
    list(APPEND _suites "${_suite}")
    set(_tests_${_n})
    set(_names_${_n})
    if(_line MATCHES "#")
      string(REGEX REPLACE "/.*" "" _pretty_suite "${_line}")
      string(REGEX REPLACE ".*/[0-9]+[ .#]+TypeParam = (.*)" "<\\1>" _type "${_line}")
    else()
      set(_pretty_suite "${_suite}")
      set(_type "")
    endif()
  else()
    string(STRIP "${_line}" _test)
    if(_test MATCHES "#")
      string(REGEX REPLACE "/[0-9]+[ #]+GetParam\\(\\) = " "/" _pretty_test "${_test}")
    else()
      set(_pretty_test "${_test}")
    endif()
    string(REGEX REPLACE " +#.*" "" _test "${_test}")
    list(APPEND _tests_${_n} "${_suite}.${_test}")
    list(APPEND _names_${_n} "${_pretty_suite}.${_pretty_test}${_type}")
  endif()
endforeach()

# Suites dealt out largest first, each to the group with the fewest tests so far.
set(_order)
set(_i 0)
foreach(_suite IN LISTS _suites)
  list(LENGTH _tests_${_i} _count)
  math(EXPR _key "100000 - ${_count}")
  list(APPEND _order "${_key}:${_i}")
  math(EXPR _i "${_i} + 1")
endforeach()
list(SORT _order COMPARE NATURAL)
math(EXPR _last_group "${GROUPS} - 1")
foreach(_g RANGE ${_last_group})
  set(_size_${_g} 0)
  set(_members_${_g})
endforeach()
foreach(_entry IN LISTS _order)
  string(REGEX REPLACE ".*:" "" _i "${_entry}")
  list(LENGTH _tests_${_i} _count)
  set(_best 0)
  foreach(_g RANGE ${_last_group})
    if(_size_${_g} LESS _size_${_best})
      set(_best ${_g})
    endif()
  endforeach()
  math(EXPR _size_${_best} "${_size_${_best}} + ${_count}")
  list(APPEND _members_${_best} ${_i})
endforeach()

file(MAKE_DIRECTORY "${RESULTS}")
function(_bracket _text _out)
  string(REPLACE "__osb" "[" _text "${_text}")
  string(REPLACE "__csb" "]" _text "${_text}")
  string(REPLACE "__semi" ";" _text "${_text}")
  set(_eq "=")
  while(_text MATCHES "\\]${_eq}\\]")
    string(APPEND _eq "=")
  endwhile()
  set(${_out} "[${_eq}[${_text}]${_eq}]" PARENT_SCOPE)
endfunction()

set(_script "")
foreach(_g RANGE ${_last_group})
  list(LENGTH _members_${_g} _count)
  if(_count EQUAL 0)
    continue()
  endif()
  list(SORT _members_${_g} COMPARE NATURAL)
  set(_filter "")
  set(_group "${NAME}.group${_g}")
  foreach(_i IN LISTS _members_${_g})
    list(GET _suites ${_i} _suite)
    if(NOT _filter STREQUAL "")
      string(APPEND _filter ":")
    endif()
    string(APPEND _filter "${_suite}.*")
    foreach(_gtest _ctest IN ZIP_LISTS _tests_${_i} _names_${_i})
      string(REPLACE "/" "@" _file "${_gtest}")
      _bracket("${_ctest}" _ctest)
      _bracket("${RESULTS}/${_file}" _file)
      string(APPEND _script
        "add_test(${_ctest} cat ${_file})\n"
        "set_tests_properties(${_ctest} PROPERTIES LABELS ${LABEL} FIXTURES_REQUIRED ${_group} "
        "WORKING_DIRECTORY [==[${WORK_DIR}]==] "
        "PASS_REGULAR_EXPRESSION \"^PASSED\" SKIP_REGULAR_EXPRESSION \"^SKIPPED\")\n")
      # A disabled test does not run in its group; CTest lists it as disabled.
      if(_gtest MATCHES "(^|\\.)DISABLED_")
        string(APPEND _script "set_tests_properties(${_ctest} PROPERTIES DISABLED TRUE)\n")
      endif()
    endforeach()
  endforeach()
  _bracket("--gtest_filter=${_filter}" _filter)
  string(APPEND _script
    "add_test(${_group} [==[${PROGRAM}]==] ${_filter})\n"
    "set_tests_properties(${_group} PROPERTIES LABELS ${LABEL} FIXTURES_SETUP ${_group} "
    "TIMEOUT ${TIMEOUT} WORKING_DIRECTORY [==[${WORK_DIR}]==] "
    "ENVIRONMENT [==[DBD_TEST_RESULTS=${RESULTS}]==])\n")
endforeach()
file(WRITE "${OUT}" "${_script}")
