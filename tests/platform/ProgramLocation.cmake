# The program finds the data file beside its executable whatever the folder is called: the probe
# is copied with VRAL.dat into folders named with "é" and with CJK characters, and into one
# whose path is longer than Windows' MAX_PATH of 260 characters, and run from there (through
# EMULATOR when cross-built), and on POSIX also through a link from elsewhere. On Windows the
# deep folder must come in the "\\?\" form, without which Windows opens no file in it (Wine
# opens one either way, so the form is what shows the fault there).
#   cmake -DPROBE=program -DDATA=VRAL.dat -DWORK=dir [-DEMULATOR=a;b] [-DWINDOWS=ON]
#         -P ProgramLocation.cmake
file(REMOVE_RECURSE ${WORK})
get_filename_component(probe_name ${PROBE} NAME)
string(REPEAT "deep-folder-" 4 deep)
set(deep_path "${deep}1/${deep}2/${deep}3/${deep}4/${deep}5/${deep}6")
foreach(folder_path IN ITEMS "café" "数据" "Ombrel été 数据" "${deep_path}")
    set(folder ${WORK}/${folder_path})
    get_filename_component(folder_name ${folder} NAME)
    file(MAKE_DIRECTORY ${folder})
    file(COPY ${PROBE} ${DATA} DESTINATION ${folder})
    set(runs ${folder}/${probe_name})
    if(NOT WINDOWS)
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
        string(FIND "${printed_folder}" "\\\\?\\" long_form_at)
        if(WINDOWS AND folder_path STREQUAL deep_path AND NOT long_form_at EQUAL 0)
            message(FATAL_ERROR "${run} says its folder is\n${printed_folder}\n"
                                "expected the \"\\\\?\\\" form of a path that long")
        endif()
    endforeach()
    if(NOT WINDOWS)
        file(REMOVE ${WORK}/elsewhere/${probe_name})
    endif()
endforeach()
