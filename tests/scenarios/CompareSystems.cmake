# Runs the same command built for this system (REFERENCE) and for another one (COMMAND, run
# through EMULATOR), and fails unless both give the same exit status, output and diagnostics,
# byte for byte.
#   cmake -DREFERENCE=a;args -DCOMMAND=b;args [-DEMULATOR=c;args] -P CompareSystems.cmake
execute_process(COMMAND ${REFERENCE} RESULT_VARIABLE reference_status
                OUTPUT_VARIABLE reference_out ERROR_VARIABLE reference_err)
execute_process(COMMAND ${EMULATOR} ${COMMAND} RESULT_VARIABLE other_status
                OUTPUT_VARIABLE other_out ERROR_VARIABLE other_err)
foreach(part status out err)
    if(NOT "${reference_${part}}" STREQUAL "${other_${part}}")
        string(LENGTH "${reference_${part}}" reference_length)
        string(LENGTH "${other_${part}}" other_length)
        message(FATAL_ERROR "${COMMAND} gives another ${part} (${other_length} against "
                            "${reference_length} bytes)\non this system:\n${reference_${part}}\n"
                            "on the other:\n${other_${part}}")
    endif()
endforeach()
if(NOT reference_status EQUAL 0)
    message(FATAL_ERROR "${REFERENCE} ends with ${reference_status}:\n${reference_err}")
endif()
