# Host build: the portable code's unit tests and the registry contract on the in-memory store.
find_package(GTest REQUIRED)
enable_testing()

add_library(marbloom_models STATIC platform/code_page_models.cpp)
target_link_libraries(marbloom_models PUBLIC marbloom_core)

add_executable(marbloom_tests
  tests/contract/code_page_cases.cpp
  tests/contract/registry_contract.cpp
  tests/native/association_test.cpp
  tests/native/checksums_test.cpp
  tests/native/code_page_models_test.cpp
  tests/native/command_line_test.cpp
  tests/native/fault_injection_test.cpp
  tests/native/jar_list_update_test.cpp
  tests/native/jar_manifest_test.cpp
  tests/native/java_runtimes_test.cpp
  tests/native/launch_test.cpp
  tests/native/registry_memory_test.cpp
  tests/native/runtime_files_test.cpp
  tests/native/short_sort_test.cpp
  tests/native/ui_controls_test.cpp
  tests/native/window_control_state_test.cpp
  tests/native/window_editing_test.cpp
  tests/native/window_java_test.cpp
  tests/native/window_layout_test.cpp
  tests/native/window_loading_test.cpp
  tests/native/window_plan_test.cpp
  tests/native/window_runtime_test.cpp
  tests/native/window_saving_test.cpp
)
target_link_libraries(marbloom_tests PRIVATE marbloom_fakes marbloom_models marbloom_zip_builder
                      GTest::gtest_main)
# The tests that hold the window to files of the tree (the help topics) find them here.
target_compile_definitions(marbloom_tests PRIVATE MARBLOOM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
# Each test case is a CTest test of its own, so that ctest counts them and names the one that
# failed. They are listed when ctest runs rather than after each link: the listing runs the
# sanitized binary, and a fault there belongs in the test report, not in the build.
include(GoogleTest)
gtest_discover_tests(marbloom_tests DISCOVERY_MODE PRE_TEST)
