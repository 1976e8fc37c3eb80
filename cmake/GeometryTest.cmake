# geometry_add_test(NAME sources... LIBS libs...)
# One GoogleTest executable; every case runs headless through CTest.
function(geometry_add_test name)
  if(NOT GEOMETRY_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} geometry_testsupport GTest::gtest)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    # One value a property: a list would be split into further properties here.
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ENVIRONMENT_MODIFICATION "GEOMETRY_SCREENSHOT_DIR=set:${CMAKE_BINARY_DIR}/screenshots"
               LABELS ${name}
    DISCOVERY_TIMEOUT 60)
endfunction()
