// The page's fonts. The game starts with a small face of its own texts (preloaded with the page). The
// full face (every GB2312 character, so that the names players type draw) is fetched once the farm has
// drawn its first frame, or earlier when a field first wants text (the real-name form comes before
// the farm); it is written into the game's file system and its file name handed to the game, which
// swaps it in between frames (engine/render/PageFont).
(function () {
  'use strict';
  var FULL_URL = 'fonts/gb2312.otf';
  var FULL_FILE = '/fonts/full.otf';
  var AFTER_SCENE = 'main';
  var started = false;
  var ready = '';

  function fetchFull() {
    started = true;
    var begun = performance.now();
    fetch(FULL_URL)
      .then(function (r) {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.arrayBuffer();
      })
      .then(function (buf) {
        var FS = self.Module && self.Module.FS;
        if (!FS) throw new Error('no file system');
        try {
          FS.mkdir('/fonts');
        } catch (e) {
          // it exists
        }
        FS.writeFile(FULL_FILE, new Uint8Array(buf));
        ready = FULL_FILE;
        console.log('full font fetched: ' + buf.byteLength + ' bytes in ' +
                    Math.round(performance.now() - begun) + ' ms');
      })
      .catch(function (e) {
        // The small face stays: the game's own texts still draw.
        console.warn('full font not fetched: ' + e.message);
      });
  }

  self.farmFont = {
    firstFrame: function (scene) {
      if (!started && scene === AFTER_SCENE) fetchFull();
    },
    // A field wants text (web/ime.js): what is typed must draw.
    typing: function () {
      if (!started) fetchFull();
    },
    take: function () {
      var file = ready;
      ready = '';
      return file;
    },
  };
})();
