// The page around the program: fitting the screen to the window, full screen, the keyboard
// focus, the on-screen keys, the exit notice, the tones, the links to the games kept (games.js),
// and the program itself (varn3.js) in a Web Worker, which computes without a break while this
// thread stays free.
'use strict';

// The tones, started by the first key or click, as browsers ask: {context, gain, oscillator}.
var VARN = {audio: null};

(function() {
  const stage = document.getElementById('stage');
  const screen = document.getElementById('screen');
  const notice = document.getElementById('notice');
  const hint = document.getElementById('hint');
  const keys = document.getElementById('keys');
  const controls = document.getElementById('controls');
  const saveLink = document.getElementById('save-games');
  const clearLink = document.getElementById('clear-games');
  const gamesNotice = document.getElementById('games-notice');
  const width = 640, height = 480;

  // The largest whole factor of device pixels that fits, sharp at any device pixel ratio; a
  // smaller window shrinks the screen to fit. The full-screen button and the games' links go
  // beside or below the screen where there is room, the games' notice just under it, else each
  // under the stage (and in full screen, away).
  function fit() {
    const room = keys.hidden || document.fullscreenElement ? 0 : keys.offsetHeight;
    stage.style.height = (window.innerHeight - room) + 'px';
    const ratio = window.devicePixelRatio || 1;
    const across = stage.clientWidth, down = stage.clientHeight;
    const factor = Math.floor(Math.min(across / width, down / height) * ratio);
    const scale = factor >= 1 ? factor / ratio : Math.min(across / width, down / height);
    const shownWidth = Math.round(width * scale * ratio) / ratio;
    const shownHeight = Math.round(height * scale * ratio) / ratio;
    screen.style.width = shownWidth + 'px';
    screen.style.height = shownHeight + 'px';
    const left = corner(across - shownWidth, ratio), top = corner(down - shownHeight, ratio);
    screen.style.left = left + 'px';
    screen.style.top = top + 'px';
    const shownBox = {left: left, top: top, right: left + shownWidth, bottom: top + shownHeight};
    const kept = [shownBox];
    let after = keys.hidden ? stage : keys;
    if (place(controls, kept, after)) {
      kept.push(boxIn(controls));
    } else {
      after = controls;
    }
    if (!gamesNotice.hidden) {
      gamesNotice.style.top = shownBox.bottom + 'px';
      place(gamesNotice, kept, after);
    }
    watchRatio(ratio);
  }

  // Up to half the room, on a whole device pixel, so that every pixel is a sharp block; and on a
  // whole CSS pixel where the ratio has one on both grids, as some browsers place a canvas by CSS
  // pixels.
  function corner(room, ratio) {
    let grid = 1 / ratio;
    for (let pixels = 1; pixels <= 8; ++pixels) {
      if (Math.abs(pixels * ratio - Math.round(pixels * ratio)) < 1e-6) {
        grid = pixels;
        break;
      }
    }
    return Math.max(0, Math.floor(room / 2 / grid) * grid);
  }

  // An element's box in the stage's coordinates.
  function boxIn(element) {
    const box = element.getBoundingClientRect(), room = stage.getBoundingClientRect();
    return {left: box.left - room.left, top: box.top - room.top, right: box.right - room.left,
            bottom: box.bottom - room.top};
  }

  // `element` in the stage where its style puts it, if it stays inside and clear of every box
  // in `clear`; else after `after`, out of the stage (in full screen, away). True when in it.
  function place(element, clear, after) {
    element.classList.remove('away');
    if (element.parentNode !== stage) stage.append(element);
    const box = boxIn(element);
    const inside = box.left >= 0 && box.top >= 0 && box.right <= stage.clientWidth &&
        box.bottom <= stage.clientHeight && clear.every(function(other) {
          return box.left >= other.right || box.right <= other.left ||
              box.top >= other.bottom || box.bottom <= other.top;
        });
    if (inside) return true;
    if (document.fullscreenElement) {
      element.classList.add('away');
    } else {
      after.after(element);
    }
    return false;
  }

  // A change of the device pixel ratio (zoom, another monitor) fits the screen again.
  let ratioQuery = null;
  function watchRatio(ratio) {
    if (ratioQuery) ratioQuery.removeEventListener('change', fit);
    ratioQuery = window.matchMedia('(resolution: ' + ratio + 'dppx)');
    ratioQuery.addEventListener('change', fit);
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(function() {});
    }
  }

  // The keyboard goes to the program whenever the page has it; the hint shows when it has not.
  function takeFocus() {
    (notice.hidden ? screen : notice).focus({preventScroll: true});
  }
  function showFocus() {
    hint.hidden = document.hasFocus();
  }

  // An on-screen key is a key press like the keyboard's.
  function codeOf(key) {
    if (/^[a-z]$/.test(key)) return 'Key' + key.toUpperCase();
    if (/^[0-9]$/.test(key)) return 'Digit' + key;
    if (key === ' ') return 'Space';
    return key;
  }
  function press(key) {
    const event = {key: key, code: codeOf(key), bubbles: true, cancelable: true};
    document.dispatchEvent(new KeyboardEvent('keydown', event));
    document.dispatchEvent(new KeyboardEvent('keyup', event));
  }

  window.addEventListener('keydown', function(event) {
    if (event.altKey && event.key === 'Enter') {
      event.preventDefault();
      event.stopImmediatePropagation();
      toggleFullScreen();
    }
  }, true);
  document.getElementById('full-screen').addEventListener('click', function() {
    toggleFullScreen();
    takeFocus();
  });
  saveLink.addEventListener('click', function(event) {
    event.preventDefault();
    VarnGames.save();
    takeFocus();
  });
  clearLink.addEventListener('click', function(event) {
    event.preventDefault();
    if (window.confirm('Clear every game kept here? Only a saved games.pgn keeps them then.')) {
      VarnGames.clear();
    }
    takeFocus();
  });
  document.addEventListener('fullscreenchange', fit);
  window.addEventListener('resize', fit);
  window.addEventListener('focus', showFocus);
  window.addEventListener('blur', showFocus);
  stage.addEventListener('click', takeFocus);
  notice.addEventListener('click', function() { tapNotice(); });

  if (window.matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0) {
    keys.hidden = false;
    keys.addEventListener('click', function(event) {
      const button = event.target.closest('button');
      if (button) press(button.dataset.key);
    });
    // The keys keep the focus where it was.
    keys.addEventListener('mousedown', function(event) { event.preventDefault(); });
  }

  function startAudio() {
    if (VARN.audio) return;
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return;
    try {
      const context = new AudioContext();
      const gain = context.createGain();
      gain.gain.value = 0;
      gain.connect(context.destination);
      const oscillator = context.createOscillator();
      oscillator.type = 'square';
      oscillator.connect(gain);
      oscillator.start();
      VARN.audio = {context: context, gain: gain, oscillator: oscillator};
      rest(0);
    } catch (e) {
      VARN.audio = null;
    }
  }

  // Between tones the audio stops, which takes the browser's sound processing with it.
  let resting = null;
  function rest(fadeSeconds) {
    resting = setTimeout(function() { VARN.audio.context.suspend(); }, fadeSeconds * 1000 + 100);
  }

  // A tone of `hertz` (0: silence) reached over `fadeSeconds`.
  function setTone(hertz, level, fadeSeconds) {
    const audio = VARN.audio;
    if (!audio) return;
    clearTimeout(resting);
    if (hertz > 0) {
      audio.context.resume();
    } else {
      rest(fadeSeconds);
    }
    const now = audio.context.currentTime;
    const gain = audio.gain.gain;
    gain.cancelScheduledValues(now);
    gain.setValueAtTime(gain.value, now);
    if (hertz > 0) audio.oscillator.frequency.setValueAtTime(hertz, now);
    gain.linearRampToValueAtTime(hertz > 0 ? level : 0, now + fadeSeconds);
  }

  // Why the games are not kept, under the screen.
  function sayOfGames(text) {
    gamesNotice.textContent = text;
    gamesNotice.hidden = false;
    saveLink.hidden = clearLink.hidden = true;
    fit();
  }

  function say(text) {
    screen.hidden = true;
    notice.textContent = text;
    notice.hidden = false;
  }

  // The keys pass to the worker in a ring of Int32 (layout in browser_library.js); a key that
  // finds the ring full is lost.
  const slots = 64;
  let ring = null;
  function send(packed) {
    const written = Atomics.load(ring, 0);
    if (((written - Atomics.load(ring, 1)) | 0) >= slots) return;
    ring[2 + written % slots] = packed;
    Atomics.store(ring, 0, (written + 1) | 0);
    Atomics.notify(ring, 0);
  }

  // The key mapping (keys.wasm): the event's key and code go in as text, then it gives the key's
  // packed bytes and whether the browser must leave the key alone.
  let mapping = null;
  function writeKey(key, code) {
    const memory = new Uint8Array(mapping.memory.buffer);
    const encoder = new TextEncoder();
    [key, code].forEach(function(name, i) {
      const place = memory.subarray(mapping.VarnKeyText(i), mapping.VarnKeyText(i + 1) - 1);
      memory[place.byteOffset + encoder.encodeInto(name, place).written] = 0;
    });
  }
  function tapNotice() {
    if (!mapping) return;  // a notice of the page's own, before the program runs
    writeKey('Enter', 'Enter');
    send(mapping.VarnKeyBytes(0));
  }

  // What the worker posts.
  let image = null;
  function shown(message) {
    const data = message.data;
    if (data.present) {
      // Only the changed parts, which is all a repaint then costs.
      const [x, y, width, height] = data.present;
      const pixels = new ImageData(data.pixels, width, height);
      const dirty = data.dirty;
      for (let i = 0; i < dirty.length; i += 4) {
        image.putImageData(pixels, x, y, dirty[i], dirty[i + 1], dirty[i + 2], dirty[i + 3]);
      }
    } else if (data.open) {
      [screen.width, screen.height] = data.open;
      image = screen.getContext('2d', {alpha: false});
      notice.textContent = '';
      notice.hidden = true;
      screen.hidden = false;
      takeFocus();
    } else if (data.close) {
      screen.hidden = true;
    } else if (data.tone) {
      setTone.apply(null, data.tone);
    } else if (data.write !== undefined) {
      notice.textContent += data.write;
    } else if (data.notice) {
      notice.hidden = false;
      takeFocus();
    } else if (data.record !== undefined) {
      (data.finished ? VarnGames.keepFinished : VarnGames.keepCurrent)(data.record);
    }
  }

  function run(module, kept) {
    mapping = module.instance.exports;
    ring = new Int32Array(new SharedArrayBuffer(4 * (2 + slots)));
    if (mapping._initialize) mapping._initialize();
    window.addEventListener('keydown', startAudio, true);
    window.addEventListener('pointerdown', startAudio, true);
    document.addEventListener('keydown', function(event) {
      const modifiers = event.shiftKey | event.ctrlKey << 1 | event.altKey << 2 | event.metaKey << 3;
      writeKey(event.key, event.code);
      if (mapping.VarnKeyOwned(modifiers)) event.preventDefault();
      const packed = mapping.VarnKeyBytes(modifiers);
      if (packed) send(packed);
    }, true);
    const worker = new Worker('varn3.js');
    worker.onmessage = shown;
    worker.onerror = function() { say('VARN 3 stopped: the program failed in this browser.'); };
    worker.postMessage({keys: ring, record: kept});
  }

  // Shared memory needs the page isolated from other origins. Where the server does not say so,
  // the page's service worker (isolation.js) does, for its own files, once it serves the page;
  // it also keeps them for starts without a network.
  const script = new URL('isolation.js', window.location.href).href;
  const folder = new URL('./', window.location.href).href;
  const headers = ' The site can send the two headers that isolate the page with its files: ' +
      '"Cross-Origin-Opener-Policy: same-origin" and "Cross-Origin-Embedder-Policy: require-corp".';
  const isolating = 'varn3 isolating ' + folder;

  function ours(worker) {
    return worker !== null && worker.scriptURL === script;
  }

  function load() {
    loading = true;
    sessionStorage.removeItem(isolating);
    const mapped = fetch('keys.wasm').then(function(response) { return response.arrayBuffer(); })
        .then(function(bytes) { return WebAssembly.instantiate(bytes, {}); });
    Promise.all([mapped, VarnGames.open(sayOfGames)]).then(function(both) {
      if (both[1]) saveLink.hidden = clearLink.hidden = false;
      fit();
      run(both[0], both[1]);
    });
  }

  // The worker the page started under. The browser looks for a new release on its own as the
  // page is fetched, so a new worker may take over before the page asks: from the start until
  // the program is loaded, a change of worker loads the page again from the new one.
  const workers = navigator.serviceWorker;
  const servedBy = workers ? workers.controller : null;
  let loading = false;
  function again() {
    if (!loading) window.location.replace(window.location.href);
  }
  if (servedBy) workers.addEventListener('controllerchange', again);

  // The release the page was served from, unless a newer one is on the server: then the new
  // worker takes over and the page loads again from it, never a mix of the two.
  function latest(registration) {
    return registration.update().catch(function() {}).then(function() {
      if (workers.controller !== servedBy) return new Promise(again);
      const next = registration.installing || registration.waiting;
      if (!next) return;
      return new Promise(function(resolve) {
        next.addEventListener('statechange', function() {
          if (next.state === 'redundant') resolve();
        });
      });
    });
  }

  function activated(registration) {
    const worker = registration.installing || registration.waiting || registration.active;
    return new Promise(function(resolve, reject) {
      function check() {
        if (worker.state === 'activated') resolve();
        if (worker.state === 'redundant') reject(new Error('the service worker failed'));
      }
      worker.addEventListener('statechange', check);
      check();
    });
  }

  // A new document from the worker: a reload may come from the browser's cache without it. A
  // page the worker served that is still not isolated says so rather than loading again.
  function isolate() {
    if (sessionStorage.getItem(isolating)) {
      say('VARN 3 cannot run here: this browser does not isolate the page.' + headers);
      return;
    }
    sessionStorage.setItem(isolating, '1');
    window.location.replace(window.location.href);
  }

  function start() {
    if (!window.isSecureContext) {
      say('VARN 3 needs a secure address (https, or http on localhost or 127.0.0.1) to run.');
      return;
    }
    if (!workers) {
      if (window.crossOriginIsolated) {
        load();
      } else {
        say('VARN 3 cannot run here: this browser gives the page no service worker (a private ' +
            'window gives none).' + headers);
      }
      return;
    }
    workers.getRegistration(folder).then(function(existing) {
      const worker = existing && (existing.installing || existing.waiting || existing.active);
      if (existing && existing.scope === folder && worker && !ours(worker)) {
        if (window.crossOriginIsolated) return load();
        say('VARN 3 cannot run here: the site\'s own service worker (' + worker.scriptURL +
            ') serves this folder.' + headers);
        return;
      }
      return workers.register('isolation.js', {scope: './'}).then(function(registration) {
        if (ours(workers.controller)) return latest(registration).then(load);
        if (window.crossOriginIsolated) return load();
        return activated(registration).then(isolate);
      });
    }).catch(function(error) {
      say('VARN 3 cannot run here: the page could not be isolated (' + error.message + ').' +
          headers);
    });
  }

  fit();
  takeFocus();
  showFocus();
  start();
})();
