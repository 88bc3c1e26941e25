// The level files come as one gzip-compressed pack (levels.pack.gz, made by web/pack-levels.py)
// instead of 1000 files in the page's data: a twentieth of the size on any server. It is
// unpacked into /assets/NewLevel before the game starts. A browser without DecompressionStream
// fetches the plain pack instead.
(function () {
  var DIR = '/assets/NewLevel';

  // The pack: a first line holding a JSON list of [name, byte length], then the files' bytes.
  function unpack(bytes) {
    var eol = bytes.indexOf(10);
    var index = JSON.parse(new TextDecoder().decode(bytes.subarray(0, eol)));
    FS.mkdirTree(DIR);
    var at = eol + 1;
    index.forEach(function (entry) {
      FS.writeFile(DIR + '/' + entry[0], bytes.subarray(at, at + entry[1]));
      at += entry[1];
    });
    if (at !== bytes.length) throw new Error('the level pack is cut short or too long');
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency('tiletrio-levels');
    var gzip = typeof DecompressionStream === 'function';
    var name = gzip ? 'levels.pack.gz' : 'levels.pack';
    fetch(Module.locateFile ? Module.locateFile(name, '') : name).then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status + ' for ' + name);
      if (!gzip) return response.arrayBuffer();
      return new Response(response.body.pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
    }).then(function (buffer) {
      unpack(new Uint8Array(buffer));
      removeRunDependency('tiletrio-levels');
    }).catch(function (e) {
      Module.tiletrio.failed('the levels could not be loaded (' + (e && e.message || e) + ')');
    });
  });
})();
