# Runs a scenario script without a screen and, with WINDOW, through the real Qt window too.
# Fails unless the script passes and both runs give the same exit status, the same output and
# the same diagnostics, byte for byte.
#   cmake -DRUNNER=ombrel-scenario -DDATA=file -DSCRIPT=file [-DWINDOW=ON] -P CompareModes.cmake
execute_process(COMMAND ${RUNNER} ${DATA} ${SCRIPT}
                RESULT_VARIABLE headless_status OUTPUT_VARIABLE headless_out
                ERROR_VARIABLE headless_err)
if(NOT headless_status EQUAL 0)
    message(FATAL_ERROR "${SCRIPT} ends with ${headless_status}:\n${headless_err}")
endif()
if(WINDOW)
    execute_process(COMMAND ${RUNNER} --window ${DATA} ${SCRIPT}
                    RESULT_VARIABLE window_status OUTPUT_VARIABLE window_out
                    ERROR_VARIABLE window_err)
    foreach(part status out err)
        if(NOT "${headless_${part}}" STREQUAL "${window_${part}}")
            message(FATAL_ERROR "${SCRIPT}: the window gives another ${part}\n"
                                "without a screen:\n${headless_${part}}\n"
                                "through the window:\n${window_${part}}")
        endif()
    endforeach()
endif()
