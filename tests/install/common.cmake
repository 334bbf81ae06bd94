# Shared by the install checks: running a tool, and the staged tree's file list.
cmake_minimum_required(VERSION 3.25)  # the policies of the project

# Runs a command; fails the check with its output unless it exits 0. Its stdout and stderr
# are left in <prefix>_OUT and <prefix>_ERR.
function(run_checked prefix)
    execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        string(JOIN " " command ${ARGN})
        message(FATAL_ERROR "${command}: exit status ${rc}\n${out}${err}")
    endif()
    set(${prefix}_OUT "${out}" PARENT_SCOPE)
    set(${prefix}_ERR "${err}" PARENT_SCOPE)
endfunction()

# The regular files under the stage, as absolute paths of the installed system, sorted.
function(staged_files var)
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${STAGE} ${STAGE}/*)
    list(TRANSFORM files PREPEND /)
    list(SORT files)
    set(${var} ${files} PARENT_SCOPE)
endfunction()

# The release version the metainfo announces: the one every other place must carry.
function(metainfo_version var)
    file(READ ${STAGE}/usr/share/metainfo/org.dornvale.vodavo.metainfo.xml xml)
    if(NOT xml MATCHES "<release version=\"([^\"]+)\"")
        message(FATAL_ERROR "the metainfo has no release")
    endif()
    set(${var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
