# Runs the built dornvale-cli on the embedded data and checks the line counts that
# scripts rely on.
foreach(case "dump;kv;64952" "dump;org;9956" "towns;205" "streets;2083")
    list(POP_BACK case expected)
    execute_process(COMMAND ${CLI} ${case} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "dornvale-cli ${case}: exit status ${rc}")
    endif()
    string(REGEX MATCHALL "\n" newlines "${out}")
    list(LENGTH newlines lines)
    if(NOT lines EQUAL expected)
        message(FATAL_ERROR "dornvale-cli ${case}: ${lines} lines, expected ${expected}")
    endif()
endforeach()
