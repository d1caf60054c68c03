# Runs a scenario script without a screen and, with WINDOW, through the real Qt window too; with
# REFERENCE, also through that runner (the same one built for the build machine, when this one
# is cross-built and runs through EMULATOR). Fails unless the script passes and every run gives
# the same exit status, the same output and the same diagnostics, byte for byte.
#   cmake -DRUNNER=ombrel-scenario -DDATA=file -DSCRIPT=file [-DWINDOW=ON]
#         [-DEMULATOR=program;args] [-DREFERENCE=ombrel-scenario] -P CompareModes.cmake
function(run_scenario name)
    execute_process(COMMAND ${ARGN} ${DATA} ${SCRIPT}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(${name}_status "${status}" PARENT_SCOPE)
    set(${name}_out "${out}" PARENT_SCOPE)
    set(${name}_err "${err}" PARENT_SCOPE)
endfunction()

function(expect_same_as_headless name how)
    foreach(part status out err)
        if(NOT "${headless_${part}}" STREQUAL "${${name}_${part}}")
            message(FATAL_ERROR "${SCRIPT}: ${how} gives another ${part}\n"
                                "without a screen:\n${headless_${part}}\n"
                                "${how}:\n${${name}_${part}}")
        endif()
    endforeach()
endfunction()

run_scenario(headless ${EMULATOR} ${RUNNER})
if(NOT headless_status EQUAL 0)
    message(FATAL_ERROR "${SCRIPT} ends with ${headless_status}:\n${headless_err}")
endif()
if(WINDOW)
    run_scenario(window ${EMULATOR} ${RUNNER} --window)
    expect_same_as_headless(window "through the window")
endif()
if(REFERENCE)
    run_scenario(reference ${REFERENCE})
    expect_same_as_headless(reference "the build machine's runner")
endif()
