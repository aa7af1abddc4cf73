# Makes a delay-load import library for one system DLL from mingw-w64's own import library:
# every function the import library names goes into a .def file, and dlltool turns that into
# thunks that map the DLL only at the first call of one of its functions.
#
#   cmake -DNM=... -DDLLTOOL=... -DIMPORT_LIB=libuser32.a -DDLL=user32.dll
#         -DDEF=user32.def -DOUTPUT=libuser32_delay.a -P delay_import.cmake
execute_process(COMMAND ${NM} -g --defined-only ${IMPORT_LIB}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE nm_result)
if(NOT nm_result EQUAL 0)
  message(FATAL_ERROR "nm failed on ${IMPORT_LIB}")
endif()
string(REGEX MATCHALL " I __imp_[^\n\r ]+" imports "${symbols}")
set(def "LIBRARY ${DLL}\nEXPORTS\n")
foreach(import IN LISTS imports)
  string(REPLACE " I __imp_" "" name "${import}")
  string(APPEND def "${name}\n")
endforeach()
file(WRITE ${DEF} "${def}")
execute_process(COMMAND ${DLLTOOL} --input-def ${DEF} --dllname ${DLL} --output-delaylib ${OUTPUT}
                RESULT_VARIABLE dlltool_result)
if(NOT dlltool_result EQUAL 0)
  message(FATAL_ERROR "dlltool failed for ${DLL}")
endif()
