// The page around the program: fitting the screen to the window, full screen, the keyboard
// focus, the on-screen keys and the exit notice. The program itself is in varn3.js.
'use strict';

var Module = {};

(function() {
  const stage = document.getElementById('stage');
  const screen = document.getElementById('screen');
  const notice = document.getElementById('notice');
  const hint = document.getElementById('hint');
  const keys = document.getElementById('keys');
  const fullScreenButton = document.getElementById('full-screen');
  const width = 640, height = 480;

  // The largest whole scale that fits, sharp; a smaller window shrinks the screen to fit.
  function fit() {
    const room = keys.hidden || document.fullscreenElement ? 0 : keys.offsetHeight;
    stage.style.height = (window.innerHeight - room) + 'px';
    const across = stage.clientWidth / width, down = stage.clientHeight / height;
    const scale = Math.floor(Math.min(across, down));
    const factor = scale >= 1 ? scale : Math.min(across, down);
    screen.style.width = Math.floor(width * factor) + 'px';
    screen.style.height = Math.floor(height * factor) + 'px';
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
  fullScreenButton.addEventListener('click', function() {
    toggleFullScreen();
    takeFocus();
  });
  document.addEventListener('fullscreenchange', fit);
  window.addEventListener('resize', fit);
  window.addEventListener('focus', showFocus);
  window.addEventListener('blur', showFocus);
  stage.addEventListener('click', takeFocus);
  notice.addEventListener('click', function() { Module._VarnTapNotice(); });
  document.addEventListener('varn-notice', takeFocus);
  document.addEventListener('varn-screen', takeFocus);

  if (window.matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0) {
    keys.hidden = false;
    keys.addEventListener('click', function(event) {
      const button = event.target.closest('button');
      if (button) press(button.dataset.key);
    });
    // The keys keep the focus where it was.
    keys.addEventListener('mousedown', function(event) { event.preventDefault(); });
  }

  fit();
  takeFocus();
  showFocus();
})();
