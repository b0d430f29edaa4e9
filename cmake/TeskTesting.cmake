# tesk_add_test(NAME name LABEL label [CASE_PROCESSES] SOURCES ... [LIBS ...] [SUITE_LABELS suite=label ...])
# One GoogleTest executable; each of its test suites becomes a CTest test of its own (one process
# runs the suite's cases in turn), labelled by the library it covers, a suite of SUITE_LABELS also
# by the label given with it (the work its checks belong to); with CASE_PROCESSES each test
# case does, for tests that need a process of their own (a library they load must not be loaded
# yet, or its static state must be new). A process a case would cost
# more than most cases themselves: the sanitizers' start and exit scan, and the component libraries
# with the GL driver and the movie libraries they load. LeakSanitizer's exit scan does not read
# thread storage: the storage of libraries loaded and unloaded at run time (Mesa's drivers) made it
# crash, depending on the process's layout ("Tracer caught signal 11"). Mesa's software rasterizer
# draws on the calling thread. Leaks that libraries make when they load are suppressed by lsan.supp.
find_package(GTest REQUIRED)

function(tesk_add_test)
  cmake_parse_arguments(T "CASE_PROCESSES" "NAME" "LABEL;SOURCES;LIBS;SUITE_LABELS" ${ARGN})
  # One label or several; the lister takes them joined by commas.
  string(JOIN "," labels ${T_LABEL})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Under the sanitizers the tests' own code is compiled unoptimised: they spend their time in the
  # libraries they test, and optimising their GoogleTest code doubled the time it took to compile.
  if(TESK_SANITIZE)
    target_compile_options(${T_NAME} PRIVATE -O0)
  endif()
  # The suites are listed once the executable is built; ctest reads the list, or a test that says
  # the executable is missing.
  set(suites ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_suites.cmake)
  set(lister ${PROJECT_SOURCE_DIR}/cmake/TeskTestSuites.cmake)
  set_property(TARGET ${T_NAME} APPEND PROPERTY LINK_DEPENDS ${lister})
  string(JOIN "," suite_labels ${T_SUITE_LABELS})
  add_custom_command(TARGET ${T_NAME} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D EXECUTABLE=$<TARGET_FILE:${T_NAME}> -D OUTPUT=${suites} -D LABEL=${labels}
            -D SUITE_LABELS=${suite_labels} -D EACH_CASE=${T_CASE_PROCESSES}
            -D LSAN_SUPPRESSIONS=${PROJECT_SOURCE_DIR}/cmake/lsan.supp -P ${lister}
    VERBATIM)
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_include.cmake)
  file(WRITE ${include} "if(EXISTS [==[${suites}]==])\n  include([==[${suites}]==])\nelse()\n"
                        "  add_test(${T_NAME}_NOT_BUILT ${T_NAME}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()
