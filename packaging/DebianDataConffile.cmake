# Run by CPack once the files of a package are staged. In the Debian package only, the list of
# competition games moves to /etc/ombrel/VRAL.dat, which the package declares a conffile
# (debian/conffiles), and the program's folder keeps a symlink to it by the old name. The
# program still opens VRAL.dat beside itself and follows the link; a list the user copies over
# either path lands in /etc, where dpkg keeps a changed list on upgrade and removes it on purge.
# The tarball and `cmake --install` keep the file itself beside the program: they are
# relocatable, and an absolute link would leave them.

if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()

set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
set(program_dir ${staged}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_OMBREL_PROGRAM_DIR})
set(data_in_program_dir ${program_dir}/VRAL.dat)
set(conffile /etc/ombrel/VRAL.dat)
if(NOT EXISTS ${data_in_program_dir} OR IS_SYMLINK ${data_in_program_dir})
    message(FATAL_ERROR "The staged package has no data file at ${data_in_program_dir}")
endif()

file(MAKE_DIRECTORY ${staged}/etc/ombrel)
file(CHMOD ${staged}/etc ${staged}/etc/ombrel
     DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                           WORLD_READ WORLD_EXECUTE)
file(RENAME ${data_in_program_dir} ${staged}${conffile})
# Absolute, as Debian wants links between top-level folders.
file(CREATE_LINK ${conffile} ${data_in_program_dir} SYMBOLIC)
