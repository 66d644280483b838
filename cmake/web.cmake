# The browser's program: the pure core and the game on the web machine, compiled to WebAssembly
# by Debian's Emscripten, and the page around it. Nothing is fetched: no Emscripten port is used.
# The font table, help.ran, the icons and the page's constants come from the native build
# (scripts/build-web.sh makes them).
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
add_executable(lapidora src/main_web.cpp ${WEB_SOURCES} src/platform/web/hint/search_request.cpp)
target_link_libraries(lapidora PRIVATE lapidora_core)
set(SITE ${CMAKE_BINARY_DIR}/site)
set_target_properties(lapidora PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${SITE})

# The game's flow waits inside its calls and uses C++ exceptions for its ways out: Asyncify turns
# every wait into a turn of the browser, and JavaScript-based exceptions work with it. The screens
# and the machine are built for size (16 KB less to fetch on a first visit); the rules and the
# solver, which the hint runs, for speed.
set(WEB_FLAGS -fexceptions)
target_compile_options(lapidora PRIVATE ${WEB_FLAGS} -Os)
target_compile_options(lapidora_core PRIVATE ${WEB_FLAGS} -Os)
target_compile_options(lapidora_pure PRIVATE ${WEB_FLAGS})
target_link_options(lapidora PRIVATE
  ${WEB_FLAGS}
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=33554432 -sTOTAL_STACK=1048576
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency','HEAPU8','HEAP32','UTF8ToString']"
  --preload-file ${LAPIDORA_WEB_DATA}@/data)

# The join of uploaded score files, a small module of its own for the page's worker, so a large
# file joins off the page's thread: the score file's sources built again for size, without the
# game's exceptions (the join throws none).
add_executable(lapidora-join src/platform/web/join/join_scores.cpp src/formats/score_file.cpp src/formats/lines.cpp
               src/formats/number_text.cpp)
target_include_directories(lapidora-join PRIVATE src)
set_target_properties(lapidora-join PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${SITE})
target_compile_options(lapidora-join PRIVATE -Oz)
target_link_options(lapidora-join PRIVATE
  -Oz -sENVIRONMENT=worker -sMODULARIZE -sEXPORT_NAME=LapidoraJoin -sFILESYSTEM=0 -sALLOW_MEMORY_GROWTH -sMALLOC=emmalloc
  "-sEXPORTED_FUNCTIONS=['_malloc','_free','_lapidoraJoinScores']"
  "-sEXPORTED_RUNTIME_METHODS=['HEAPU8','HEAP32']")

# The hint's search, a module of its own for the page's two workers (one for each of the solver's
# shapes), so a hint searches on two cores and the page goes on drawing: the rules and the solver
# at full speed, built again without the game's exceptions. The search throws none, and with
# them every call that might throw goes through JavaScript, a sixth of the search's time.
add_library(lapidora_pure_search STATIC ${PURE_SOURCES})
target_include_directories(lapidora_pure_search PUBLIC ${PURE_INCLUDE})
add_executable(lapidora-hint src/platform/web/hint/search_shape.cpp src/platform/web/hint/search_request.cpp)
target_link_libraries(lapidora-hint PRIVATE lapidora_pure_search)
target_include_directories(lapidora-hint PRIVATE src)
set_target_properties(lapidora-hint PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${SITE})
target_link_options(lapidora-hint PRIVATE
  -sENVIRONMENT=worker -sMODULARIZE -sEXPORT_NAME=LapidoraHint -sFILESYSTEM=0 -sALLOW_MEMORY_GROWTH
  "-sEXPORTED_FUNCTIONS=['_malloc','_free','_lapidoraSearchShape','_lapidoraWarmUp']"
  "-sEXPORTED_RUNTIME_METHODS=['HEAP32']")

# The page, its constants (made by the native build from the program's headers), the icons and
# the service worker, beside the program.
file(GLOB PAGE_SOURCES CONFIGURE_DEPENDS src/platform/web/site/*)
add_custom_command(
  OUTPUT ${SITE}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/src/platform/web/site -DSITE=${SITE}
          -DICONS=${LAPIDORA_WEB_ICONS} -DCONSTANTS=${LAPIDORA_PAGE_CONSTANTS}
          -P ${CMAKE_SOURCE_DIR}/cmake/web_site.cmake
  DEPENDS lapidora lapidora-join lapidora-hint ${PAGE_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/web_site.cmake
          ${LAPIDORA_WEB_ICONS}/lapidora.png ${LAPIDORA_PAGE_CONSTANTS}
  COMMENT "Putting the page beside the program")
add_custom_target(site ALL DEPENDS ${SITE}/sw.js)
