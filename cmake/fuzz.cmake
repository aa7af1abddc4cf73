# Fuzz targets (libFuzzer, with ASan and UBSan), built by the "fuzz" preset with clang.
# scripts/fuzz.sh builds and runs them.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                    -fno-omit-frame-pointer)
add_library(marbloom_fuzz_support STATIC platform/code_page_models.cpp tests/fuzz/msvcrt_split.cpp)
target_link_libraries(marbloom_fuzz_support PUBLIC marbloom_fakes marbloom_zip_builder)

set(MARBLOOM_FUZZ_TARGETS fuzz_command_line fuzz_jar_entry_text fuzz_jar_manifest fuzz_key_names
                           fuzz_launch_command fuzz_registry_value fuzz_runtime_files fuzz_text)
foreach(target IN LISTS MARBLOOM_FUZZ_TARGETS)
  add_executable(${target} tests/fuzz/${target}.cpp)
  target_link_libraries(${target} PRIVATE marbloom_fuzz_support)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
endforeach()
