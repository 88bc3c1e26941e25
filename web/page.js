// The page's side of the game, run before the game's own start: the options the address may
// carry, sound from the first gesture, the back button, toasts and start-up failures, and the
// hooks the page and its test read. The saved progress is web/storage.js, the levels
// web/levels.js.
(function () {
  var started = false, waiting = [];  // toasts asked for before the game could show them

  Module.tiletrio = {
    // The same JSON snapshot as the driver's `state`.
    state: function () { return JSON.parse(UTF8ToString(Module._tiletrio_state())); },
    // Canvas pixels of an active object (a path suffix) or of a board tile (its name).
    point: function (name, isTile) {
      return JSON.parse(ccall('tiletrio_point', 'string', ['string', 'number'], [name, isTile ? 1 : 0]));
    },
    // True while a copy to IndexedDB is running or a change waits for one.
    saving: function () { return Module.storage.pending(); },
    // Mean ms the game's frame step took since the previous call.
    frameMs: function () { return Module._tiletrio_frame_ms(); },
    // A toast in the game, now or as soon as the game runs.
    notice: function (text) {
      if (started) ccall('tiletrio_notice', null, ['string'], [text]);
      else waiting.push(text);
    },
    // The game runs its frames (called by the game).
    started: function () {
      started = true;
      waiting.splice(0).forEach(Module.tiletrio.notice);
    },
    // The game cannot start or stopped: the page says why (see the shell).
    failed: function (what) {
      // The game names its options as on the command line; here they came from the address.
      Module.showFailure(String(what).replace(/^--([a-z-]+)/, 'The address option "$1"'));
    },
  };

  // ?level=20&seed=3 starts like `tiletrio --level 20 --seed 3`: the game refuses a bad value
  // with a message naming the option. Other options are ignored, with a note in the console.
  var args = ['--data-dir', '/data'];
  new URLSearchParams(location.search).forEach(function (value, name) {
    if (name === 'level' || name === 'seed' || name === 'scene') args.push('--' + name, value);
    else if (name === 'log') args.push('--log');
    else console.warn('TileTrio: the address option "' + name + '" is not known and is ignored');
  });
  Module.arguments = args;

  // Sound. Browsers start an AudioContext only from a gesture that activates the page (a touch
  // that ends, a click, a key; not the start of a touch), and a first try can come too early:
  // every such gesture tries again until the context runs. While the page is hidden the sound
  // and music pause.
  function audio() { return Module.SDL2 && Module.SDL2.audioContext; }
  function resumeAudio() {
    var ctx = audio();
    if (ctx && ctx.state === 'suspended' && document.visibilityState !== 'hidden') {
      ctx.resume().catch(function () {});
    }
  }
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (name) {
    addEventListener(name, resumeAudio, { capture: true, passive: true });
  });
  document.addEventListener('visibilitychange', function () {
    var ctx = audio();
    if (document.visibilityState === 'hidden') { if (ctx && ctx.state === 'running') ctx.suspend(); }
    else resumeAudio();
  });

  // A page added to the home screen goes full screen on its first tap (a browser allows it only
  // from a gesture).
  var standalone = (window.matchMedia && matchMedia('(display-mode: standalone)').matches) ||
    navigator.standalone === true;
  function goFullScreen() {
    removeEventListener('pointerup', goFullScreen, true);
    var el = document.documentElement;
    if (!document.fullscreenElement && el.requestFullscreen) {
      el.requestFullscreen({ navigationUI: 'hide' }).catch(function () {});
    }
  }
  if (standalone) addEventListener('pointerup', goFullScreen, true);

  // The back button of a phone (and the browser's): one history entry of our own is kept on top;
  // going back from it is the game's back press (the top popup closes, play pauses), as Escape on
  // the desktop, and the entry is put back. A browser counts an entry only when the page has had
  // a gesture, so it is added on the first one.
  function addBackEntry() {
    removeEventListener('pointerup', addBackEntry, true);
    removeEventListener('keydown', addBackEntry, true);
    if (!history.state || !history.state.tiletrioBack) history.pushState({ tiletrioBack: true }, '');
  }
  addEventListener('pointerup', addBackEntry, true);
  addEventListener('keydown', addBackEntry, true);
  addEventListener('popstate', function () {
    if (history.state && history.state.tiletrioBack) return;  // forward onto our entry again
    if (started) Module._tiletrio_back();
    history.pushState({ tiletrioBack: true }, '');
  });

  // Asked once there is progress worth keeping: the browser may then keep the page's storage
  // when it runs short of space.
  Module.keepStorage = function () {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persisted().then(function (kept) {
      return kept || navigator.storage.persist();
    }).catch(function () {});
  };
})();
