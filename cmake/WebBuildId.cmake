# Writes OUT/build-id.js: the id of this page build, a digest of the files the page loads. The service
# worker (web/sw.js) imports it, so a new build is a new worker with a cache of its own.
set(digests "")
foreach(name farm.js farm.wasm farm.data index.html page.js ime.js native.js font.js fonts/gb2312.otf)
  if(EXISTS "${OUT}/${name}")
    file(SHA256 "${OUT}/${name}" d)
    string(APPEND digests "${name}:${d}\n")
  endif()
endforeach()
string(SHA256 id "${digests}")
string(SUBSTRING "${id}" 0 16 id)
file(WRITE "${OUT}/build-id.js" "self.FARM_BUILD = \"${id}\";\n")
