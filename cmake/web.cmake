# The browser's program: the pure core and the game on the web machine, compiled to WebAssembly
# by Debian's Emscripten, and the page around it. Nothing is fetched: no Emscripten port is used.
# The font table and help.ran come from the native build (scripts/build-web.sh makes both).
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
add_executable(lapidora src/main_web.cpp ${WEB_SOURCES})
target_link_libraries(lapidora PRIVATE lapidora_core)
set_target_properties(lapidora PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)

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
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']"
  --preload-file ${LAPIDORA_WEB_DATA}@/data)

# The page: index.html and its script, beside the program.
add_custom_command(TARGET lapidora POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/src/platform/web/site/index.html
          ${CMAKE_SOURCE_DIR}/src/platform/web/site/lapidora-page.js ${CMAKE_BINARY_DIR}/site)
