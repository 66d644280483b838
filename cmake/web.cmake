# The browser's program: the pure core and the game on the web machine, compiled to WebAssembly
# by Debian's Emscripten, and the page around it. Nothing is fetched: no Emscripten port is used.
# The font table, help.ran and the icons come from the native build (scripts/build-web.sh makes them).
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
add_executable(lapidora src/main_web.cpp ${WEB_SOURCES})
target_link_libraries(lapidora PRIVATE lapidora_core)
set(SITE ${CMAKE_BINARY_DIR}/site)
set_target_properties(lapidora PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${SITE})

# The game's flow waits inside its calls and uses C++ exceptions for its ways out: Asyncify turns
# every wait into a turn of the browser, and JavaScript-based exceptions work with it.
set(WEB_FLAGS -fexceptions)
target_compile_options(lapidora PRIVATE ${WEB_FLAGS})
target_compile_options(lapidora_core PRIVATE ${WEB_FLAGS})
target_compile_options(lapidora_pure PRIVATE ${WEB_FLAGS})
target_link_options(lapidora PRIVATE
  ${WEB_FLAGS}
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=33554432 -sTOTAL_STACK=1048576
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency','HEAPU8','HEAP32','UTF8ToString']"
  --preload-file ${LAPIDORA_WEB_DATA}@/data)

# The page, the icons and the service worker, beside the program.
file(GLOB PAGE_SOURCES CONFIGURE_DEPENDS src/platform/web/site/*)
add_custom_command(
  OUTPUT ${SITE}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/src/platform/web/site -DSITE=${SITE}
          -DICONS=${LAPIDORA_WEB_ICONS} -P ${CMAKE_SOURCE_DIR}/cmake/web_site.cmake
  DEPENDS lapidora ${PAGE_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/web_site.cmake ${LAPIDORA_WEB_ICONS}/lapidora.png
  COMMENT "Putting the page beside the program")
add_custom_target(site ALL DEPENDS ${SITE}/sw.js)
