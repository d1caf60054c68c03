# Runs PROGRAM with ARGS (a ;-list) with no display at all and checks its exit status (STATUS),
# that its standard output matches OUT and that its standard error matches ERR (default: empty).
# A program built for another system runs through EMULATOR. Under Wine the X display is Wine's
# own, not the program's (a Windows program always has a desktop): it stays, for a Wine desktop
# that such a test started without it would have no display for the windows of other tests.
#   cmake -DPROGRAM=p -DARGS=--help -DSTATUS=0 -DOUT=regex [-DERR=regex] [-DEMULATOR=e]
#         -P HelpAndVersion.cmake
if(NOT DEFINED ERR)
    set(ERR "^$")
endif()
set(no_display --unset=DISPLAY)
if(EMULATOR)
    set(no_display)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${no_display} --unset=WAYLAND_DISPLAY
                        QT_QPA_PLATFORM=xcb ${EMULATOR} ${PROGRAM} ${ARGS}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT status STREQUAL "${STATUS}")
    message(FATAL_ERROR "${PROGRAM} ${ARGS}: status ${status}, not ${STATUS}\n${out}\n${err}")
endif()
if(NOT out MATCHES "${OUT}")
    message(FATAL_ERROR "${PROGRAM} ${ARGS}: the output does not match ${OUT}:\n${out}")
endif()
if(NOT err MATCHES "${ERR}")
    message(FATAL_ERROR "${PROGRAM} ${ARGS}: the error output does not match ${ERR}:\n${err}")
endif()
