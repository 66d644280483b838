# The native program: the window and the headless machine.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
find_package(PNG REQUIRED)

file(GLOB HEADLESS_SOURCES CONFIGURE_DEPENDS src/platform/headless/*.cpp)
add_library(lapidora_headless STATIC ${HEADLESS_SOURCES})
target_link_libraries(lapidora_headless PUBLIC lapidora_core PNG::PNG)

file(GLOB SDL_SOURCES CONFIGURE_DEPENDS src/platform/sdl/*.cpp)
add_library(lapidora_sdl STATIC ${SDL_SOURCES})
target_link_libraries(lapidora_sdl PUBLIC lapidora_core PkgConfig::SDL2)

add_executable(lapidora src/main.cpp)
target_link_libraries(lapidora PRIVATE lapidora_sdl lapidora_headless)

# Data files the game reads from its working directory; help.ran is made from its readable source.
file(GLOB DATA_FILES LIST_DIRECTORIES false CONFIGURE_DEPENDS data/*)
add_executable(make_help_records tools/make_help_records.cpp)
target_link_libraries(make_help_records PRIVATE lapidora_pure)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/data/help.ran
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/data
  COMMAND make_help_records ${CMAKE_SOURCE_DIR}/data/source/help.txt ${CMAKE_BINARY_DIR}/data/help.ran
  DEPENDS make_help_records ${CMAKE_SOURCE_DIR}/data/source/help.txt
  COMMENT "Making help.ran")
add_custom_target(data_files ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/data
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${DATA_FILES} ${CMAKE_BINARY_DIR}/data
  DEPENDS ${DATA_FILES} ${CMAKE_BINARY_DIR}/data/help.ran)

# The desktop icon: a stone drawn by the game's own code.
add_executable(make_icon tools/make_icon.cpp)
target_link_libraries(make_icon PRIVATE lapidora_headless)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/lapidora.png
  COMMAND make_icon ${CMAKE_BINARY_DIR}/lapidora.png
  DEPENDS make_icon
  COMMENT "Drawing the icon")
add_custom_target(icon ALL DEPENDS ${CMAKE_BINARY_DIR}/lapidora.png)

# Installation: the launcher (the "lapidora" command, which plays in the player's data directory),
# the program itself, its texts, the menu entry, the software-centre description, icon and man page.
include(GNUInstallDirs)
set(LAPIDORA_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/lapidora)
file(RELATIVE_PATH LAPIDORA_DATA_FROM_BIN /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${CMAKE_INSTALL_DATADIR}/lapidora)
file(RELATIVE_PATH LAPIDORA_PROGRAM_FROM_BIN /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${LAPIDORA_PROGRAM_DIR}/lapidora)
set(LAPIDORA_VERSION ${PROJECT_VERSION})
configure_file(dist/lapidora.in ${CMAKE_BINARY_DIR}/lapidora-launcher @ONLY)
configure_file(dist/lapidora.6 ${CMAKE_BINARY_DIR}/lapidora.6 @ONLY)
install(TARGETS lapidora RUNTIME DESTINATION ${LAPIDORA_PROGRAM_DIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/lapidora-launcher DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME lapidora)
install(FILES data/intro.ans data/bye.ans data/help ${CMAKE_BINARY_DIR}/data/help.ran DESTINATION ${CMAKE_INSTALL_DATADIR}/lapidora)
install(FILES dist/lapidora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/io.github.lapidora.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/lapidora.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
install(FILES ${CMAKE_BINARY_DIR}/lapidora.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The Debian package: cmake --build build --target package makes lapidora_VERSION_ARCH.deb with the
# files above under /usr and the libraries it needs found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lapidora)
set(CPACK_PACKAGE_VENDOR "The Lapidora developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile-laying puzzle: lay 72 stones that match their neighbours")
set(CPACK_PACKAGE_DESCRIPTION "Lapidora is a tile-laying puzzle for one player, a remake of a DOS game. 72 stones,\n\
each with one of six symbols and one of six patterns, are laid on a board of 12 x 8\n\
squares next to stones they match. Four matches at once make a Zavevo, which doubles\n\
the Bonus. With a timer, saved games, a Hall of Fame, a demo and PC-speaker tunes.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Lapidora maintainers <maintainers@users.noreply.c-seed-13d98985.example>")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)

option(LAPIDORA_TESTS "Build the tests" ON)
option(LAPIDORA_BENCH "Build the benchmarks" ON)
if(LAPIDORA_FUZZ)
  enable_testing()
  add_subdirectory(fuzz)
elseif(LAPIDORA_TESTS)
  enable_testing()
  add_subdirectory(tests)
endif()
if(LAPIDORA_BENCH)
  add_subdirectory(bench)
endif()
