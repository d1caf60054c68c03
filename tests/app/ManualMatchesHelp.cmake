# Checks that the manual page says what the help window says: every paragraph, heading and list
# item of the help source appears in the rendered page, whatever the line breaks.
#   cmake -DHELP=ombrel-help.md -DMANUAL=ombrel.1 -P ManualMatchesHelp.cmake
execute_process(COMMAND groff -man -Tascii -rHY=0 -P-cbou ${MANUAL}
                RESULT_VARIABLE status OUTPUT_VARIABLE page ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
    message(FATAL_ERROR "groff could not render ${MANUAL}: ${errors}")
endif()
# Lists split at semicolons, which the texts hold: they stand in for themselves as a word.
string(REPLACE ";" " <semicolon> " page "${page}")
string(REGEX REPLACE "[ \t\r\n]+" " " page "${page}")

file(READ ${HELP} help)
string(REPLACE ";" " <semicolon> " help "${help}")
# One list element per paragraph, heading and list item.
string(REGEX REPLACE "\n(#+ |- )" "\n\n" help "${help}")
string(REGEX REPLACE "^#+ " "" help "${help}")
string(REGEX REPLACE "\n[ \t]*\n[\n \t]*" ";" help "${help}")
set(missing "")
foreach(part IN LISTS help)
    string(REGEX REPLACE "[ \t\r\n]+" " " part "${part}")
    string(STRIP "${part}" part)
    if(part STREQUAL "")
        continue()
    endif()
    string(FIND "${page}" "${part}" at)
    if(at EQUAL -1)
        string(REPLACE " <semicolon> " ";" part "${part}")
        string(APPEND missing "\n  ${part}")
    endif()
endforeach()
if(NOT missing STREQUAL "")
    message(FATAL_ERROR "${MANUAL} does not say what the help says:${missing}")
endif()
