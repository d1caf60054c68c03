# The program finds the data file beside its executable whatever the folder is called: the probe
# is copied with VRAL.dat into folders named with "é" and with CJK characters and run from
# there (through EMULATOR when cross-built), and on POSIX also through a link from elsewhere.
#   cmake -DPROBE=program -DDATA=VRAL.dat -DWORK=dir [-DEMULATOR=a;b] [-DLINKS=ON]
#         -P ProgramLocation.cmake
file(REMOVE_RECURSE ${WORK})
get_filename_component(probe_name ${PROBE} NAME)
foreach(folder_name IN ITEMS "café" "数据" "Ombrel été 数据")
    set(folder ${WORK}/${folder_name})
    file(MAKE_DIRECTORY ${folder})
    file(COPY ${PROBE} ${DATA} DESTINATION ${folder})
    set(runs ${folder}/${probe_name})
    if(LINKS)
        file(MAKE_DIRECTORY ${WORK}/elsewhere)
        file(CREATE_LINK ${folder}/${probe_name} ${WORK}/elsewhere/${probe_name} SYMBOLIC)
        list(APPEND runs ${WORK}/elsewhere/${probe_name})
    endif()
    foreach(run IN LISTS runs)
        execute_process(COMMAND ${EMULATOR} ${run} RESULT_VARIABLE status OUTPUT_VARIABLE out
                        ERROR_VARIABLE err)
        string(REGEX MATCH "^([^\n]*)\n(.*)$" parts "${out}")
        set(printed_folder "${CMAKE_MATCH_1}")
        set(data "${CMAKE_MATCH_2}")
        # The folder's last name is the one made above, in UTF-8, whatever the system's separator.
        string(REGEX MATCH "[^/\\\\]*$" last_name "${printed_folder}")
        if(NOT status EQUAL 0 OR NOT last_name STREQUAL folder_name OR NOT data MATCHES "^games: ")
            message(FATAL_ERROR "${run} ends with ${status} and says:\n${out}${err}\n"
                                "expected the folder \"${folder_name}\" and its games")
        endif()
    endforeach()
    if(LINKS)
        file(REMOVE ${WORK}/elsewhere/${probe_name})
    endif()
endforeach()
