// The page's sound voices (platform/web/velquara_library.js) on a fake Web Audio: the desktop's
// play, loop, stop and rewind, and sound that starts with the first tap without losing what the
// game played before it.
import { strict as assert } from 'node:assert';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { beforeEach, test } from 'node:test';

import { root } from './paths.mjs';

// Every source node the fake context made: when it started, from where, and whether it stopped.
let nodes = [];
class FakeContext {
  constructor() { this.state = 'running'; this.destination = {}; }
  suspend() { this.state = 'suspended'; }
  resume() { this.state = 'running'; }
  createBufferSource() {
    const node = { loop: false, stopped: false, connect() {}, disconnect() {},
                   start(when, offset) { node.offset = offset; }, stop() { node.stopped = true; } };
    nodes.push(node);
    return node;
  }
}
class FakeBuffer {
  constructor({ length, numberOfChannels }) {
    this.channels = Array.from({ length: numberOfChannels }, () => new Float32Array(length));
  }
  getChannelData(c) { return this.channels[c]; }
}

let lib, now;
beforeEach(() => {
  nodes = [];
  now = 100;
  let merged = null;
  const source = readFileSync(join(root, 'platform/web/velquara_library.js'), 'utf8');
  new Function('mergeInto', 'LibraryManager', source)((_, entries) => { merged = entries; }, {});
  // Emscripten makes $VelquaraWeb a global of the program; the functions name it so.
  globalThis.VelquaraWeb = merged.$VelquaraWeb;
  globalThis.VelquaraWeb.now = () => now;
  globalThis.VelquaraWeb.voices = [];
  globalThis.VelquaraWeb.audio = null;
  globalThis.window = { AudioContext: FakeContext };
  globalThis.AudioBuffer = FakeBuffer;
  globalThis.HEAPU8 = new Uint8Array(64);
  globalThis.HEAP8 = new Int8Array(globalThis.HEAPU8.buffer);
  lib = merged;
  // Two buffers of 16-bit mono at 8 samples a second: one of 1 s, one of 2 s.
  lib.velquara_sound_buffer(0, 0, 16, 1, 16, 8);
  lib.velquara_sound_buffer(1, 0, 32, 1, 16, 8);
});

const playing = () => nodes.filter((n) => !n.stopped);

test('samples are read as the WAV holds them', () => {
  HEAPU8.set([0x00, 0x80, 0xff, 0x7f], 0);  // -32768, 32767
  lib.velquara_sound_buffer(2, 0, 4, 1, 16, 8000);
  VelquaraWeb.ready(VelquaraWeb.voices[2]);
  const data = VelquaraWeb.voices[2].buffer.getChannelData(0);
  assert.equal(data[0], -1);
  assert.ok(Math.abs(data[1] - 32767 / 32768) < 1e-6);
  HEAPU8.set([0, 128, 255], 8);
  lib.velquara_sound_buffer(3, 8, 3, 1, 8, 8000);
  VelquaraWeb.ready(VelquaraWeb.voices[3]);
  assert.deepEqual(Array.from(VelquaraWeb.voices[3].buffer.getChannelData(0)),
                   [-1, 0, 127 / 128]);
});

// The game's start makes no buffers: each frame shown makes one, and a sound heard before its
// turn is made then, so it is never late.
test('buffers are made a frame at a time, or when first heard', () => {
  const made = () => VelquaraWeb.voices.map((v) => v.buffer !== null);
  assert.deepEqual(made(), [false, false]);
  assert.equal(VelquaraWeb.voices[1].duration, 2, 'its length is known before it is made');
  VelquaraWeb.unlock();
  lib.velquara_sound_play(1, 0);
  assert.deepEqual(made(), [false, true]);
  assert.equal(playing().length, 1);
  VelquaraWeb.readyAhead();
  assert.deepEqual(made(), [true, true]);
  const first = VelquaraWeb.voices[0].buffer;
  VelquaraWeb.readyAhead();
  assert.equal(VelquaraWeb.voices[0].buffer, first, 'made once');
});

test('a sound that is playing keeps playing when played again', () => {
  VelquaraWeb.unlock();
  lib.velquara_sound_play(0, 0);
  now += 0.5;
  lib.velquara_sound_play(0, 0);
  assert.equal(nodes.length, 1);
  now += 0.6;  // it has ended: played again, it starts again
  lib.velquara_sound_play(0, 0);
  assert.equal(nodes.length, 2);
  assert.equal(nodes[1].offset, 0);
});

test('a loop plays until it is stopped, and a stop forgets its place', () => {
  VelquaraWeb.unlock();
  lib.velquara_sound_play(1, 1);
  assert.equal(nodes[0].loop, true);
  now += 10;
  lib.velquara_sound_play(1, 1);
  assert.equal(nodes.length, 1);
  lib.velquara_sound_stop(1);
  assert.deepEqual(playing(), []);
  lib.velquara_sound_play(1, 0);
  assert.equal(playing().length, 1);
  assert.equal(playing()[0].offset, 0);
  assert.equal(playing()[0].loop, false);
});

test('a rewind starts a playing sound again and leaves a silent one alone', () => {
  VelquaraWeb.unlock();
  lib.velquara_sound_rewind(0);
  assert.equal(nodes.length, 0);
  lib.velquara_sound_play(1, 1);
  now += 1.5;
  lib.velquara_sound_rewind(1);
  assert.equal(nodes.length, 2);
  assert.equal(nodes[0].stopped, true);
  assert.equal(nodes[1].offset, 0);
  assert.equal(nodes[1].loop, true);
});

test('before the first tap nothing sounds; after it, what still plays is heard from its place',
     () => {
  lib.velquara_sound_play(0, 0);  // a 1 s sound
  lib.velquara_sound_play(1, 1);  // a 2 s loop
  assert.equal(nodes.length, 0);
  now += 0.25;
  // Played again before the tap: still the same sound, still playing.
  lib.velquara_sound_play(0, 0);
  now += 2.25;
  VelquaraWeb.unlock();
  // The 1 s sound ended before the tap; the loop is 2.5 s in, half a second into its round.
  assert.equal(nodes.length, 1);
  assert.equal(nodes[0].loop, true);
  assert.equal(nodes[0].offset, 0.5);
  // A second tap changes nothing.
  VelquaraWeb.unlock();
  assert.equal(nodes.length, 1);
});

test('sound waits for the event that activates the page', () => {
  globalThis.navigator = { userActivation: { hasBeenActive: false } };
  try {
    lib.velquara_sound_play(1, 1);
    VelquaraWeb.unlock();  // a touch's press: not yet
    assert.equal(VelquaraWeb.audio, null);
    navigator.userActivation.hasBeenActive = true;
    VelquaraWeb.unlock();  // its release
    assert.equal(VelquaraWeb.audio.state, 'running');
    assert.equal(playing().length, 1);
  } finally {
    delete globalThis.navigator;
  }
});

test('silence stops every voice', () => {
  VelquaraWeb.unlock();
  lib.velquara_sound_play(0, 0);
  lib.velquara_sound_play(1, 1);
  VelquaraWeb.silence();
  assert.deepEqual(playing(), []);
  lib.velquara_sound_play(1, 1);
  assert.equal(playing().length, 1);
});

test('a hidden page is silent until it is shown again', () => {
  VelquaraWeb.hidden(true);  // before any tap: nothing to do
  VelquaraWeb.unlock();
  VelquaraWeb.hidden(true);
  assert.equal(VelquaraWeb.audio.state, 'suspended');
  VelquaraWeb.hidden(false);
  assert.equal(VelquaraWeb.audio.state, 'running');
});
