# Runs the same scene twice from one input log, and once recording it; all three hashes agree.
file(MAKE_DIRECTORY ${WORK})
foreach(run a b)
  execute_process(COMMAND ${HAGWEN} --headless --scene Scene --seconds 5 --seed 9 --data-dir ${WORK}/${run}
                  --input ${LOG} --record ${WORK}/${run}.jsonl --hash
                  OUTPUT_VARIABLE out_${run} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} failed: ${rc}")
  endif()
  string(REGEX MATCH "state=[0-9a-f]+" hash_${run} "${out_${run}}")
endforeach()
execute_process(COMMAND ${HAGWEN} --headless --scene Scene --seconds 5 --seed 9 --data-dir ${WORK}/c
                --input ${WORK}/a.jsonl --hash OUTPUT_VARIABLE out_c RESULT_VARIABLE rc)
string(REGEX MATCH "state=[0-9a-f]+" hash_c "${out_c}")
if(hash_a STREQUAL "" OR NOT hash_a STREQUAL hash_b OR NOT hash_a STREQUAL hash_c)
  message(FATAL_ERROR "replays differ: ${hash_a} ${hash_b} ${hash_c}")
endif()
message(STATUS "replays agree: ${hash_a}")
