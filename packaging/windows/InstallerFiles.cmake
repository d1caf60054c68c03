# Run by CPack once the package's files are staged (CPACK_PRE_BUILD_SCRIPTS): writes what the
# installer's template includes, so that the uninstaller removes, and both check, exactly the
# files that were staged. The list of games is left out of OMBREL_FILES: the template treats it
# on its own, by the SHA-256 written here and those of the lists earlier installers shipped
# (CPACK_OMBREL_SHIPPED_GAME_LISTS, a file of one hash a line).
if(NOT CPACK_TEMPORARY_DIRECTORY MATCHES "/NSIS/")
    return()
endif()

set(staged ${CPACK_TEMPORARY_DIRECTORY})
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${staged} ${staged}/*)
set(files)
set(folders)
foreach(entry IN LISTS entries)
    string(REPLACE "/" "\\" windows_entry "${entry}")
    if(IS_DIRECTORY ${staged}/${entry})
        list(APPEND folders "${windows_entry}")
    elseif(NOT entry STREQUAL "VRAL.dat")
        list(APPEND files "${windows_entry}")
    endif()
endforeach()
if(NOT EXISTS ${staged}/VRAL.dat)
    message(FATAL_ERROR "The installer's files hold no VRAL.dat")
endif()
file(SHA256 ${staged}/VRAL.dat list_hash)

# Every list an installer shipped, this one's included, so that the installers after it know it.
file(STRINGS ${CPACK_OMBREL_SHIPPED_GAME_LISTS} shipped_lines REGEX "^[0-9a-f]")
set(shipped_lists)
foreach(line IN LISTS shipped_lines)
    string(REGEX MATCH "^[0-9a-f]+" hash "${line}")
    string(LENGTH "${hash}" length)
    if(NOT length EQUAL 64)
        message(FATAL_ERROR "${CPACK_OMBREL_SHIPPED_GAME_LISTS}: not a SHA-256: ${line}")
    endif()
    list(APPEND shipped_lists ${hash})
endforeach()
list(FIND shipped_lists ${list_hash} shipped_index)
if(shipped_index EQUAL -1)
    message(FATAL_ERROR "The installer's VRAL.dat (SHA-256 ${list_hash}) is not in "
                        "${CPACK_OMBREL_SHIPPED_GAME_LISTS}: add it there, keeping the others, "
                        "so that later installers take it for theirs")
endif()
list(SORT files)
# The deepest folders first, so that each is empty when it is removed.
list(SORT folders ORDER DESCENDING)

set(text "; Written by InstallerFiles.cmake from the staged package.\n")
string(APPEND text "!define GAME_LIST_SHA256 \"${list_hash}\"\n")
string(APPEND text "!macro OMBREL_FILES MACRO\n")
foreach(file IN LISTS files)
    string(APPEND text "  !insertmacro \${MACRO} \"${file}\"\n")
endforeach()
string(APPEND text "!macroend\n!macro OMBREL_FOLDERS MACRO\n")
foreach(folder IN LISTS folders)
    string(APPEND text "  !insertmacro \${MACRO} \"${folder}\"\n")
endforeach()
string(APPEND text "!macroend\n!macro OMBREL_SHIPPED_LISTS MACRO\n")
foreach(hash IN LISTS shipped_lists)
    string(APPEND text "  !insertmacro \${MACRO} \"${hash}\"\n")
endforeach()
string(APPEND text "!macroend\n")
file(WRITE ${CPACK_TOPLEVEL_DIRECTORY}/ombrel-files.nsh "${text}")
