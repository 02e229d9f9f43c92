# The web build, configured with emcmake: the game's library and software drawing compiled to
# WebAssembly, the page's own platform layer (platform/web/), and the replay runner for node.
# The pictures, sounds and glyph atlas are made by the desktop build's tools, so this build
# takes a desktop build folder that has built them (scripts/web.sh makes one).

set(VELQUARA_HOST_BUILD "" CACHE PATH
    "A desktop build folder whose art/, sounds/ and glyphs/ this build embeds")
if(NOT IS_DIRECTORY "${VELQUARA_HOST_BUILD}")
  message(FATAL_ERROR "the web build needs -DVELQUARA_HOST_BUILD=DIR, a desktop build folder")
endif()

# Debian's emscripten finds its node modules (acorn) only through NODE_PATH when the node first
# on the path is not Debian's own; the links name it, so a plain cmake --build works too.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

include(${CMAKE_SOURCE_DIR}/cmake/Resources.cmake)
include(${CMAKE_SOURCE_DIR}/cmake/Sounds.cmake)
file(GLOB svgs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/pictures/*.svg)
set(web_resources)
foreach(svg ${svgs})
  get_filename_component(name ${svg} NAME_WE)
  list(APPEND web_resources ${VELQUARA_HOST_BUILD}/art/${name}.bmp)
endforeach()
foreach(name ${VELQUARA_SOUND_NAMES})
  list(APPEND web_resources ${VELQUARA_HOST_BUILD}/sounds/${name}.wav)
endforeach()
list(APPEND web_resources ${VELQUARA_HOST_BUILD}/glyphs/ComicNeue-Atlas.glyphs)
foreach(file ${web_resources})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} is missing: build the desktop folder first")
  endif()
endforeach()
velquara_embed_resources(velquara_assets ${web_resources})

include(${CMAKE_SOURCE_DIR}/cmake/Replay.cmake)

# The page: the game and the web platform layer, and the page's own files beside them.
add_library(velquara_web_platform STATIC
  platform/web/CanvasPresenter.cpp
  platform/web/WebSound.cpp
  platform/web/LocalStorage.cpp
)
target_link_libraries(velquara_web_platform PUBLIC velquara_web_controls velquara_soft
                      velquara_store_kv)

set(VELQUARA_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the page's files are put")
set(web_library ${CMAKE_SOURCE_DIR}/platform/web/velquara_library.js)
add_executable(velquara-web app/web/WebMain.cpp)
target_link_libraries(velquara-web PRIVATE velquara_game velquara_web_platform velquara_assets)
set_target_properties(velquara-web PROPERTIES OUTPUT_NAME velquara
                      RUNTIME_OUTPUT_DIRECTORY ${VELQUARA_SITE} LINK_DEPENDS ${web_library})
# What the page calls; ccall hands a key's names over as strings.
set(web_exports _velquara_start _velquara_frame _velquara_pointer _velquara_key _velquara_gamepad
    _malloc _free)
list(JOIN web_exports "," web_exports)
target_link_options(velquara-web PRIVATE --no-entry -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_FUNCTIONS=${web_exports} -sEXPORTED_RUNTIME_METHODS=ccall
  --js-library ${web_library})

set(page_files)
foreach(name index.html page.js page.css)
  add_custom_command(
    OUTPUT ${VELQUARA_SITE}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/app/web/${name} ${VELQUARA_SITE}/${name}
    DEPENDS ${CMAKE_SOURCE_DIR}/app/web/${name}
    VERBATIM)
  list(APPEND page_files ${VELQUARA_SITE}/${name})
endforeach()
add_custom_command(
  OUTPUT ${VELQUARA_SITE}/favicon.png
  COMMAND ${RSVG_CONVERT} --width=64 --height=64 --format=png --output=${VELQUARA_SITE}/favicon.png
          ${CMAKE_SOURCE_DIR}/assets/pictures/ICON.svg
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/pictures/ICON.svg
  VERBATIM)
add_custom_target(velquara_site ALL DEPENDS ${page_files} ${VELQUARA_SITE}/favicon.png velquara-web)
