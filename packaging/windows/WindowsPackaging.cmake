# The Windows packages: an installer (NSIS) and a zip that runs wherever it is unpacked. Both
# hold ombrel.exe and VRAL.dat, the Qt DLLs and the one plugin the program loads, the MinGW
# runtime, a short read-me and the licences. scripts/windows.sh builds and checks them.

find_package(Qt6 REQUIRED COMPONENTS Widgets)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
              ${OMBREL_MINGW_RUNTIME_DLLS}
        DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)

configure_file(windows/README.txt ${CMAKE_CURRENT_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
               COPYONLY)
# The Qt libraries' licence, the LGPL, and the GPL it builds on, after a note on their source.
set(OMBREL_QT_SOURCE_VERSION "unknown" CACHE STRING
    "The Debian version of the qt6-base source that the Windows Qt was built from")
configure_file(windows/Qt-LICENSE.txt.in ${CMAKE_CURRENT_BINARY_DIR}/Qt-LICENSE.txt @ONLY)
foreach(licence IN ITEMS LGPL-3 GPL-3)
    file(READ /usr/share/common-licenses/${licence} text)
    file(APPEND ${CMAKE_CURRENT_BINARY_DIR}/Qt-LICENSE.txt "\n\n${text}")
endforeach()
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
              ${CMAKE_CURRENT_BINARY_DIR}/Qt-LICENSE.txt
        DESTINATION .)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME Ombrel)
set(CPACK_PACKAGE_VENDOR "The Ombrel maintainers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VERSION_MAJOR ${PROJECT_VERSION_MAJOR})
set(CPACK_PACKAGE_VERSION_MINOR ${PROJECT_VERSION_MINOR})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Estimate competition scores in a turn-based strategy game")
set(CPACK_PACKAGE_FILE_NAME ombrel-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Ombrel)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Ombrel)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_ZIP_COMPONENT_INSTALL OFF)

# The installer's own template: a per-user installation (see NSIS.template.in), with the list of
# the staged files that it checks and removes.
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/InstallerFiles.cmake)
set(CPACK_OMBREL_SHIPPED_GAME_LISTS ${CMAKE_CURRENT_LIST_DIR}/shipped-game-lists.txt)
set(CPACK_NSIS_PACKAGE_NAME Ombrel)
set(CPACK_NSIS_DISPLAY_NAME Ombrel)
set(CPACK_NSIS_MUI_ICON ${OMBREL_WINDOWS_ICON})
set(CPACK_NSIS_MUI_UNIICON ${OMBREL_WINDOWS_ICON})
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
set(CPACK_OMBREL_PROGRAM ombrel.exe)
include(CPack)
