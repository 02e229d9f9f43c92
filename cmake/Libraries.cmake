# The layers, each a library and a folder, defined once for the desktop and the web builds.
# From the bottom: the platform's interfaces; the valuation of a game; the rules; the display
# and the sound cues; the game's face. The platform backends sit beside them and know only the
# interfaces. Each library links the layers it includes and nothing above.

cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH velquara_root)

# The platform's interfaces, with the one random generator and the one escaping of text.
add_library(velquara_platform STATIC ${velquara_root}/platform/Printable.cpp ${velquara_root}/platform/Random.cpp)
target_include_directories(velquara_platform PUBLIC ${velquara_root})

# The valuation of five stops: the strip, the lines, the pays.
add_library(velquara_evaluation STATIC ${velquara_root}/evaluation/Evaluate.cpp ${velquara_root}/evaluation/Pays.cpp)
target_link_libraries(velquara_evaluation PUBLIC velquara_platform)

# The game state, the rules as functions of it, the codecs, the key and control tables.
add_library(velquara_rules STATIC
  ${velquara_root}/rules/Play.cpp
  ${velquara_root}/rules/Spin.cpp
  ${velquara_root}/rules/FreeGames.cpp
  ${velquara_root}/rules/Gamble.cpp
  ${velquara_root}/rules/Records.cpp
  ${velquara_root}/rules/Screens.cpp
  ${velquara_root}/rules/ControlSync.cpp
  ${velquara_root}/rules/Autoplay.cpp
  ${velquara_root}/rules/RecordFrame.cpp
  ${velquara_root}/rules/StateCodec.cpp
  ${velquara_root}/rules/GameLog.cpp
  ${velquara_root}/rules/GameLogCodec.cpp
  ${velquara_root}/rules/Settings.cpp
  ${velquara_root}/rules/Audit.cpp
)
target_link_libraries(velquara_rules PUBLIC velquara_evaluation)

# The picture composed from what it is given.
add_library(velquara_display STATIC
  ${velquara_root}/display/View.cpp
  ${velquara_root}/display/Motion.cpp
  ${velquara_root}/display/Spoken.cpp
  ${velquara_root}/display/Meters.cpp
  ${velquara_root}/display/Surfaces.cpp
  ${velquara_root}/display/ReelWindow.cpp
  ${velquara_root}/display/GambleTable.cpp
  ${velquara_root}/display/RecallScreen.cpp
  ${velquara_root}/display/RecordsScreen.cpp
  ${velquara_root}/display/AidsOverlay.cpp
  ${velquara_root}/display/WinAnimation.cpp
  ${velquara_root}/display/Messages.cpp
  ${velquara_root}/display/Notice.cpp
)
target_link_libraries(velquara_display PUBLIC velquara_rules)

# The rules' cues played as the original's sound routines.
add_library(velquara_sound STATIC ${velquara_root}/sound/SoundCues.cpp)
target_link_libraries(velquara_sound PUBLIC velquara_rules)

# The game's face: the window's handlers and the frame, what the hosts drive.
add_library(velquara_game STATIC
  ${velquara_root}/game/Startup.cpp
  ${velquara_root}/game/Frame.cpp
  ${velquara_root}/game/Handlers.cpp
  ${velquara_root}/game/Keeping.cpp
  ${velquara_root}/game/PlayerInput.cpp
)
target_link_libraries(velquara_game PUBLIC velquara_display velquara_sound)

# What every backend shares: buttons pressed by pointer, timers, the pictures' and sounds'
# file formats.
add_library(velquara_platform_support STATIC
  ${velquara_root}/platform/support/Bmp565.cpp
  ${velquara_root}/platform/support/Picture.cpp
  ${velquara_root}/platform/support/TimerSet.cpp
  ${velquara_root}/platform/support/ButtonPress.cpp
  ${velquara_root}/platform/support/Wav.cpp
)
target_link_libraries(velquara_platform_support PUBLIC velquara_platform)

# Drawing in memory, and text from a glyph atlas.
add_library(velquara_soft STATIC ${velquara_root}/platform/soft/SoftDrawing.cpp ${velquara_root}/platform/soft/AtlasGlyphs.cpp)
target_link_libraries(velquara_soft PUBLIC velquara_platform_support)

# Every platform service in memory, for tests and tools.
add_library(velquara_headless STATIC
  ${velquara_root}/platform/headless/HeadlessWindow.cpp
  ${velquara_root}/platform/headless/RecordingSound.cpp
  ${velquara_root}/platform/headless/ScriptedRandom.cpp
)
target_link_libraries(velquara_headless PUBLIC velquara_soft)

# The game kept as text under a name, as the web page keeps it in the browser's storage.
add_library(velquara_store_kv STATIC ${velquara_root}/platform/store/KeyValueStore.cpp)
target_link_libraries(velquara_store_kv PUBLIC velquara_platform)

# The page's buttons and timers: they hold nothing of the browser's, so the desktop's tests
# build them too.
add_library(velquara_web_controls STATIC ${velquara_root}/platform/web/WebControls.cpp)
target_link_libraries(velquara_web_controls PUBLIC velquara_platform_support)

# What the tools share: output checked for loss, a file written whole, JSON, HTML's escapes,
# and the version they print.
add_library(velquara_tool_common STATIC ${velquara_root}/tools/common/Output.cpp ${velquara_root}/tools/common/Json.cpp
            ${velquara_root}/tools/common/Version.cpp ${velquara_root}/tools/common/AtomicFile.cpp
            ${velquara_root}/tools/common/Html.cpp)
target_link_libraries(velquara_tool_common PUBLIC velquara_platform)
# Only the one file that says it is rebuilt when the version moves.
set_source_files_properties(${velquara_root}/tools/common/Version.cpp PROPERTIES
  COMPILE_DEFINITIONS "VELQUARA_VERSION=\"${PROJECT_VERSION}\"")

# A replay script read and checked line by line, apart from the game that plays it.
add_library(velquara_replay_script STATIC ${velquara_root}/tools/replay/ScriptLine.cpp ${velquara_root}/tools/replay/Command.cpp)
target_link_libraries(velquara_replay_script PUBLIC velquara_tool_common velquara_rules)
