// The page's side of the browser backend: the canvas, the waits that give the browser its turn,
// the tones and the notice block.
mergeInto(LibraryManager.library, {
  $VARN: {
    screen: null,  // {context, image}
    wake: null,    // ends the current wait early
    channel: null,
    audio: null,   // {context, gain, oscillator}
    pendingTone: 0,
    notice: '',

    // Browsers start sound only from a key or a click.
    startAudio: function() {
      if (VARN.audio) {
        if (VARN.audio.context.state === 'suspended') VARN.audio.context.resume();
        return;
      }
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
      } catch (e) {
        VARN.audio = null;
      }
    },

    setTone: function(hertz, level, fadeSeconds) {
      const audio = VARN.audio;
      if (!audio) return;
      const now = audio.context.currentTime;
      const gain = audio.gain.gain;
      gain.cancelScheduledValues(now);
      gain.setValueAtTime(gain.value, now);
      if (hertz > 0) audio.oscillator.frequency.setValueAtTime(hertz, now);
      gain.linearRampToValueAtTime(hertz > 0 ? level : 0, now + fadeSeconds);
    },
  },

  varn_open_screen__deps: ['$VARN'],
  varn_open_screen: function(pixels, width, height) {
    const canvas = document.getElementById('screen');
    const context = canvas && canvas.getContext ? canvas.getContext('2d', {alpha: false}) : null;
    if (!context) return false;
    canvas.width = width;
    canvas.height = height;
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    VARN.screen = {context: context, image: new ImageData(bytes, width, height)};
    if (!VARN.listening) {
      VARN.listening = true;
      window.addEventListener('keydown', VARN.startAudio, true);
      window.addEventListener('pointerdown', VARN.startAudio, true);
    }
    VARN.notice = '';
    const notice = document.getElementById('notice');
    if (notice) {
      notice.textContent = '';
      notice.hidden = true;
    }
    canvas.hidden = false;
    document.dispatchEvent(new Event('varn-screen'));
    return true;
  },

  varn_close_screen__deps: ['$VARN'],
  varn_close_screen: function() {
    const canvas = document.getElementById('screen');
    if (canvas) canvas.hidden = true;
    VARN.screen = null;
  },

  varn_present__deps: ['$VARN'],
  varn_present: function(x, y, width, height) {
    if (VARN.screen) VARN.screen.context.putImageData(VARN.screen.image, 0, 0, x, y, width, height);
  },

  varn_wait__deps: ['$VARN'],
  varn_wait: function(milliseconds, wakeOnKey) {
    return Asyncify.handleSleep(function(wakeUp) {
      let timer = null;
      let finished = false;
      const done = function() {
        if (finished) return;
        finished = true;
        if (timer !== null) clearTimeout(timer);
        if (VARN.wake === done) VARN.wake = null;
        wakeUp();
      };
      if (wakeOnKey) VARN.wake = done;
      if (milliseconds >= 0) timer = setTimeout(done, milliseconds);
    });
  },

  // A message comes back without the delay browsers add to nested timers.
  varn_yield__deps: ['$VARN'],
  varn_yield: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      if (!VARN.channel) VARN.channel = new MessageChannel();
      VARN.channel.port1.onmessage = function() { wakeUp(); };
      VARN.channel.port2.postMessage(0);
    });
  },

  // Called from a key handler inside the program: the wait ends once the handler has returned.
  varn_wake__deps: ['$VARN'],
  varn_wake: function() {
    const wake = VARN.wake;
    if (wake) Promise.resolve().then(wake);
  },

  varn_tone__deps: ['$VARN'],
  varn_tone: function(hertz, level, fadeSeconds) { VARN.setTone(hertz, level, fadeSeconds); },

  varn_tone_off__deps: ['$VARN'],
  varn_tone_off: function(fadeSeconds) { VARN.setTone(0, 0, fadeSeconds); },

  varn_write__deps: ['$VARN'],
  varn_write: function(text, length) {
    VARN.notice += UTF8ToString(text, length);
  },

  varn_show_notice__deps: ['$VARN'],
  varn_show_notice: function() {
    const notice = document.getElementById('notice');
    if (!notice) return;
    notice.textContent = VARN.notice;
    notice.hidden = false;
    document.dispatchEvent(new Event('varn-notice'));
  },
});
