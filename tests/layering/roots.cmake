# Fails when a library's include path lets it see a header it must not, or misses one it needs:
# the include roots themselves, not its sources, are checked. The preprocessor asks
# __has_include of each header, so nothing is compiled and no header's contents matter.
# Run as: cmake -DCOMPILER=<c++> -DINCLUDES=<dir|dir..> -DSEES=<header|..> -DHIDES=<header|..>
#   -DPROBE=<file.cpp> -P roots.cmake
string(REPLACE "|" ";" includes "${INCLUDES}")
string(REPLACE "|" ";" sees "${SEES}")
string(REPLACE "|" ";" hides "${HIDES}")
if(NOT includes OR NOT sees)
  message(FATAL_ERROR "no include path or no header it must see")
endif()

set(probe "")
foreach(header IN LISTS sees)
  string(APPEND probe "#if !__has_include(\"${header}\")\n#error \"${header} is out of reach\"\n#endif\n")
endforeach()
foreach(header IN LISTS hides)
  string(APPEND probe "#if __has_include(\"${header}\")\n#error \"${header} is in reach\"\n#endif\n")
endforeach()
file(WRITE "${PROBE}" "${probe}")

set(flags "")
foreach(dir IN LISTS includes)
  list(APPEND flags "-I${dir}")
endforeach()
execute_process(COMMAND "${COMPILER}" -std=c++20 -E ${flags} "${PROBE}" -o /dev/null
    RESULT_VARIABLE failed ERROR_VARIABLE said)
if(failed)
  message(FATAL_ERROR "the include path does not hold to the layers:\n${said}")
endif()
message(STATUS "sees ${SEES}; not ${HIDES}")
