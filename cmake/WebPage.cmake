# The game as a browser page: farm.js, farm.wasm and farm.data (the assets and the font, loaded
# before main) in FARM_WEB_OUT, beside a copy of every file of web/ (the page itself).
set(FARM_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "where the page goes")
set(FARM_WEB_FONT "${FARM_WEB_DEPS}/font/font.otf" CACHE FILEPATH "the face the page draws with")

add_executable(farm app/farm.cpp)
target_link_libraries(farm PRIVATE game sim)
set_target_properties(farm PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${FARM_WEB_OUT}")
target_link_options(farm PRIVATE
  -Os -sENVIRONMENT=web -sFETCH=1 -lidbfs.js -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432 -sTOTAL_STACK=1048576
  "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','IDBFS']"
  # SDL's audio needs these runtime functions (named in a file: a "$" does not survive the shells)
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/web-library-funcs.json"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${FARM_WEB_FONT}@/fonts/font.otf")
set_property(TARGET farm APPEND PROPERTY LINK_DEPENDS "${FARM_WEB_FONT}")

# Every file of web/, its folders (icons/...) included.
file(GLOB_RECURSE FARM_WEB_FILES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/*")
# The full face (every GB2312 character), fetched by the page after it starts (web/font.js).
set(FARM_WEB_FULL_FONT "${FARM_WEB_OUT}/fonts/gb2312.otf")
add_custom_command(OUTPUT "${FARM_WEB_FULL_FONT}"
  COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/tools/web/font_faces.py" "${FARM_WEB_OUT}/fonts" --faces gb2312
  DEPENDS "${CMAKE_SOURCE_DIR}/tools/web/font_faces.py"
  COMMENT "the full face for typed text")
add_custom_target(web_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory "${FARM_WEB_OUT}"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${CMAKE_SOURCE_DIR}/web" "${FARM_WEB_OUT}"
  DEPENDS ${FARM_WEB_FILES} "${FARM_WEB_FULL_FONT}"
  COMMENT "page files into ${FARM_WEB_OUT}")
add_dependencies(farm web_page)
# The build's id for the service worker, once everything the page loads is in place.
add_custom_command(TARGET farm POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DOUT=${FARM_WEB_OUT} -P "${CMAKE_CURRENT_LIST_DIR}/WebBuildId.cmake")
