// The browser's side of the web platform (platform/web/Browser.h): the frame canvas, one
// Web Audio voice per sound buffer, and localStorage. Linked in by emscripten (--js-library);
// the page reaches it as Module.velquaraWeb.
mergeInto(LibraryManager.library, {
  $VelquaraWeb__postset: 'Module["velquaraWeb"] = VelquaraWeb;',
  $VelquaraWeb: {
    // The last frame exactly as the game drew it, 800 x 600; the page scales it to its canvas.
    frame: null,
    frameContext: null,
    voices: [],
    audio: null,
    master: null,  // every voice goes through it: the game's master volume
    volume: 1,

    // Seconds, for telling whether a sound that plays once would still be playing.
    now: function () {
      return performance.now() / 1000;
    },
    playing: function (v) {
      return v.on && (v.loop || VelquaraWeb.now() - v.since < v.duration);
    },
    // A sound's samples become a Web Audio buffer only when it is first heard, or a frame
    // after the game's frames begin (below): none of it holds up the game's start.
    ready: function (v) {
      if (!v.pending) return;
      var frames = Math.floor(v.bytes / v.step);
      try {
        v.buffer = new AudioBuffer({ length: Math.max(frames, 1), numberOfChannels: v.channels,
                                     sampleRate: v.rate });
        for (var c = 0; c < v.channels; ++c) {
          var out = v.buffer.getChannelData(c);
          for (var i = 0; i < frames; ++i) {
            var at = v.samples + i * v.step + c * (v.bits / 8);
            out[i] = v.bits === 16 ? (HEAPU8[at] | (HEAP8[at + 1] << 8)) / 32768
                                   : (HEAPU8[at] - 128) / 128;
          }
        }
      } catch (e) {
        // A browser without Web Audio: the game plays on in silence.
        v.buffer = null;
      }
      v.pending = false;
    },
    readyAhead: function () {
      for (var id = 0; id < VelquaraWeb.voices.length; ++id) {
        var v = VelquaraWeb.voices[id];
        if (v && v.pending) {
          VelquaraWeb.ready(v);
          return;
        }
      }
    },
    start: function (v, offset) {
      var audio = VelquaraWeb.audio;
      if (!audio) return;
      VelquaraWeb.ready(v);
      if (!v.buffer) return;
      var node = audio.createBufferSource();
      node.buffer = v.buffer;
      node.loop = v.loop;
      node.connect(VelquaraWeb.master || audio.destination);
      node.start(0, v.loop ? offset % v.duration : offset);
      v.node = node;
    },
    halt: function (v) {
      if (!v.node) return;
      try {
        v.node.stop();
      } catch (e) {
        // Already stopped by itself.
      }
      v.node.disconnect();
      v.node = null;
    },
    // Browsers let sound start only from a tap, a click or a key. Until then every voice keeps
    // its state; what is still playing by then starts from where it would be.
    unlock: function () {
      // A touch activates the page at its release, a mouse at its press: asked before then,
      // the browser would refuse and warn, so the call waits for the event that counts.
      var activation = typeof navigator !== 'undefined' && navigator.userActivation;
      if (activation && !activation.hasBeenActive) return;
      if (VelquaraWeb.audio) {
        if (VelquaraWeb.audio.state === 'suspended') VelquaraWeb.quietly(VelquaraWeb.audio.resume());
        return;
      }
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      // A browser may refuse a page its sound (a policy, too many contexts): the game plays on
      // silent.
      try {
        VelquaraWeb.audio = new Context();
      } catch (e) {
        return;
      }
      if (VelquaraWeb.audio.createGain) {
        VelquaraWeb.master = VelquaraWeb.audio.createGain();
        VelquaraWeb.master.gain.value = VelquaraWeb.volume;
        VelquaraWeb.master.connect(VelquaraWeb.audio.destination);
      }
      var t = VelquaraWeb.now();
      VelquaraWeb.voices.forEach(function (v) {
        if (VelquaraWeb.playing(v)) VelquaraWeb.start(v, t - v.since);
      });
    },
    // A hidden page's game waits for it to come back; so does its sound.
    hidden: function (isHidden) {
      var audio = VelquaraWeb.audio;
      if (!audio) return;
      VelquaraWeb.quietly(isHidden ? audio.suspend() : audio.resume());
    },
    // A refused resume or suspend changes nothing the game relies on.
    quietly: function (promise) {
      if (promise && promise.catch) promise.catch(function () {});
    },
    silence: function () {
      VelquaraWeb.voices.forEach(function (v) {
        v.on = false;
        VelquaraWeb.halt(v);
      });
    },
  },

  velquara_canvas_put__deps: ['$VelquaraWeb'],
  velquara_canvas_put: function (rgba, width, height) {
    var W = VelquaraWeb;
    if (!W.frame) {
      W.frame = document.createElement('canvas');
      W.frame.width = width;
      W.frame.height = height;
      W.frameContext = W.frame.getContext('2d');
    }
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    W.frameContext.putImageData(new ImageData(pixels, width, height), 0, 0);
    if (Module['onVelquaraFrame']) Module['onVelquaraFrame'](W.frame);
    W.readyAhead();
  },

  // The samples stay where the game keeps them, in its own memory, for as long as it runs.
  velquara_sound_buffer__deps: ['$VelquaraWeb'],
  velquara_sound_buffer: function (id, samples, bytes, channels, bits, rate) {
    var step = channels * (bits / 8);
    VelquaraWeb.voices[id] = { samples: samples, bytes: bytes, step: step, channels: channels,
                               bits: bits, rate: rate, pending: true, buffer: null,
                               duration: Math.floor(bytes / step) / rate, on: false,
                               loop: false, since: 0, node: null };
  },

  velquara_sound_play__deps: ['$VelquaraWeb'],
  velquara_sound_play: function (id, looping) {
    var v = VelquaraWeb.voices[id];
    if (VelquaraWeb.playing(v)) return;
    VelquaraWeb.halt(v);
    v.on = true;
    v.loop = looping !== 0;
    v.since = VelquaraWeb.now();
    VelquaraWeb.start(v, 0);
  },

  velquara_sound_stop__deps: ['$VelquaraWeb'],
  velquara_sound_stop: function (id) {
    var v = VelquaraWeb.voices[id];
    v.on = false;
    VelquaraWeb.halt(v);
  },

  velquara_sound_volume__deps: ['$VelquaraWeb'],
  velquara_sound_volume: function (percent) {
    VelquaraWeb.volume = Math.max(0, Math.min(100, percent)) / 100;
    if (VelquaraWeb.master) VelquaraWeb.master.gain.value = VelquaraWeb.volume;
  },

  velquara_sound_rewind__deps: ['$VelquaraWeb'],
  velquara_sound_rewind: function (id) {
    var v = VelquaraWeb.voices[id];
    if (!VelquaraWeb.playing(v)) return;
    VelquaraWeb.halt(v);
    v.since = VelquaraWeb.now();
    VelquaraWeb.start(v, 0);
  },

  velquara_storage_get__deps: ['malloc'],
  velquara_storage_get: function (key) {
    var value = null;
    try {
      value = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
      value = null;
    }
    if (value === null) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
  },

  velquara_storage_set: function (key, value) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  velquara_storage_remove: function (key) {
    try {
      window.localStorage.removeItem(UTF8ToString(key));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  velquara_page_say: function (text) {
    if (Module['onVelquaraMessage']) Module['onVelquaraMessage'](UTF8ToString(text));
  },

  velquara_page_status: function (text) {
    if (Module['onVelquaraStatus']) Module['onVelquaraStatus'](UTF8ToString(text));
  },

  velquara_page_ring_left: function (step) {
    if (Module['onVelquaraRingLeft']) Module['onVelquaraRingLeft'](step);
  },
});
