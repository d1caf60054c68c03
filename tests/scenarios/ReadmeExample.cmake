# Runs the example scenario script of README.md exactly as it stands there, so that the two
# cannot drift apart: the indented block after the "scenario example" marker. It must pass,
# and with WINDOW give the same through the Qt window (see CompareModes.cmake).
#   cmake -DRUNNER=ombrel-scenario -DREADME=README.md -DDATA=data/VRAL.dat -DWORK=dir
#         [-DWINDOW=ON] -P ReadmeExample.cmake
file(STRINGS ${README} lines)
set(script "")
set(state before)
foreach(line IN LISTS lines)
    if(state STREQUAL before)
        if(line MATCHES "<!-- scenario example")
            set(state marker)
        endif()
    elseif(line MATCHES "^    ")
        string(SUBSTRING "${line}" 4 -1 command)
        string(APPEND script "${command}\n")
        set(state inside)
    elseif(state STREQUAL inside)
        break()
    endif()
endforeach()
if(script STREQUAL "")
    message(FATAL_ERROR "README.md holds no scenario example after its marker")
endif()
file(WRITE ${WORK}/readme-example.scn "${script}")
set(SCRIPT ${WORK}/readme-example.scn)
include(${CMAKE_CURRENT_LIST_DIR}/CompareModes.cmake)
