# minori_library(NAME DEPS...): a library from every .cpp/.h in the calling folder.
function(minori_library name)
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
                                   ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARGN})
  if(MSVC)
    target_compile_options(${name} PRIVATE /utf-8)
  else()
    target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  endif()
endfunction()

# Seconds a single test case may run before ctest stops it as failed: a test that waits for a
# window that never comes must fail, not hang the run.
set(MINORI_TEST_TIMEOUT 180 CACHE STRING "ctest time limit of one test case, in seconds")

# minori_test(NAME SOURCES... LIBS ...): a GoogleTest program run offscreen by ctest, each
# case with the time limit above.
function(minori_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${T_LIBS} minori_testsupport GTest::gtest)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${MINORI_TEST_TIMEOUT}
    DISCOVERY_TIMEOUT 60)
endfunction()
