# Host build: the portable code's unit tests and the registry contract on the in-memory store.
find_package(GTest REQUIRED)
enable_testing()

add_library(marbloom_models STATIC platform/code_page_models.cpp)
target_link_libraries(marbloom_models PUBLIC marbloom_core)

add_executable(marbloom_tests
  tests/contract/code_page_cases.cpp
  tests/contract/registry_contract.cpp
  tests/native/association_test.cpp
  tests/native/code_page_models_test.cpp
  tests/native/command_line_test.cpp
  tests/native/fault_injection_test.cpp
  tests/native/launch_test.cpp
  tests/native/registry_memory_test.cpp
  tests/native/ui_controls_test.cpp
  tests/native/window_control_state_test.cpp
  tests/native/window_editing_test.cpp
  tests/native/window_layout_test.cpp
  tests/native/window_loading_test.cpp
  tests/native/window_plan_test.cpp
  tests/native/window_runtime_test.cpp
  tests/native/window_saving_test.cpp
)
target_link_libraries(marbloom_tests PRIVATE marbloom_fakes marbloom_models GTest::gtest_main)
add_test(NAME native_tests COMMAND marbloom_tests)
