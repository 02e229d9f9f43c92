# The replay runner, defined once for both builds: the desktop's draws text with the game's
# rasterizer and keeps the game in SQLite; the web's, run under node, draws from the glyph
# atlas and keeps nothing. Included after each build has defined velquara_assets.

# The game on the headless platform, one frame at a time: what the replay runner and the tests
# drive.
add_library(velquara_session STATIC tools/replay/Session.cpp)
target_link_libraries(velquara_session PUBLIC velquara_game velquara_headless velquara_assets)

add_library(velquara_replay STATIC tools/replay/Dump.cpp tools/replay/Script.cpp
            tools/replay/CommandLine.cpp)
target_link_libraries(velquara_replay PUBLIC velquara_session velquara_replay_script)
if(EMSCRIPTEN)
  target_sources(velquara_session PRIVATE tools/replay/WebGlyphs.cpp)
  target_sources(velquara_replay PRIVATE tools/replay/PlainPng.cpp tools/replay/WebStore.cpp)
else()
  target_sources(velquara_session PRIVATE tools/replay/DesktopGlyphs.cpp)
  target_link_libraries(velquara_session PUBLIC velquara_sdl_text)
  target_sources(velquara_replay PRIVATE tools/replay/Png.cpp tools/replay/DesktopStore.cpp)
  target_link_libraries(velquara_replay PUBLIC velquara_store_sqlite PNG::PNG)
endif()

add_executable(velquara-replay tools/replay/main.cpp)
target_link_libraries(velquara-replay PRIVATE velquara_replay)

# Composing each kind of frame, timed with the clock alone, on both builds so that the two can
# be compared.
add_executable(velquara-compose-times bench/ComposeTimes.cpp)
target_link_libraries(velquara-compose-times PRIVATE velquara_session)

if(EMSCRIPTEN)
  # NODERAWFS: scripts and frames are read and written where the command line names them.
  target_link_options(velquara-replay PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
                      -sALLOW_MEMORY_GROWTH=1)
  target_link_options(velquara-compose-times PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1
                      -sALLOW_MEMORY_GROWTH=1)
endif()
