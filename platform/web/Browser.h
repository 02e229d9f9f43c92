#pragma once

#include <cstdint>

// The page's side of the web platform, written in JavaScript (velquara_library.js) and linked
// in by emscripten. Only the web backends call these.
extern "C" {
// Puts a frame of RGBA pixels on the page's frame canvas.
void velquara_canvas_put(const std::uint8_t* rgba, int width, int height);

// One voice per buffer. The samples are PCM as a WAV file holds them, and stay where they are
// while the game runs: the page reads them when it first needs them.
void velquara_sound_buffer(int id, const std::uint8_t* samples, int bytes, int channels,
                           int bitsPerSample, int sampleRate);
void velquara_sound_play(int id, int looping);
void velquara_sound_stop(int id);
void velquara_sound_rewind(int id);
// The master volume of every voice, 0 to 100 per cent.
void velquara_sound_volume(int percent);

// The browser's localStorage. `get` gives a string of malloc's that the caller frees, or null
// when there is no such key; `set` and `remove` give 0 when the browser refused.
char* velquara_storage_get(const char* key);
int velquara_storage_set(const char* key, const char* value);
int velquara_storage_remove(const char* key);

// A message for the player, shown on the page.
void velquara_page_say(const char* text);
// What the meters say once the game is at rest, for a screen reader to read out.
void velquara_page_status(const char* text);
// The game's focus ring went on past its last key (1) or back before its first (-1): the
// page's own controls take the focus.
void velquara_page_ring_left(int step);
}
