# Runs the built dornvale-datagen with options instead of a folder, in an empty working
# folder: --help prints the usage and exits 0, an unknown option or a missing folder is a
# usage error (exit 2, the reason on stderr); none of them writes anything.
set(work ${WORK}/datagen-usage)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})

function(run expected_rc out_regex err_regex)
    execute_process(COMMAND ${DATAGEN} ${ARGN} WORKING_DIRECTORY ${work}
                    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
    if(NOT rc EQUAL expected_rc)
        message(FATAL_ERROR "dornvale-datagen ${ARGN}: exit status ${rc}, expected ${expected_rc}")
    endif()
    if(NOT out MATCHES "${out_regex}")
        message(FATAL_ERROR "dornvale-datagen ${ARGN}: stdout was '${out}'")
    endif()
    if(NOT err MATCHES "${err_regex}")
        message(FATAL_ERROR "dornvale-datagen ${ARGN}: stderr was '${err}'")
    endif()
    file(GLOB left ${work}/* ${work}/.*)
    if(left)
        message(FATAL_ERROR "dornvale-datagen ${ARGN} wrote ${left}")
    endif()
endfunction()

run(0 "^usage: dornvale-datagen OUTDIR\n.*--help.*Exit status" "^$" --help)
run(2 "^$" "^dornvale-datagen: unknown option '--bogus'\nTry 'dornvale-datagen --help'.\n$"
    --bogus)
run(2 "^$" "unknown option '-'" -)
run(2 "^$" "^usage: dornvale-datagen OUTDIR\n")
run(2 "^$" "^usage: dornvale-datagen OUTDIR\n" a b)
run(2 "^$" "^usage: dornvale-datagen OUTDIR\n" --help extra)
file(REMOVE_RECURSE ${work})
