# Windows build: Marbloom.exe, and the tests and tools that run under Wine.
enable_language(RC)

# Optimised for size: the program's time goes into starting processes and drawing windows, not
# into its own code, and it is mapped every time a JAR is opened. (GCC 12 also reports false
# -Wrestrict warnings in std::string at -O3.)
set(CMAKE_C_FLAGS_RELEASE "-Os -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
# No run-time type information (some 13 KB): the program's objects say what they are themselves
# (ui::TComponent::AsControl), and GCC still emits the type information of each type thrown, so
# exceptions are caught by type as before. For the whole Windows build, the tests and GoogleTest
# too, so that all the objects that share a class agree on whether it has type information.
string(APPEND CMAKE_CXX_FLAGS " -fno-rtti")
# Function-local statics without a lock: no program of this build starts a thread of its own, and
# the system calls its code back on the thread that called it (window procedures and timers on
# the thread that made the window, the delay-load hook on the one that calls the DLL).
string(APPEND CMAKE_CXX_FLAGS " -fno-threadsafe-statics")
# Each function in a section of its own, so that the linker drops what the program never calls.
add_compile_options(-ffunction-sections -fdata-sections)
# No link time in the PE header (GNU ld stamps one by default): the same tree builds the same
# Marbloom.exe, byte for byte, so that the package made from it can be made again and compared.
add_link_options(-Wl,--no-insert-timestamp)

set(MINGW_LIB_DIR /usr/${MINGW_PREFIX}/lib)
find_program(MINGW_NM ${MINGW_PREFIX}-nm REQUIRED)
find_program(MINGW_DLLTOOL ${MINGW_PREFIX}-dlltool REQUIRED)

# The GUI libraries are delay-loaded: the launch path, which only reads the registry and starts
# a process, must not pay for mapping them (under Wine user32 alone costs about a quarter of the
# launch time). They are mapped at the first call, when a window or a message box is needed;
# shell32 when a save tells the shell that the association changed; ole32 when the window asks
# the shell which program opens JAR files.
set(MARBLOOM_DELAYED_DLLS user32 gdi32 comctl32 comdlg32 shell32 ole32)
set(delay_libs)
foreach(dll IN LISTS MARBLOOM_DELAYED_DLLS)
  set(output ${CMAKE_BINARY_DIR}/delayload/lib${dll}_delay.a)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DNM=${MINGW_NM} -DDLLTOOL=${MINGW_DLLTOOL}
            -DIMPORT_LIB=${MINGW_LIB_DIR}/lib${dll}.a -DDLL=${dll}.dll
            -DDEF=${CMAKE_BINARY_DIR}/delayload/${dll}.def -DOUTPUT=${output}
            -P ${CMAKE_SOURCE_DIR}/cmake/delay_import.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/cmake/delay_import.cmake
    COMMENT "Delay-load import library for ${dll}.dll")
  list(APPEND delay_libs ${output})
endforeach()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/delayload)
add_custom_target(marbloom_delay_libs DEPENDS ${delay_libs})
add_library(marbloom_gui_delayed INTERFACE)
add_dependencies(marbloom_gui_delayed marbloom_delay_libs)
target_link_libraries(marbloom_gui_delayed INTERFACE ${delay_libs} delayimp)

# The Win32 side of the platform layer.
add_library(marbloom_win32 STATIC
  platform/win32/application.cpp
  platform/win32/html_help.cpp
  platform/win32/named_mutex.cpp
  platform/win32/program_info.cpp
  platform/win32/wide_text.cpp
  platform/win32/win32_code_page.cpp
  platform/win32/win32_default_apps.cpp
  platform/win32/win32_environment.cpp
  platform/win32/win32_file_reader.cpp
  platform/win32/win32_process.cpp
  platform/win32/win32_registry.cpp
  platform/win32/win32_shell_notifications.cpp
  platform/win32/ui/dialogs.cpp
  platform/win32/ui/form_focus.cpp
  platform/win32/ui/form_layout.cpp
  platform/win32/ui/form_messages.cpp
  platform/win32/ui/form_mirror.cpp
  platform/win32/ui/form_window.cpp
  platform/win32/ui/icon_image.cpp
  platform/win32/ui/list_view_window.cpp
  platform/win32/ui/modal_forms.cpp
)
# uuid: the GUIDs of the shell's COM classes, linked in (no DLL).
target_link_libraries(marbloom_win32 PUBLIC marbloom_core marbloom_gui_delayed advapi32 kernel32 uuid)
target_compile_definitions(marbloom_win32 PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                           _WIN32_WINNT=0x0A00 WINVER=0x0A00)

# Everything the program's own executables share: a static run-time, so that only system DLLs
# are imported.
set(MARBLOOM_STATIC_RUNTIME -static -static-libgcc -static-libstdc++)

add_executable(Marbloom WIN32
  launcher/main.cpp
  launcher/single_instance.cpp
  launcher/resources/Marbloom.rc
  platform/win32/delay_load_hook.cpp
  platform/win32/lean_runtime.cpp
  # zlib's crc32 and adler32 made small: an object of the program, so that libz.a's never come in.
  platform/win32/zlib_checksums.cpp
)
target_link_libraries(Marbloom PRIVATE marbloom_win32)
target_link_options(Marbloom PRIVATE ${MARBLOOM_STATIC_RUNTIME} -s -Wl,--gc-sections)

# Starting the project's programs and driving their windows from outside: the end-to-end tests,
# the demo's driver and the screenshots.
add_library(marbloom_automation STATIC automation/remote_windows.cpp automation/shell_open.cpp)
target_link_libraries(marbloom_automation PUBLIC marbloom_win32 shell32)

# The long JAR list that the concurrency test and the benchmarks share, and the writer that puts
# it into the registry for the benchmarks' scripts.
add_library(marbloom_many_jars STATIC tests/fixtures/many_jars.cpp)
target_link_libraries(marbloom_many_jars PUBLIC marbloom_core)
add_executable(write_many_jars tests/tools/write_many_jars.cpp)
target_link_libraries(write_many_jars PRIVATE marbloom_many_jars marbloom_win32)
target_link_options(write_many_jars PRIVATE ${MARBLOOM_STATIC_RUNTIME})

# Tests under Wine: GoogleTest built from Debian's sources with the same compiler.
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

add_executable(marbloom_wine_tests
  tests/contract/code_page_cases.cpp
  tests/contract/registry_contract.cpp
  tests/wine/code_page_win32_test.cpp
  tests/wine/default_apps_test.cpp
  tests/wine/dialogs_test.cpp
  tests/wine/file_reader_win32_test.cpp
  tests/wine/form_window_test.cpp
  tests/wine/probe_form.cpp
  tests/wine/program_resources.rc
  tests/wine/registry_win32_test.cpp
)
target_link_libraries(marbloom_wine_tests PRIVATE marbloom_win32 marbloom_fakes gtest_main)
target_link_options(marbloom_wine_tests PRIVATE ${MARBLOOM_STATIC_RUNTIME})

add_executable(marbloom_e2e_tests
  tests/wine/e2e_support.cpp
  tests/wine/hostile_input_e2e_test.cpp
  tests/wine/launch_e2e_test.cpp
)
target_link_libraries(marbloom_e2e_tests PRIVATE marbloom_automation gtest_main)
target_link_options(marbloom_e2e_tests PRIVATE ${MARBLOOM_STATIC_RUNTIME})

# The Win32 binding of the UI model, driven from outside: binding_host.exe shows a probe form
# built like the settings window; marbloom_binding_e2e_tests drives it.
add_executable(binding_host WIN32
  tests/wine/binding_host.cpp
  tests/wine/program_resources.rc
  tests/wine/probe_form.cpp
)
target_link_libraries(binding_host PRIVATE marbloom_win32)
target_link_options(binding_host PRIVATE ${MARBLOOM_STATIC_RUNTIME})

add_executable(marbloom_binding_e2e_tests
  tests/wine/e2e_support.cpp
  tests/wine/binding_e2e_test.cpp
)
target_link_libraries(marbloom_binding_e2e_tests PRIVATE marbloom_automation gtest_main)
target_link_options(marbloom_binding_e2e_tests PRIVATE ${MARBLOOM_STATIC_RUNTIME})
add_dependencies(marbloom_binding_e2e_tests binding_host)

# Launches started together while the real window saves 1,000 JARs in a loop, and saves of
# 1,000 JARs killed half way.
add_executable(marbloom_concurrency_tests
  tests/wine/concurrency_e2e_test.cpp
  tests/wine/e2e_support.cpp
  tests/wine/interrupted_save_e2e_test.cpp
)
target_link_libraries(marbloom_concurrency_tests PRIVATE marbloom_automation marbloom_many_jars
                      gtest_main)
target_link_options(marbloom_concurrency_tests PRIVATE ${MARBLOOM_STATIC_RUNTIME})

# The real settings window driven from outside: loading, editing, saving, the association and
# uninstall, then opening a JAR through the shell; a user's first double-click of a JAR and F1.
add_executable(marbloom_window_e2e_tests
  tests/wine/e2e_support.cpp
  tests/wine/first_double_click_e2e_test.cpp
  tests/wine/settings_window_e2e_test.cpp
  tests/wine/settings_window_fixture.cpp
)
target_link_libraries(marbloom_window_e2e_tests PRIVATE marbloom_automation marbloom_zip_builder gtest_main)
target_link_options(marbloom_window_e2e_tests PRIVATE ${MARBLOOM_STATIC_RUNTIME})

# The package as a user gets it: the zip, the guide, the program unpacked into a folder with a
# double-byte name (tests/wine/package_test.sh makes and unpacks the package first).
add_executable(marbloom_package_tests
  tests/wine/e2e_support.cpp
  tests/wine/package_e2e_test.cpp
  tests/wine/settings_window_fixture.cpp
)
target_link_libraries(marbloom_package_tests PRIVATE marbloom_automation gtest_main)
target_link_options(marbloom_package_tests PRIVATE ${MARBLOOM_STATIC_RUNTIME})

# A stand-in for javaw.exe and friends: records the command line it received.
add_executable(recording_launcher WIN32 tests/tools/recording_launcher.c)
target_link_options(recording_launcher PRIVATE -static)

# A DLL planted beside Marbloom.exe never runs in it (tests/wine/planted_dll_test.sh): the
# marker planted under each DLL name, with kernel32 as its only import and no C run-time, so that
# it loads alike under any name; the probe that loads DLLs as a plain program would, or through
# the delay-load helper Marbloom uses; and the test that drives the real program beside them.
add_library(planted_marker SHARED tests/tools/planted_marker.c)
set_target_properties(planted_marker PROPERTIES PREFIX "")
target_link_libraries(planted_marker PRIVATE kernel32)
target_link_options(planted_marker PRIVATE -nostdlib -Wl,-e,DllMain -s)
add_executable(dll_search_probe WIN32 tests/tools/dll_search_probe.c)
target_link_libraries(dll_search_probe PRIVATE marbloom_gui_delayed kernel32)
target_link_options(dll_search_probe PRIVATE -static)
add_executable(marbloom_planted_dll_tests
  tests/wine/e2e_support.cpp
  tests/wine/planted_dll_e2e_test.cpp
  tests/wine/settings_window_fixture.cpp
)
target_link_libraries(marbloom_planted_dll_tests PRIVATE marbloom_automation gtest_main)
target_link_options(marbloom_planted_dll_tests PRIVATE ${MARBLOOM_STATIC_RUNTIME})
add_dependencies(marbloom_planted_dll_tests Marbloom planted_marker dll_search_probe recording_launcher)

# Benchmarks (bench/*.sh run them).
add_executable(launch_floor WIN32 bench/launch_floor.c)
target_link_libraries(launch_floor PRIVATE advapi32)
target_link_options(launch_floor PRIVATE -static -s)
add_executable(launch_timer bench/launch_timer.c)
target_link_options(launch_timer PRIVATE -static)
add_executable(window_floor WIN32 bench/window_floor.c bench/window_floor.rc)
target_link_libraries(window_floor PRIVATE comctl32 user32 gdi32 advapi32)
target_link_options(window_floor PRIVATE -static -s)
add_executable(window_timer bench/window_timer.c)
target_link_options(window_timer PRIVATE -static)
add_executable(save_timer bench/save_timer.cpp)
target_link_libraries(save_timer PRIVATE marbloom_win32 marbloom_many_jars)
target_link_options(save_timer PRIVATE ${MARBLOOM_STATIC_RUNTIME})

# The demo's driver (scripts/demo.sh, scripts/screenshots.sh): registers the sample JAR through
# the real settings window, opens it through the shell, shows the window's pages.
add_executable(demo_driver demo/demo_driver.cpp)
target_link_libraries(demo_driver PRIVATE marbloom_automation shlwapi)
target_link_options(demo_driver PRIVATE ${MARBLOOM_STATIC_RUNTIME})
add_dependencies(demo_driver Marbloom)
