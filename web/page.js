// The page around the game: sizes the canvas, shows the loading bar, says so when the
// browser cannot run the game, then loads it (quadrant.js, .wasm and .data).
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('fill');
  var status = document.getElementById('status');
  var problem = document.getElementById('problem');

  function showProblem(text) {
    loading.classList.add('done');
    problem.textContent = text;
    problem.hidden = false;
  }

  // A phone's screen is the game's; a screen wider than a tall phone gets a portrait
  // column as high as the screen, with black bars beside it.
  var PORTRAIT = 9 / 16;
  var WIDEST = 3 / 4;
  function layout() {
    var w = window.innerWidth;
    var h = window.innerHeight;
    if (w / h > WIDEST) w = Math.round(h * PORTRAIT);
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    return { width: w, height: h };
  }
  // Before the game's own resize handler (added later) reads the new size.
  window.addEventListener('resize', layout);
  var size = layout();

  function progress(share, text) {
    var percent = Math.max(0, Math.min(100, Math.round(share * 100)));
    fill.style.width = percent + '%';
    loading.setAttribute('aria-valuenow', String(percent));
    if (text) status.textContent = text;
  }

  var probe = document.createElement('canvas');
  if (!probe.getContext('webgl2')) {
    showProblem('Quadrant needs WebGL 2, which this browser does not offer (or has switched ' +
      'off). Try a current Chrome, Firefox, Safari or Edge, with hardware acceleration on.');
    return;
  }
  if (typeof WebAssembly !== 'object') {
    showProblem('Quadrant needs WebAssembly, which this browser does not offer.');
    return;
  }

  var pending = 0;
  window.Module = {
    canvas: canvas,
    // The game's window in CSS pixels; the canvas itself has the device's pixels.
    arguments: ['--width', String(Math.max(160, size.width)), '--height', String(Math.max(160, size.height))],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    // Emscripten reports the data download as "... (loaded/total)".
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) progress(0.1 + 0.8 * (Number(m[1]) / Number(m[2])), 'Loading…');
    },
    monitorRunDependencies: function (left) {
      pending = Math.max(pending, left);
      if (left > 0) progress(0.9 + 0.1 * (1 - left / pending));
    },
    onRuntimeInitialized: function () {
      progress(1, 'Starting…');
      // The loading screen goes once the game has drawn its first frame; the time since
      // the page was asked for is kept for the browser test.
      requestAnimationFrame(function () {
        requestAnimationFrame(function () {
          loading.classList.add('done');
          window.quadrantFirstFrameMs = performance.now();
        });
      });
    },
    onAbort: function (what) {
      showProblem('Quadrant stopped: ' + what);
    }
  };
  window.quadrant = {
    dump: function () { return window.Module.dump ? window.Module.dump() : null; },
    syncSaves: function () { if (window.Module.syncSaves) window.Module.syncSaves(); }
  };
  // iOS Safari zooms on a pinch even with user-scalable=no.
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });

  progress(0.05);
  var script = document.createElement('script');
  script.src = 'quadrant.js';
  script.async = true;
  script.onerror = function () { showProblem('Quadrant could not be loaded. Check the connection and reload.'); };
  document.body.appendChild(script);
})();
