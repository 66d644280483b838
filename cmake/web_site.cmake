# Puts the page beside the program in SITE (cmake -P): the page's files from SOURCE, its constants
# module CONSTANTS, the icons from ICONS, and the service worker sw.js, which names every file of
# the site with its SHA-256 and is versioned by all of them, so any change to the site makes a new
# version. The scripts go without their comment lines and the style without its comments, and the
# larger files have compressed forms beside them: the first visit transfers less.
file(GLOB PAGE_FILES ${SOURCE}/*.html ${SOURCE}/*.webmanifest)
foreach(path ${PAGE_FILES} ${ICONS}/lapidora.png ${ICONS}/lapidora-192.png ${ICONS}/lapidora-512.png)
  get_filename_component(name ${path} NAME)
  file(COPY_FILE ${path} ${SITE}/${name} ONLY_IF_DIFFERENT)
endforeach()
file(GLOB PAGE_CODE ${SOURCE}/*.css ${SOURCE}/*.js)
foreach(path ${PAGE_CODE} ${CONSTANTS})
  get_filename_component(name ${path} NAME)
  file(READ ${path} code)
  if(name MATCHES "\\.css$")
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/[ \t]*\n?" "" code "${code}")
  else()
    string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" code "\n${code}")
    string(REGEX REPLACE "^\n" "" code "${code}")
  endif()
  file(WRITE ${SITE}/${name} "${code}")
endforeach()

file(GLOB SITE_PATHS RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM SITE_PATHS sw.js)
list(FILTER SITE_PATHS EXCLUDE REGEX "\\.(gz|br)$")
list(SORT SITE_PATHS)
set(SITE_FILES "{\n")
set(ALL_HASHES "")
foreach(name ${SITE_PATHS})
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND SITE_FILES "  '${name}': '${hash}',\n")
  string(APPEND ALL_HASHES "${name}:${hash};")
endforeach()
string(APPEND SITE_FILES "}")
string(SHA256 SITE_VERSION "${ALL_HASHES}")
string(SUBSTRING ${SITE_VERSION} 0 16 SITE_VERSION)
configure_file(${SOURCE}/sw.js.in ${SITE}/sw.js @ONLY)

# Compressed forms of the larger files beside them, for a server that sends them to browsers that
# take them (lapidora-server does; the service worker lists only the files themselves): gzip, and
# brotli where Debian's brotli is there. Each keeps its file's time, and one older than its file
# is made again.
find_program(BROTLI brotli)
foreach(name ${SITE_PATHS} sw.js)
  file(SIZE ${SITE}/${name} size)
  if(NOT name MATCHES "\\.(html|js|css|wasm|webmanifest|json|data|svg)$" OR size LESS 1024)
    continue()
  endif()
  if(NOT EXISTS ${SITE}/${name}.gz OR ${SITE}/${name} IS_NEWER_THAN ${SITE}/${name}.gz)
    execute_process(COMMAND gzip -9 -n -k -f ${SITE}/${name} COMMAND_ERROR_IS_FATAL ANY)
  endif()
  if(BROTLI AND (NOT EXISTS ${SITE}/${name}.br OR ${SITE}/${name} IS_NEWER_THAN ${SITE}/${name}.br))
    # brotli keeps the time in whole seconds only: the form gets its file's exactly.
    execute_process(COMMAND ${BROTLI} -k -f -q 11 ${SITE}/${name} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND touch -r ${SITE}/${name} ${SITE}/${name}.br COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
