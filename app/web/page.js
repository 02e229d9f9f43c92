// The page around the game: it loads the WebAssembly with a progress bar, fits the picture to
// the window, hands presses and releases to the game in the picture's pixels, and its keys and
// game controllers, runs the game once for each of the display's frames, and offers full
// screen and a new game after EXIT.
'use strict';

(function () {
  // The files of this build, as index.html names them (the build names them by their content).
  const files = document.currentScript ? document.currentScript.dataset : {};
  const gameFile = files.game || 'velquara.js';
  const wasmFile = files.wasm || 'velquara.wasm';
  const kWidth = 800;
  const kHeight = 600;
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const ended = document.getElementById('ended');
  const message = document.getElementById('message');
  const spoken = document.getElementById('spoken');
  const fullScreenButton = document.getElementById('fullscreen');
  let frame = null;
  let running = false;

  // The largest size of the picture's shape that fits the stage. The canvas keeps the
  // picture's own 800 x 600 pixels and the compositor scales it to the screen: each changed
  // frame is drawn once, whatever the screen's density, where drawing it again at the screen's
  // own pixels cost a dense phone a third of its frames. Whole multiples of the screen's
  // pixels keep each pixel a crisp block; anything else is smoothed.
  function fit() {
    const stage = canvas.parentElement;
    const scale = Math.min(stage.clientWidth / kWidth, stage.clientHeight / kHeight);
    const cssWidth = Math.max(1, Math.floor(kWidth * scale));
    const cssHeight = Math.max(1, Math.floor(kHeight * scale));
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
    const device = cssWidth * (window.devicePixelRatio || 1);
    const whole = Math.abs(device / kWidth - Math.round(device / kWidth)) < 1e-6;
    canvas.style.imageRendering = whole ? 'pixelated' : 'auto';
    if (canvas.width !== kWidth || canvas.height !== kHeight) {
      canvas.width = kWidth;
      canvas.height = kHeight;
    }
    draw();
  }

  function draw() {
    if (frame) context.drawImage(frame, 0, 0);
  }

  function say(text) {
    message.textContent = text;
    console.info('velquara: ' + text);
  }

  // A finger's reach around its touch, in CSS pixels: a touch on no key lands on the nearest
  // one within it, so every key is a target of at least 24 CSS pixels however small the
  // picture is drawn.
  const kFingerReach = 12;

  // The picture pixel under a pointer; outside the picture it is past its edge, which no
  // button covers.
  function pointer(down, event) {
    if (!running) return;
    const box = canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - box.left) * kWidth) / box.width);
    const y = Math.floor(((event.clientY - box.top) * kHeight) / box.height);
    const reach = event.pointerType === 'touch' ? Math.ceil((kFingerReach * kWidth) / box.width)
                                                : 0;
    Module._velquara_pointer(down ? 1 : 0, x, y, reach);
  }

  function unlockSound() {
    if (window.Module && Module.velquaraWeb) Module.velquaraWeb.unlock();
  }

  canvas.addEventListener('pointerdown', (event) => {
    if (!event.isPrimary || event.button !== 0) return;
    unlockSound();
    // The release comes here even off the canvas, where it ends the press without a click.
    canvas.setPointerCapture(event.pointerId);
    pointer(true, event);
    event.preventDefault();
  });
  canvas.addEventListener('pointerup', (event) => {
    if (!event.isPrimary || event.button !== 0) return;
    unlockSound();
    pointer(false, event);
  });
  canvas.addEventListener('pointercancel', () => {
    if (running) Module._velquara_pointer(0, -1, -1, 0);
  });
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  }
  fullScreenButton.hidden = !document.fullscreenEnabled;
  fullScreenButton.addEventListener('click', () => {
    unlockSound();
    toggleFullScreen();
  });
  // The game names the keys it takes and the page keeps those from the browser: Space scrolls
  // nothing, F1 opens no help of the browser's. A key with Ctrl, Alt or Meta is the browser's
  // shortcut, never the game's; AltGr, which types characters such as [ and ] on many layouts,
  // is no shortcut.
  function key(event) {
    if (!running || event.isComposing) return;
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    if ((event.ctrlKey || event.altKey || event.metaKey) && !altGraph) return;
    const taken = Module.ccall('velquara_key', 'number',
                               ['string', 'string', 'number', 'number', 'number'],
                               [event.code || '', event.key || '', altGraph ? 1 : 0,
                                event.shiftKey ? 1 : 0, event.repeat ? 1 : 0]);
    if (taken) event.preventDefault();
  }

  // Tab goes round the game's keys and then on to the bar's controls, and from the last of
  // those (Shift+Tab: the first) back into the game; the game says when its ring has gone past
  // an end. In full screen the bar is away and the ring goes round.
  function barControls() {
    return Array.from(document.querySelectorAll('#bar button'))
      .filter((control) => !control.hidden && control.offsetParent !== null);
  }
  function ringLeft(step) {
    const controls = barControls();
    if (controls.length > 0) {
      controls[step > 0 ? 0 : controls.length - 1].focus();
      return;
    }
    // Told from within the game's frame: the key is handed over once that has returned.
    queueMicrotask(() => Module.ccall('velquara_key', 'number',
                                      ['string', 'string', 'number', 'number', 'number'],
                                      ['Tab', 'Tab', 0, step < 0 ? 1 : 0, 0]));
  }
  // A control of the page with the focus keeps Tab, Enter and Space for itself, except Tab
  // at the bar's end, which goes back into the game; the game's other keys still play.
  function toTheControl(event) {
    const control = document.activeElement;
    if (!(control instanceof HTMLButtonElement)) return false;
    if (event.key === 'Enter' || event.key === ' ') return true;
    if (event.key !== 'Tab' || !running) return false;
    const controls = barControls();
    const at = controls.indexOf(control);
    const last = event.shiftKey ? 0 : controls.length - 1;
    if (at < 0 || at !== last) return true;
    canvas.focus();
    return false;
  }

  document.addEventListener('keydown', (event) => {
    unlockSound();
    const altEnter = event.key === 'Enter' && event.altKey;
    if (event.key === 'F11' || altEnter) {
      event.preventDefault();
      if (!event.repeat) toggleFullScreen();
      return;
    }
    if (toTheControl(event)) return;
    key(event);
  });

  // The player may ask the browser for less motion: the game then stills its decorations.
  const lessMotion = window.matchMedia ? window.matchMedia('(prefers-reduced-motion: reduce)')
                                       : null;
  function motion() {
    if (running && lessMotion) Module._velquara_reduce_motion(lessMotion.matches ? 1 : 0);
  }
  if (lessMotion && lessMotion.addEventListener) lessMotion.addEventListener('change', motion);

  // Game controllers of the standard layout, read once a display frame: the game tells a
  // button going down from one held. One that was plugged in before the page came is known
  // from its first press, when the browser first shows it to the page.
  const pads = new Set();
  function padsHeld() {
    if (pads.size === 0 || !navigator.getGamepads) return;
    const now = navigator.getGamepads();
    for (const index of pads) {
      const pad = now[index];
      let held = 0;
      if (pad && pad.connected && pad.mapping === 'standard') {
        pad.buttons.forEach((button, i) => {
          if (i < 32 && button.pressed) held |= 1 << i;
        });
      }
      Module._velquara_gamepad(index, held);
    }
  }
  window.addEventListener('gamepadconnected', (event) => pads.add(event.gamepad.index));
  window.addEventListener('gamepaddisconnected', (event) => {
    pads.delete(event.gamepad.index);
    if (running) Module._velquara_gamepad(event.gamepad.index, 0);
  });
  document.addEventListener('visibilitychange', () => {
    if (window.Module && Module.velquaraWeb) Module.velquaraWeb.hidden(document.hidden);
  });
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);

  function tick(now) {
    padsHeld();
    if (Module._velquara_frame(now)) {
      requestAnimationFrame(tick);
      return;
    }
    stop();
  }

  function stop() {
    running = false;
    Module.velquaraWeb.silence();
    canvas.hidden = true;
    ended.hidden = false;
    document.getElementById('again').focus();
  }
  for (const id of ['again', 'retry', 'reload']) {
    document.getElementById(id).addEventListener('click', () => window.location.reload());
  }

  function start() {
    running = Module._velquara_start() === 1;
    if (!running) {
      loading.hidden = true;
      return;
    }
    motion();
    if (navigator.getGamepads) {
      for (const pad of navigator.getGamepads()) {
        if (pad) pads.add(pad.index);
      }
    }
    requestAnimationFrame(tick);
  }

  // The WebAssembly is compiled while it downloads and its loader is fetched beside it; the
  // bar counts the bytes that have come against the WebAssembly's true size, which the build
  // writes into the page (a host that compresses gives the smaller length). Nothing of the
  // download is kept once it is compiled. Settles when the game's code is running, or fails
  // naming the file that did not come.
  function load() {
    return new Promise((resolve, reject) => {
      const total = Number(files.wasmSize) || 0;
      let received = 0;
      const counting = new TransformStream({
        transform(chunk, controller) {
          received += chunk.length;
          if (total > 0) progress.value = Math.min(received / total, 1);
          controller.enqueue(chunk);
        },
      });
      const compile = (imports) => fetch(wasmFile).then((response) => {
        if (!response.ok) throw new Error(wasmFile + ' (' + response.status + ')');
        const counted = new Response(response.body.pipeThrough(counting),
                                     { headers: { 'Content-Type': 'application/wasm' } });
        return WebAssembly.instantiateStreaming(counted, imports);
      }, () => {
        throw new Error(wasmFile);
      });
      window.Module = {
        // The loader knows the WebAssembly by the name it was linked with, not the site's.
        locateFile: (path) => (path === 'velquara.wasm' ? wasmFile : path),
        instantiateWasm: (imports, receive) => {
          compile(imports).then((made) => {
            receive(made.instance, made.module);
            resolve();
          }, reject);
          return {};
        },
        // A task of its own: the WebAssembly's instantiation and the game's start each keep the
        // page busy for a while, and together they held off its input for too long.
        onRuntimeInitialized: () => setTimeout(start, 0),
        onVelquaraFrame: (shown) => {
          frame = shown;
          if (!loading.hidden) {
            // For measuring: the time from navigation to the first frame on screen.
            performance.mark('velquara-first-frame');
            loading.hidden = true;
            canvas.hidden = false;
            fit();
            keepForOffline();
          }
          draw();
        },
        onVelquaraMessage: say,
        onVelquaraStatus: (text) => {
          spoken.textContent = text;
        },
        onVelquaraRingLeft: ringLeft,
      };
      const script = document.createElement('script');
      script.src = gameFile;
      script.onerror = () => reject(new Error(gameFile));
      document.body.appendChild(script);
    });
  }

  // Once the game shows, its files are in the browser's cache, and the service worker keeps
  // them from there for playing with no network. A newer build's worker waits until no page of
  // this one is open: the player is told, and the game goes on.
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    const waiting = (registration) => {
      if (registration.waiting && navigator.serviceWorker.controller) {
        say('A new version of Velquara is ready: it starts when the game is next opened.');
      }
    };
    navigator.serviceWorker.register('sw.js').then((registration) => {
      const watch = () => {
        if (registration.installing) {
          registration.installing.addEventListener('statechange', () => waiting(registration));
        }
      };
      registration.addEventListener('updatefound', watch);
      watch();
      waiting(registration);
    }).catch((error) => console.warn('velquara: no offline play:', error.message));
  }

  // One copy of the game at a time in a browser: two would each keep their own credit over the
  // other's. The lock is held for as long as the page is open.
  // A browser that blocks the site's data refuses the lock too (SecurityError): the game then
  // plays without it, as it plays without keeping.
  function holdTheGame() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise((resolve) => {
      try {
        navigator.locks.request('velquara', { ifAvailable: true }, (lock) => {
          resolve(lock !== null);
          return lock === null ? undefined : new Promise(() => {});
        }).catch(() => resolve(true));
      } catch (error) {
        resolve(true);
      }
    });
  }

  fit();
  holdTheGame().then((held) => {
    if (held) return load();
    loading.hidden = true;
    document.getElementById('busy').hidden = false;
    return undefined;
  }).catch((error) => {
    // Said plainly, with a way to try again: a phone's network comes and goes.
    loading.querySelector('p').textContent =
      'Velquara could not load ' + error.message + '. Check the connection and try again.';
    progress.hidden = true;
    document.getElementById('reload').hidden = false;
    console.error(error);
  });
})();
