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
# The link and the page's files are put together here; scripts/web-site.py makes the site of
# them, its files named by their content.
set(web_stage ${CMAKE_BINARY_DIR}/stage)
set(web_library ${CMAKE_SOURCE_DIR}/platform/web/velquara_library.js)
add_executable(velquara-web app/web/WebMain.cpp)
target_link_libraries(velquara-web PRIVATE velquara_game velquara_web_platform velquara_assets)
set_target_properties(velquara-web PROPERTIES OUTPUT_NAME velquara
                      RUNTIME_OUTPUT_DIRECTORY ${web_stage} LINK_DEPENDS ${web_library})
# What the page calls; ccall hands a key's names over as strings.
set(web_exports _velquara_start _velquara_frame _velquara_pointer _velquara_key _velquara_gamepad
    _velquara_reduce_motion _malloc _free)
list(JOIN web_exports "," web_exports)
target_link_options(velquara-web PRIVATE --no-entry -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_FUNCTIONS=${web_exports} -sEXPORTED_RUNTIME_METHODS=ccall
  --js-library ${web_library})

set(staged)
foreach(name index.html page.js page.css sw.js manifest.webmanifest)
  add_custom_command(
    OUTPUT ${web_stage}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/app/web/${name} ${web_stage}/${name}
    DEPENDS ${CMAKE_SOURCE_DIR}/app/web/${name}
    VERBATIM)
  list(APPEND staged ${web_stage}/${name})
endforeach()

# The icons, from the game's own: as it is for the tab and an installed app's launcher; on a
# square of the game's lapis for the launchers that cut icons to their own shape (a maskable
# icon's picture must stay in the circle of its middle 80%, which 5/8 of the width with the
# icon's rounded corners just does) and for iOS, which fills in what is clear with black.
set(icon ${CMAKE_SOURCE_DIR}/assets/pictures/ICON.svg)
find_program(PNGQUANT pngquant REQUIRED)
set(web_icons)
foreach(entry "favicon.png:64:64" "icon-192.png:192:192" "icon-512.png:512:512"
        "icon-maskable-512.png:512:320" "apple-touch-icon.png:180:160")
  string(REPLACE ":" ";" entry ${entry})
  list(GET entry 0 name)
  list(GET entry 1 page)
  list(GET entry 2 size)
  set(options)
  if(NOT page EQUAL size)
    math(EXPR margin "(${page} - ${size}) / 2")
    set(options --page-width=${page} --page-height=${page} --left=${margin} --top=${margin}
                "--background-color=#0c1c50")
  endif()
  # Each icon is then cut to a palette of its own colours: the tab's and the launcher's
  # icons are fetched with the page, and at full colour they weighed three times as much.
  add_custom_command(
    OUTPUT ${web_stage}/${name}
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} ${options} --format=png
            --output=${web_stage}/${name}.full.png ${icon}
    COMMAND ${PNGQUANT} --strip --speed 1 --quality 85-100 --force --output ${web_stage}/${name}
            ${web_stage}/${name}.full.png
    DEPENDS ${icon}
    VERBATIM)
  list(APPEND web_icons ${web_stage}/${name})
endforeach()

find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(BROTLI brotli REQUIRED)
find_program(GZIP gzip REQUIRED)
set(site_script ${CMAKE_SOURCE_DIR}/scripts/web-site.py)
add_custom_command(
  OUTPUT ${VELQUARA_SITE}/index.html ${VELQUARA_SITE}/sw.js
  COMMAND ${Python3_EXECUTABLE} ${site_script} --brotli ${BROTLI} --gzip ${GZIP} ${web_stage}
          ${VELQUARA_SITE}
  DEPENDS ${site_script} ${staged} ${web_icons} velquara-web $<TARGET_FILE:velquara-web>
  COMMENT "Making the site in ${VELQUARA_SITE}"
  VERBATIM)
add_custom_target(velquara_site ALL DEPENDS ${VELQUARA_SITE}/index.html ${VELQUARA_SITE}/sw.js)
