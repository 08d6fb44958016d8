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

  var NO_WEBGL2 = 'Quadrant needs WebGL 2, which this browser does not offer (or has switched ' +
    'off). Try a current Chrome, Firefox, Safari or Edge, with hardware acceleration on.';
  if (typeof WebAssembly !== 'object') {
    showProblem('Quadrant needs WebAssembly, which this browser does not offer.');
    return;
  }
  if (typeof WebGL2RenderingContext === 'undefined') {
    showProblem(NO_WEBGL2);
    return;
  }
  // Whether a WebGL 2 context can really be had is asked beside the download, in a
  // worker where the browser allows it: a first context can take a good part of a
  // second to set up, and the page must not stand still meanwhile. Where workers cannot
  // draw, the game's own context tells (see printErr).
  var gameFailed = false;
  if (typeof OffscreenCanvas !== 'undefined' && typeof Worker !== 'undefined') {
    var probe = 'var c = new OffscreenCanvas(1, 1); var ok = false;' +
      'try { ok = !!c.getContext("webgl2"); } catch (e) {} postMessage(ok);';
    var worker = new Worker(URL.createObjectURL(new Blob([probe], { type: 'text/javascript' })));
    worker.onmessage = function (e) {
      worker.terminate();
      if (!e.data) showProblem(NO_WEBGL2);
    };
  }

  var pending = 0;
  window.Module = {
    canvas: canvas,
    // The game's window in CSS pixels; the canvas itself has the device's pixels.
    arguments: ['--width', String(Math.max(160, size.width)), '--height', String(Math.max(160, size.height))],
    print: function (text) { console.log(text); },
    printErr: function (text) {
      console.warn(text);
      // The game runs on without a window when it gets no context; the page says why.
      if (!gameFailed && /^quadrant: no window/.test(text)) {
        gameFailed = true;
        showProblem(NO_WEBGL2);
      }
    },
    // Emscripten reports the data download as "... (loaded/total)".
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) progress(0.1 + 0.8 * (Number(m[1]) / Number(m[2])), 'Loading…');
    },
    monitorRunDependencies: function (left) {
      pending = Math.max(pending, left);
      if (left > 0) progress(0.1 + 0.8 * (1 - left / pending));
    },
    onRuntimeInitialized: function () {
      // The game starts over its first few frames; the loading screen goes once it has
      // drawn one. The time since the page was asked for is kept for the browser test.
      var watch = function () {
        var M = window.Module;
        progress(0.9 + 0.1 * M._quadrant_startup(), 'Starting…');
        if (M._quadrant_frames() > 0) {
          loading.classList.add('done');
          window.quadrantFirstFrameMs = performance.now();
          return;
        }
        requestAnimationFrame(watch);
      };
      requestAnimationFrame(watch);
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
