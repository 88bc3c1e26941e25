// The data directory's files kept in the page's IndexedDB. The folder itself lives in memory: it
// is filled from IndexedDB before the game starts, and the files that changed are written back
// at once after every committed preferences write, and again when the page is hidden or left
// (the analytics lines appended meanwhile). Each copy is one transaction holding only the
// changed files. The records are the toolchain's own IDBFS records (database named after the
// folder, store FILE_DATA, key = path, {timestamp, mode, contents}), so progress saved by
// earlier builds is read.
// Without IndexedDB (switched off, a private window that refuses it) the game plays from
// memory and the player is told that progress will not be kept.
(function () {
  var DIR = '/data', STORE = 'FILE_DATA', VERSION = 21;
  var db = null;     // null: no IndexedDB; the progress lasts as long as the page
  var copied = {};   // path -> mtime (ms) of the copy IndexedDB holds
  var failing = false;  // a copy failed and none has worked since: told once
  var running = 0;   // copies started and not finished

  Module.storage = {
    // Files whose latest content has not reached IndexedDB yet, or copies still running.
    pending: function () { return running > 0 || (db !== null && changes().length > 0); },
    persistent: function () { return db !== null; },
  };
  // The game calls this after every committed preferences write.
  Module.syncStorage = copy;

  function openDatabase(done) {
    var idb = null;
    try { idb = window.indexedDB; } catch (e) {}
    if (!idb) return done(null, 'this browser has no IndexedDB');
    var settled = false;
    function once(result, why) { if (!settled) { settled = true; done(result, why); } }
    // Some browsers never answer in a private window: the game starts without storage then.
    setTimeout(function () { once(null, 'IndexedDB did not answer'); }, 8000);
    var req;
    try { req = idb.open(DIR, VERSION); } catch (e) { return once(null, String(e)); }
    req.onupgradeneeded = function () {
      var store = req.result.objectStoreNames.contains(STORE)
        ? req.transaction.objectStore(STORE) : req.result.createObjectStore(STORE);
      if (!store.indexNames.contains('timestamp')) {
        store.createIndex('timestamp', 'timestamp', { unique: false });
      }
    };
    req.onsuccess = function () { once(req.result); };
    req.onerror = function (e) { e.preventDefault(); once(null, String(req.error)); };
  }

  // Every saved file into the folder; calls done(error) when all are there.
  function restore(done) {
    var tx;
    try { tx = db.transaction([STORE], 'readonly'); } catch (e) { return done(e); }
    var cursor = tx.objectStore(STORE).openCursor();
    cursor.onsuccess = function () {
      var c = cursor.result;
      if (!c) return;
      var path = String(c.key), entry = c.value;
      if (path.indexOf(DIR + '/') === 0 && entry && entry.contents && FS.isFile(entry.mode)) {
        FS.writeFile(path, entry.contents, { canOwn: true });
        FS.utime(path, entry.timestamp.getTime(), entry.timestamp.getTime());
        copied[path] = entry.timestamp.getTime();
      }
      c.continue();
    };
    tx.oncomplete = function () { done(null); };
    tx.onabort = function () { done(tx.error || 'the read was stopped'); };
  }

  // The files that differ from their copies ({path, mtime, mode}; mtime -1: the file is gone).
  // The journal exists only inside a transaction and is never copied.
  function changes() {
    var out = [], seen = {};
    FS.readdir(DIR).forEach(function (name) {
      if (name === '.' || name === '..' || /-(journal|wal|shm)$/.test(name)) return;
      var path = DIR + '/' + name, stat = FS.stat(path);
      if (!FS.isFile(stat.mode)) return;
      seen[path] = true;
      if (copied[path] !== stat.mtime.getTime()) {
        out.push({ path: path, mtime: stat.mtime.getTime(), mode: stat.mode });
      }
    });
    Object.keys(copied).forEach(function (path) {
      if (!seen[path]) out.push({ path: path, mtime: -1 });
    });
    return out;
  }

  function failed(why) {
    console.error('TileTrio: cannot save the progress: ' + why);
    if (failing) return;  // told once; again only after a copy has worked
    failing = true;
    Module.tiletrio.notice('Progress cannot be saved');
  }

  // Starts one transaction with every changed file. Transactions on the store run in the order
  // they were started, so a later copy never loses to an earlier one still running. A copy that
  // fails leaves its files marked as changed: the next copy takes them along.
  function copy() {
    if (!db) return;
    var files = changes(), now = Date.now();
    if (!files.length) return;
    var tx;
    try {
      tx = db.transaction([STORE], 'readwrite', { durability: 'strict' });
      var store = tx.objectStore(STORE);
      files.forEach(function (f) {
        if (f.mtime < 0) store.delete(f.path);
        else store.put({ timestamp: new Date(f.mtime), mode: f.mode, contents: FS.readFile(f.path) }, f.path);
      });
    } catch (e) {
      if (tx) { try { tx.abort(); } catch (ignored) {} }
      failed(e && e.name ? e.name + ': ' + e.message : String(e));
      return;
    }
    ++running;
    tx.oncomplete = function () {
      --running;
      // A file written in the very millisecond of the copy may have changed again unseen (its
      // time would not): it stays marked as changed and goes once more.
      var again = false;
      files.forEach(function (f) {
        if (f.mtime < 0) delete copied[f.path];
        else if (f.mtime < now) copied[f.path] = f.mtime;
        else again = true;
      });
      if (again) setTimeout(copy, 2);
      if (failing) console.log('TileTrio: the progress is saved again');
      failing = false;
    };
    tx.onabort = function () {
      --running;
      failed(tx.error ? tx.error.name + ': ' + tx.error.message : 'the copy was stopped');
    };
    // Committed now rather than when this task ends: the page may be about to go.
    if (tx.commit) tx.commit();
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(DIR);
    addRunDependency('tiletrio-storage');
    openDatabase(function (opened, why) {
      if (!opened) {
        console.warn('TileTrio: progress is kept in memory only: ' + why);
        Module.tiletrio.notice('Progress will not be kept:\nthis browser does not let\nthe page store it');
        removeRunDependency('tiletrio-storage');
        return;
      }
      db = opened;
      restore(function (err) {
        if (err) console.error('TileTrio: cannot read the saved progress: ' + err);
        removeRunDependency('tiletrio-storage');
      });
    });
  });

  // What is still only in memory goes when the page is hidden (a phone's home button, a tab
  // switch) or left; the last moment a page can be sure to run.
  addEventListener('pagehide', copy);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') copy();
  });
})();
