# Runs the built dornvale-cli with its output going to a full disk (/dev/full): the
# failure must be reported on stderr with exit status 4, never end in success.
foreach(case "dump;kv" "towns" "search;--org;--name;школа;--format;csv")
    execute_process(COMMAND ${CLI} ${case} OUTPUT_FILE /dev/full ERROR_VARIABLE err
                    RESULT_VARIABLE rc)
    if(NOT rc EQUAL 4)
        message(FATAL_ERROR "dornvale-cli ${case} > /dev/full: exit status ${rc}, expected 4")
    endif()
    if(NOT err MATCHES "dornvale-cli: cannot write the output: No space left on device\n$")
        message(FATAL_ERROR "dornvale-cli ${case} > /dev/full: stderr was '${err}'")
    endif()
endforeach()
