# The tests' shared fixtures and peers (kestrun_test_support), made once:
# the tests link them, and so do the screen benchmarks when the tests are
# not built.
if(TARGET kestrun_test_support)
  return()
endif()
get_filename_component(_kestrun_tests_dir ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
set(_kestrun_support_dir ${_kestrun_tests_dir}/support)
find_package(GTest REQUIRED)

file(GLOB _support CONFIGURE_DEPENDS ${_kestrun_support_dir}/*.cpp ${_kestrun_support_dir}/*.h)
add_library(kestrun_test_support STATIC ${_support} ${_kestrun_support_dir}/.anchor.cpp)
target_include_directories(kestrun_test_support PUBLIC ${_kestrun_support_dir})
target_link_libraries(kestrun_test_support PUBLIC kestrun_core GTest::gtest Qt6::Test)
if(TARGET fakebackoffice)
  target_link_libraries(kestrun_test_support PUBLIC fakebackoffice)
endif()
if(TARGET fakeprinter)
  target_link_libraries(kestrun_test_support PUBLIC fakeprinter)
endif()
target_compile_definitions(kestrun_test_support PUBLIC
  KESTRUN_FIXTURES="${_kestrun_tests_dir}/fixtures"
  KESTRUN_BIN_DIR="${KESTRUN_OUT}"
  KESTRUN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

