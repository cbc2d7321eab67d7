# The libraries of the browser build, from the prefix scripts/web-deps builds, as the targets the
# native build finds on the system. fmt and spdlog are used header-only; curl and fontconfig have no
# place in a page (the browser makes the requests; the font ships with the page).
set(FARM_WEB_DEPS "$ENV{FARM_WEB_DEPS}")
if(NOT FARM_WEB_DEPS)
  set(FARM_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps")
endif()
set(FARM_WEB_PREFIX "${FARM_WEB_DEPS}/prefix")
if(NOT EXISTS "${FARM_WEB_PREFIX}/.complete-1")
  message(FATAL_ERROR "no browser libraries in ${FARM_WEB_PREFIX}: run scripts/web-deps (scripts/farm web does)")
endif()

# Headers searched before the emscripten sysroot's own old SDL ones; the compat folder fills in what
# emscripten's libc++ lacks.
include_directories(BEFORE "${CMAKE_SOURCE_DIR}/engine/compat")
include_directories(BEFORE SYSTEM "${FARM_WEB_PREFIX}/include/SDL2" "${FARM_WEB_PREFIX}/include")
add_compile_definitions(FMT_HEADER_ONLY SPDLOG_HEADER_ONLY)
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)  # clang 14 calls the compat names deprecated
add_link_options(-fexceptions)

function(farm_web_lib name)  # target-name library-files...
  add_library(${name} INTERFACE IMPORTED)
  set(files)
  foreach(f ${ARGN})
    list(APPEND files "${FARM_WEB_PREFIX}/lib/${f}")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${files}")
endfunction()

farm_web_lib(SDL2::SDL2 libSDL2.a)
farm_web_lib(SDL2_image::SDL2_image libSDL2_image.a)
farm_web_lib(SDL2_ttf::SDL2_ttf libSDL2_ttf.a libfreetype.a)
farm_web_lib(SDL2_mixer::SDL2_mixer libSDL2_mixer.a)
farm_web_lib(OpenSSL::Crypto libcrypto.a)
farm_web_lib(SQLite::SQLite3 libsqlite3.a)
foreach(none OpenSSL::SSL CURL::libcurl Fontconfig::Fontconfig nlohmann_json::nlohmann_json spdlog::spdlog)
  add_library(${none} INTERFACE IMPORTED)
endforeach()
