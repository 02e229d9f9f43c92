# The game's sounds: made at build time by our own synthesizer, then embedded like the
# pictures. The synthesizer is deterministic, so the WAV files change only with its code.

set(VELQUARA_SOUND_NAMES REELSPIN FEATURE CLICK18C VP006 SLT002 SWEETDREAMS BUTTON SERVO1A)

# Builds the synthesizer and sets out_var to the WAV files it writes.
function(velquara_make_sounds out_var)
  add_executable(velquara-synth
    ${CMAKE_SOURCE_DIR}/tools/synth/main.cpp
    ${CMAKE_SOURCE_DIR}/tools/synth/Dsp.cpp
    ${CMAKE_SOURCE_DIR}/tools/synth/Effects.cpp
    ${CMAKE_SOURCE_DIR}/tools/synth/Music.cpp
    ${CMAKE_SOURCE_DIR}/tools/synth/WavWriter.cpp)
  target_include_directories(velquara-synth PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(velquara-synth PRIVATE velquara_platform)
  set(dir ${CMAKE_BINARY_DIR}/sounds)
  file(MAKE_DIRECTORY ${dir})
  set(outputs)
  foreach(name ${VELQUARA_SOUND_NAMES})
    list(APPEND outputs ${dir}/${name}.wav)
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND velquara-synth ${dir}
    DEPENDS velquara-synth
    COMMENT "Making the sounds"
    VERBATIM)
  set(${out_var} ${outputs} PARENT_SCOPE)
endfunction()

# The SDL2_mixer sound backend and its tests.
function(velquara_add_sound_targets)
  add_library(velquara_sdl_sound STATIC ${CMAKE_SOURCE_DIR}/platform/sdl/MixerSound.cpp)
  target_link_libraries(velquara_sdl_sound PUBLIC PkgConfig::SDL2 velquara_platform_support)
  if(VELQUARA_TESTS)
    find_package(GTest REQUIRED)
    include(GoogleTest)
    add_executable(velquara_sound_tests ${CMAKE_SOURCE_DIR}/tests/SoundTest.cpp)
    target_link_libraries(velquara_sound_tests PRIVATE
      velquara_sdl_sound velquara_assets GTest::gtest_main)
    gtest_discover_tests(velquara_sound_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
      PROPERTIES ENVIRONMENT SDL_AUDIODRIVER=dummy)
  endif()
endfunction()
