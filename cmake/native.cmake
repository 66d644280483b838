# The native program: the window and the headless machine.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# Xlib: whether a window manager runs that takes fullscreen requests.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
find_package(PNG REQUIRED)

# PNG files of the screen, for both front ends: the headless machine's screenshots, the window's F12.
file(GLOB PNG_SOURCES CONFIGURE_DEPENDS src/platform/png/*.cpp)
add_library(lapidora_png STATIC ${PNG_SOURCES})
target_link_libraries(lapidora_png PUBLIC lapidora_core PNG::PNG)

file(GLOB HEADLESS_SOURCES CONFIGURE_DEPENDS src/platform/headless/*.cpp)
add_library(lapidora_headless STATIC ${HEADLESS_SOURCES})
target_link_libraries(lapidora_headless PUBLIC lapidora_core lapidora_png)

file(GLOB SDL_SOURCES CONFIGURE_DEPENDS src/platform/sdl/*.cpp)
add_library(lapidora_sdl STATIC ${SDL_SOURCES})
target_link_libraries(lapidora_sdl PUBLIC lapidora_core lapidora_png PkgConfig::SDL2 PkgConfig::X11)

add_executable(lapidora src/main.cpp)
target_link_libraries(lapidora PRIVATE lapidora_sdl lapidora_headless)

# The client of a shared Hall of Fame (--server URL), built where Debian's cpp-httplib and
# nlohmann-json are there (./serve.sh and ./test.sh install them), so playing needs neither.
find_package(nlohmann_json 3 QUIET)
pkg_check_modules(HTTPLIB QUIET IMPORTED_TARGET cpp-httplib)
if(nlohmann_json_FOUND AND HTTPLIB_FOUND)
  add_library(lapidora_net STATIC src/platform/net/http_shared_hall.cpp)
  target_link_libraries(lapidora_net PUBLIC lapidora_core PkgConfig::HTTPLIB nlohmann_json::nlohmann_json)
  target_link_libraries(lapidora PRIVATE lapidora_net)
  target_compile_definitions(lapidora PRIVATE LAPIDORA_SHARED_HALL=1)
endif()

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

# The values the web page shares with the program, a JavaScript module made from its headers
# (the web build takes it from here, as it takes the font table).
add_executable(page_constants tools/page_constants.cpp)
target_link_libraries(page_constants PRIVATE lapidora_core)
set(PAGE_CONSTANTS ${CMAKE_BINARY_DIR}/generated/lapidora-constants.js)
add_custom_command(
  OUTPUT ${PAGE_CONSTANTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND page_constants ${PAGE_CONSTANTS}
  DEPENDS page_constants
  COMMENT "Writing the page's constants")
add_custom_target(page_constants_js ALL DEPENDS ${PAGE_CONSTANTS})

# The desktop icons: a stone drawn by the game's own code, from 16 to 256 pixels and as SVG,
# and the web page's of 192 and 512 pixels.
add_executable(make_icon tools/make_icon.cpp)
target_link_libraries(make_icon PRIVATE lapidora_headless)
set(ICON_DIR ${CMAKE_BINARY_DIR}/icons)
add_custom_command(
  OUTPUT ${ICON_DIR}/lapidora.png ${ICON_DIR}/lapidora-192.png ${ICON_DIR}/lapidora-512.png
          ${ICON_DIR}/hicolor/scalable/apps/lapidora.svg ${ICON_DIR}/window_icon.cpp
  COMMAND make_icon ${ICON_DIR}
  DEPENDS make_icon
  COMMENT "Drawing the icons")
add_custom_target(icon ALL DEPENDS ${ICON_DIR}/lapidora.png)
# The window's icon is the same stone.
target_sources(lapidora_sdl PRIVATE ${ICON_DIR}/window_icon.cpp)

# The screenshot of the software-centre description, made by the headless machine; it belongs on
# the web page's site, where the description's address finds it.
add_executable(make_screenshot tools/make_screenshot.cpp)
target_link_libraries(make_screenshot PRIVATE lapidora_headless)
set(SCREENSHOT ${CMAKE_BINARY_DIR}/screenshots/game.png)
add_custom_command(
  OUTPUT ${SCREENSHOT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/screenshots
  COMMAND make_screenshot ${CMAKE_SOURCE_DIR}/dist/screenshot.script ${CMAKE_BINARY_DIR}/data ${SCREENSHOT}
  DEPENDS make_screenshot data_files ${CMAKE_SOURCE_DIR}/dist/screenshot.script
  COMMENT "Taking the screenshot")
add_custom_target(screenshot ALL DEPENDS ${SCREENSHOT})

# Who answers for the package and where the project lives: the web page's site is published at
# the home page, which holds the description's screenshot.
set(LAPIDORA_MAINTAINER "Lapidora maintainers <maintainers@users.noreply.c-seed-13d98985.example>"
    CACHE STRING "The Debian package's Maintainer: name <address>")
set(LAPIDORA_HOMEPAGE "https://lapidora.github.io/" CACHE STRING "The project's home page, ending in /")

# The man page and the changelog, compressed as Debian keeps them; the copyright and the
# software-centre description.
include(GNUInstallDirs)
set(LAPIDORA_VERSION ${PROJECT_VERSION})
foreach(file lapidora.6 changelog copyright io.github.lapidora.metainfo.xml)
  configure_file(dist/${file} ${CMAKE_BINARY_DIR}/doc/${file} @ONLY)
endforeach()
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/doc/lapidora.6.gz ${CMAKE_BINARY_DIR}/doc/changelog.gz
  COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/doc/lapidora.6 ${CMAKE_BINARY_DIR}/doc/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/doc/lapidora.6 ${CMAKE_BINARY_DIR}/doc/changelog
  COMMENT "Compressing the man page and the changelog")
add_custom_target(docs ALL DEPENDS ${CMAKE_BINARY_DIR}/doc/lapidora.6.gz ${CMAKE_BINARY_DIR}/doc/changelog.gz)

# Installation: the launcher (the "lapidora" command, which plays in the player's data directory),
# the program itself, its texts, the menu entry, the software-centre description, the icons, the
# man page, the copyright and the changelog. A system install (/usr, /usr/local) puts the launcher
# with the other games in games/, any other prefix in bin/; both lie beside share/ and libexec/.
set(LAPIDORA_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/lapidora)
file(RELATIVE_PATH LAPIDORA_DATA_FROM_BIN /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${CMAKE_INSTALL_DATADIR}/lapidora)
file(RELATIVE_PATH LAPIDORA_PROGRAM_FROM_BIN /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${LAPIDORA_PROGRAM_DIR}/lapidora)
configure_file(dist/lapidora.in ${CMAKE_BINARY_DIR}/lapidora-launcher @ONLY)
install(CODE [[
  if(CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/*$")
    set(LAPIDORA_LAUNCHER_DIR games)
  else()
    set(LAPIDORA_LAUNCHER_DIR bin)
  endif()
]])
install(PROGRAMS ${CMAKE_BINARY_DIR}/lapidora-launcher DESTINATION \${LAPIDORA_LAUNCHER_DIR} RENAME lapidora)
install(TARGETS lapidora RUNTIME DESTINATION ${LAPIDORA_PROGRAM_DIR})
# A stripped install (the package's) also loses the sections nothing reads, as Debian's own
# packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${LAPIDORA_PROGRAM_DIR}/lapidora\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
")
install(FILES data/intro.ans data/bye.ans data/help ${CMAKE_BINARY_DIR}/data/help.ran DESTINATION ${CMAKE_INSTALL_DATADIR}/lapidora)
install(FILES dist/lapidora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/doc/io.github.lapidora.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_BINARY_DIR}/doc/lapidora.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/doc/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: cmake --build build --target package makes lapidora_VERSION_ARCH.deb with the
# files above under /usr and the libraries it needs found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lapidora)
set(CPACK_PACKAGE_VENDOR "The Lapidora developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile-laying puzzle: lay 72 stones that match their neighbours")
set(CPACK_PACKAGE_DESCRIPTION "Lapidora is a tile-laying puzzle for one player, a remake of a DOS game.\n\
72 stones, each with one of six symbols and one of six patterns, are laid\n\
on a board of 12 x 8 squares next to stones they match. Four matches at\n\
once make a Zavevo, which doubles the Bonus. With a timer, saved games, a\n\
Hall of Fame, a demo and PC-speaker tunes.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${LAPIDORA_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${LAPIDORA_HOMEPAGE})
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
