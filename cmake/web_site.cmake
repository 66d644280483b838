# Puts the page beside the program in SITE (cmake -P): the page's files from SOURCE, the icons
# from ICONS, and the service worker sw.js, which names every file of the site with its SHA-256
# and is versioned by all of them, so any change to the site makes a new version.
file(GLOB PAGE_FILES ${SOURCE}/*.html ${SOURCE}/*.css ${SOURCE}/*.js ${SOURCE}/*.webmanifest)
foreach(path ${PAGE_FILES} ${ICONS}/lapidora.png ${ICONS}/lapidora-192.png ${ICONS}/lapidora-512.png)
  get_filename_component(name ${path} NAME)
  file(COPY_FILE ${path} ${SITE}/${name} ONLY_IF_DIFFERENT)
endforeach()

file(GLOB SITE_PATHS RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM SITE_PATHS sw.js)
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
