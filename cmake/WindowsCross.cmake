# Building for Windows on Linux with MinGW-w64: the tests run under Wine, and what needs the build
# machine (the reference runner that Windows output is compared with) is built for it.

# The MinGW runtime DLLs that every program built here loads; they go beside the installed one.
set(OMBREL_MINGW_RUNTIME_DLLS)
foreach(dll IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${dll_path}" OR NOT EXISTS "${dll_path}")
        message(FATAL_ERROR "The MinGW runtime's ${dll} is not where ${CMAKE_CXX_COMPILER} says")
    endif()
    list(APPEND OMBREL_MINGW_RUNTIME_DLLS ${dll_path})
endforeach()

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    find_program(OMBREL_WINE wine)
    if(OMBREL_WINE)
        set(dll_folders)
        foreach(dll IN LISTS OMBREL_MINGW_RUNTIME_DLLS)
            get_filename_component(folder ${dll} DIRECTORY)
            list(APPEND dll_folders ${folder})
        endforeach()
        if(OMBREL_BUILD_WINDOW)
            # The Qt DLLs too, for the window's tests; Qt finds its plugins from there.
            find_package(Qt6 REQUIRED COMPONENTS Core)
            get_target_property(qt_core Qt6::Core IMPORTED_LOCATION_RELEASE)
            get_filename_component(folder ${qt_core} DIRECTORY)
            list(APPEND dll_folders ${folder})
        endif()
        list(REMOVE_DUPLICATES dll_folders)
        list(JOIN dll_folders ":" dll_folders)
        # One program, so that it passes whole through the tests' own command lines.
        set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine/run)
        file(CONFIGURE OUTPUT ${CMAKE_CROSSCOMPILING_EMULATOR} CONTENT [[#!/bin/sh
exec "@PROJECT_SOURCE_DIR@/cmake/wine-run.sh" "@CMAKE_BINARY_DIR@/wine/prefix" "@dll_folders@" "$@"
]] @ONLY)
        file(CHMOD ${CMAKE_CROSSCOMPILING_EMULATOR}
             PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                         WORLD_READ WORLD_EXECUTE)
    endif()
endif()

# The scenario runner and the random sessions built for the build machine, headless: Windows
# output must match theirs byte for byte.
option(OMBREL_COMPARE_WITH_HOST "Compare the scenario runs with the build machine's" ON)
if(BUILD_TESTING AND OMBREL_COMPARE_WITH_HOST)
    include(ExternalProject)
    set(OMBREL_HOST_TOOLS ${CMAKE_BINARY_DIR}/host-tools)
    ExternalProject_Add(ombrel_host_tools
        SOURCE_DIR ${PROJECT_SOURCE_DIR}
        BINARY_DIR ${OMBREL_HOST_TOOLS}
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DOMBREL_BUILD_WINDOW=OFF -DBUILD_TESTING=ON
                   -DCMAKE_TOOLCHAIN_FILE=
        BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target ombrel-scenario random-sessions
        INSTALL_COMMAND ""
        BUILD_ALWAYS ON
        EXCLUDE_FROM_ALL OFF)
endif()
