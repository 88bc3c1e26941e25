// The page's side of the game, run before the game's own start: the saved progress on IndexedDB,
// the options the address may carry, and the hooks the page and its test read.
(function () {
  var DATA_DIR = '/data';

  // The data directory lives in memory and is filled from IndexedDB before main() starts.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(DATA_DIR);
    FS.mount(IDBFS, {}, DATA_DIR);
    addRunDependency('tiletrio-storage');
    FS.syncfs(true, function (err) {
      if (err) console.error('TileTrio: cannot read the saved progress: ' + err);
      removeRunDependency('tiletrio-storage');
    });
  });

  // Copies the data directory back to IndexedDB; one copy at a time, one more after it when
  // writes came in meanwhile. The game calls it after every committed preferences write.
  var copying = false, again = false;
  Module.syncStorage = function () {
    if (copying) { again = true; return; }
    copying = true;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err) console.error('TileTrio: cannot save the progress: ' + err);
      if (again) { again = false; Module.syncStorage(); }
    });
  };
  // Lines appended since the last commit (the analytics file) go along when the page is left.
  addEventListener('pagehide', function () { Module.syncStorage(); });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.syncStorage();
  });

  // ?level=20&seed=3 starts like `tiletrio --level 20 --seed 3`; only these options are taken.
  var args = ['--data-dir', DATA_DIR];
  var query = new URLSearchParams(location.search);
  ['level', 'seed', 'scene'].forEach(function (name) {
    if (query.has(name)) args.push('--' + name, query.get(name));
  });
  if (query.has('log')) args.push('--log');
  Module.arguments = args;

  Module.tiletrio = {
    // The same JSON snapshot as the driver's `state`.
    state: function () { return JSON.parse(UTF8ToString(Module._tiletrio_state())); },
    // Canvas pixels of an active object (a path suffix) or of a board tile (its name).
    point: function (name, isTile) {
      return JSON.parse(ccall('tiletrio_point', 'string', ['string', 'number'], [name, isTile ? 1 : 0]));
    },
    // True while a copy to IndexedDB is running or asked for.
    saving: function () { return copying || again; },
    // Mean ms the game's frame step took since the previous call.
    frameMs: function () { return Module._tiletrio_frame_ms(); },
  };
})();
