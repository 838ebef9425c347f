# Runs one fuzzer for its time and prints its result in one line: the inputs it tried, what it
# learned and its final statistics. The whole log only when it found something.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${ENVIRONMENT} ${FUZZER} -max_total_time=${SECONDS}
        -max_len=4096 -timeout=10 -rss_limit_mb=4096 -close_fd_mask=3 -print_final_stats=1
        -artifact_prefix=${ARTIFACTS}/${NAME}- ${CORPUS} ${SEEDS}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
set(log "${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "fuzzer ${NAME} failed (${rc}); the input is kept under ${ARTIFACTS}\n${log}")
endif()
string(REGEX MATCH "Done ([0-9]+) runs in ([0-9]+) second" done "${log}")
set(runs ${CMAKE_MATCH_1})
set(seconds ${CMAKE_MATCH_2})
# Where it got to: the last of its status lines, not the first, which tells where it began.
string(REGEX MATCHALL "cov: [0-9]+ ft: [0-9]+ corp: [0-9]+" reached "${log}")
list(POP_BACK reached last)
string(REGEX MATCH "cov: ([0-9]+) ft: ([0-9]+) corp: ([0-9]+)" last "${last}")
message("fuzz ${NAME}: ${runs} inputs tried in ${seconds} s, no crash, no sanitizer report; "
        "coverage ${CMAKE_MATCH_1}, corpus ${CMAKE_MATCH_3} inputs")
