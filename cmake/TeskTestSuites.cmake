# Run by cmake -P after a test executable is built: writes OUTPUT, the CTest tests of EXECUTABLE's
# suites, one each named "executable/suite" (two executables may have a suite of one name), or with
# EACH_CASE one per test case ("executable/suite.case"), labelled LABEL (labels joined by commas)
# and, for a suite that SUITE_LABELS ("suite=label,...") names, its label too, with LeakSanitizer's
# options (LSAN_SUPPRESSIONS) set.
execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${EXECUTABLE} --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed: ${listed}")
endif()
get_filename_component(executable_name ${EXECUTABLE} NAME)

string(REPLACE "," ";" executable_labels "${LABEL}")
string(REPLACE "," ";" suite_labels "${SUITE_LABELS}")

function(add_listed_test suite name filter)
  set(labels ${executable_labels})
  foreach(pair IN LISTS suite_labels)
    if(pair MATCHES "^${suite}=(.+)$")
      list(APPEND labels ${CMAKE_MATCH_1})
    endif()
  endforeach()
  string(APPEND tests
    "add_test([==[${executable_name}/${name}]==] [==[${EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${executable_name}/${name}]==] PROPERTIES LABELS [==[${labels}]==]"
    " ENVIRONMENT [==[LSAN_OPTIONS=use_tls=0:print_suppressions=0:suppressions=${LSAN_SUPPRESSIONS}]==]"
    " ENVIRONMENT_MODIFICATION LP_NUM_THREADS=set:0)\n")
  set(tests "${tests}" PARENT_SCOPE)
endfunction()

string(REPLACE "\n" ";" lines "${listing}")
set(tests "")
foreach(line IN LISTS lines)
  # A suite's line is its name and a dot, a case's line two spaces and its name; typed and
  # parameterised ones end in a comment.
  if(line MATCHES "^([^ ]+)\\.( +#.*)?$")
    set(suite ${CMAKE_MATCH_1})
    if(NOT EACH_CASE)
      add_listed_test(${suite} ${suite} ${suite}.*)
    endif()
  elseif(EACH_CASE AND line MATCHES "^  ([^ ]+)( +#.*)?$")
    add_listed_test(${suite} ${suite}.${CMAKE_MATCH_1} ${suite}.${CMAKE_MATCH_1})
  endif()
endforeach()
file(WRITE ${OUTPUT} "${tests}")
