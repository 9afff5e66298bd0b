// The worker's side of the browser backend. The program runs in a Web Worker without a break;
// the page (page.js) shows the screen, plays the tones and shows the notice it posts here, and
// passes the keys through a shared ring of Int32: [0] the events written, [1] the events read,
// then the events' packed bytes. The page keeps the games' texts posted here (web/games.js).
mergeInto(LibraryManager.library, {
  $VARN: {
    read: 0,
    nap: null,  // a word nobody changes, for waits that no key ends
    ring: function() { return VarnShared.keys; },
  },

  varn_open_screen: function(width, height) {
    postMessage({open: [width, height]});
  },

  varn_close_screen: function() { postMessage({close: true}); },

  // Posts the rectangle of the RGBA screen `pixels`, `stride` pixels a row, and the `count`
  // rectangles of it to paint, four int32 each at `dirty`.
  varn_present: function(pixels, stride, x, y, width, height, dirty, count) {
    const rectangle = new Uint8ClampedArray(width * height * 4);
    for (let row = 0; row < height; ++row) {
      const start = pixels + ((y + row) * stride + x) * 4;
      rectangle.set(HEAPU8.subarray(start, start + width * 4), row * width * 4);
    }
    postMessage({
      present: [x, y, width, height],
      pixels: rectangle,
      dirty: Array.from(HEAP32.subarray(dirty >> 2, (dirty >> 2) + count * 4)),
    }, [rectangle.buffer]);
  },

  // The next key's packed bytes, 0 when none is waiting.
  varn_next_key__deps: ['$VARN'],
  varn_next_key: function() {
    const ring = VARN.ring();
    if (Atomics.load(ring, 0) === VARN.read) return 0;
    const packed = ring[2 + VARN.read % (ring.length - 2)];
    VARN.read = (VARN.read + 1) | 0;
    Atomics.store(ring, 1, VARN.read);
    return packed;
  },

  // Blocks the worker for `milliseconds` (-1: no limit); a key ends it early if `wakeOnKey`.
  varn_wait__deps: ['$VARN'],
  varn_wait: function(milliseconds, wakeOnKey) {
    const timeout = milliseconds < 0 ? Infinity : milliseconds;
    if (wakeOnKey) {
      Atomics.wait(VARN.ring(), 0, VARN.read, timeout);
      return;
    }
    if (!VARN.nap) VARN.nap = new Int32Array(new SharedArrayBuffer(4));
    Atomics.wait(VARN.nap, 0, 0, timeout);
  },

  varn_tone: function(hertz, level, fadeSeconds) {
    postMessage({tone: [hertz, level, fadeSeconds]});
  },

  varn_write: function(text, length) { postMessage({write: UTF8ToString(text, length)}); },

  varn_show_notice: function() { postMessage({notice: true}); },

  // Whether the page's storage keeps games, as the page said before the program started.
  varn_record_open: function() { return VarnShared.record; },

  varn_record: function(text, length, finished) {
    postMessage({record: UTF8ToString(text, length), finished: !!finished});
  },
});
