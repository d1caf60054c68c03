# Packages: a Debian package for installing with apt, and a tarball that runs from wherever it
# is unpacked (the command is a relative symlink, the program finds its data beside itself).
# scripts/package.sh builds and checks both.

set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGE_NAME ombrel)
set(CPACK_PACKAGE_VENDOR "The Ombrel maintainers")
set(CPACK_PACKAGE_CONTACT "Ombrel maintainers <maintainers@ombrel.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "estimate competition scores in a turn-based strategy game")
set(CPACK_PACKAGE_DESCRIPTION
"Ombrel is a one-window calculator for players of a turn-based strategy game
who enter scored competition games. From the current score, its recent
history and the finish dates a player aims for, it estimates the competition
score that each of six victory conditions would earn: conquest, cultural 20K,
cultural 100K, diplomatic, domination and the space race.

The list of competition games is one data file, /etc/ombrel/VRAL.dat, which
the program reads through a link beside it; replace it when the competition
publishes a new list. Upgrades keep a list that was changed. The package
also holds ombrel-scenario, which replays a session from a script without a
screen.")
string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" package_system)
set(CPACK_PACKAGE_FILE_NAME ombrel-${PROJECT_VERSION}-${package_system})
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the libraries: the font the window falls back to, and the native Wayland platform
# (without it the window opens through XWayland; the X11 platform comes with libqt6gui6).
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The list of games is a conffile in /etc, linked from the program's folder (see the script).
set(CPACK_OMBREL_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/ombrel)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/DebianDataConffile.cmake)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_SOURCE_DIR}/debian/conffiles)
include(CPack)
