// Runs inside the game's script, before the game starts: keeps the data folder (the
// save file and the preferences) in the browser's IndexedDB, starts the sound at the
// first touch, and gives the page its automation hook.
(function () {
  // The game's data folder: the desktop's default under the browser runtime's home.
  var DATA = '/home/web_user/.local/share/quadrant';
  var syncing = false;
  var again = false;

  // Copies the data folder out to IndexedDB; a request during a copy runs once after it.
  function syncOut() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('quadrant: could not store the save in the browser: ' + err);
      if (Module.onSaved) Module.onSaved(err);
      if (again) {
        again = false;
        syncOut();
      }
    });
  }
  var scheduled = false;
  // One copy after the frame that wrote covers all of that frame's writes.
  function scheduleSync(path) {
    if (typeof path !== 'string' || path.indexOf(DATA) !== 0 || scheduled) return;
    scheduled = true;
    setTimeout(function () {
      scheduled = false;
      syncOut();
    }, 0);
  }

  // A written file is closed, then renamed over the old one (the save and the
  // preferences both are), and a damaged save is moved aside: each of these in the data
  // folder asks for a copy.
  function watchWrites() {
    var close = FS.close;
    FS.close = function (stream) {
      var path = stream && stream.path;
      var writing = stream && (stream.flags & 3) !== 0;
      var result = close.apply(this, arguments);
      if (writing) scheduleSync(path);
      return result;
    };
    var rename = FS.rename;
    FS.rename = function (from, to) {
      var result = rename.apply(this, arguments);
      scheduleSync(to);
      return result;
    };
    var unlink = FS.unlink;
    FS.unlink = function (path) {
      var result = unlink.apply(this, arguments);
      scheduleSync(path);
      return result;
    };
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdirTree(DATA);
    FS.mount(IDBFS, {}, DATA);
    // The stored files come in before the game reads its save.
    addRunDependency('quadrant-saves');
    FS.syncfs(true, function (err) {
      if (err) console.warn('quadrant: no saves from the browser: ' + err);
      watchWrites();
      removeRunDependency('quadrant-saves');
    });
  });

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') syncOut();
  });
  window.addEventListener('pagehide', syncOut);

  // Browsers start audio only after a gesture: every OpenAL context is resumed at the
  // first touch, click or key.
  function resumeSound() {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
      var c = AL.contexts[id];
      if (c && c.audioCtx && c.audioCtx.state === 'suspended') c.audioCtx.resume();
    }
  }
  ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeSound, { capture: true, passive: true });
  });

  // The automation hook: the game's state as the desktop's `dump` gives it.
  Module.dump = function () {
    var p = Module._quadrant_dump();
    return p ? JSON.parse(UTF8ToString(p)) : null;
  };
  Module.syncSaves = syncOut;
})();
