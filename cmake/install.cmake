# The headers, both libraries, a CMake package and a pkg-config file.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/orb)

install(TARGETS orb orb_static EXPORT orb INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/ TYPE INCLUDE)
install(EXPORT orb NAMESPACE orb:: FILE orbConfig.cmake DESTINATION ${package_dir})
write_basic_package_version_file(orbConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${orb_BINARY_DIR}/orbConfigVersion.cmake DESTINATION ${package_dir})

# Relative to the file itself, so that the tree works under any prefix.
file(RELATIVE_PATH ORB_PC_TO_INCLUDES
     ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/orb.pc.in orb.pc @ONLY)
install(FILES ${orb_BINARY_DIR}/orb.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
