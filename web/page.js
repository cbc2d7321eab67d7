// The page around the game: the store on IndexedDB (loaded before main, copied back after commits and
// when the page goes away), the services on this page's own origin, the messages the game sends the
// page (events for tests, the end of the game), audio unlocked by the first tap.
'use strict';
(function () {
  const DATA = '/data';
  const SYNC_DELAY_MS = 250;  // commits that come close together are copied in one go
  const message = document.getElementById('message');
  const params = new URLSearchParams(location.search);
  const farm = (window.farmPage = { events: [], syncs: 0, lastSyncMs: 0, firstFarmMs: null });

  function show(text) {
    message.textContent = text;
    message.classList.add('shown');
  }

  // --- the store: IDBFS on /data ---
  let syncTimer = null, syncing = false, again = false, waiters = [];
  function syncNow(done) {
    if (done) waiters.push(done);
    if (syncTimer) { clearTimeout(syncTimer); syncTimer = null; }
    if (syncing) { again = true; return; }
    syncing = true;
    const t0 = performance.now();
    FS.syncfs(false, function (err) {
      syncing = false;
      farm.syncs++;
      farm.lastSyncMs = performance.now() - t0;
      if (err) console.error('farm: the store could not be copied to IndexedDB: ' + err);
      const w = waiters;
      waiters = [];
      if (again) { again = false; syncNow(); }
      w.forEach(function (f) { f(err || null); });
    });
  }
  farm.sync = function () { return new Promise(function (resolve) { syncNow(resolve); }); };
  function syncSoon() {
    if (!syncTimer && !syncing) syncTimer = setTimeout(function () { syncTimer = null; syncNow(); }, SYNC_DELAY_MS);
    else if (syncing) again = true;
  }
  // The store's file is read back out (tests check it with farm-cli).
  farm.readStore = function () {
    const out = {};
    FS.readdir(DATA).forEach(function (name) {
      const path = DATA + '/' + name;
      if (FS.isFile(FS.stat(path).mode)) {
        const bytes = FS.readFile(path);
        let text = '';
        for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
        out[name] = btoa(text);
      }
    });
    return out;
  };

  window.addEventListener('pagehide', function () { syncNow(); });
  document.addEventListener('visibilitychange', function () { if (document.visibilityState === 'hidden') syncNow(); });
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function (granted) { farm.persisted = granted; }, function () {});
  }

  // --- audio: a phone keeps the audio context suspended until the player touches the page ---
  function unlockAudio() {
    const sdl = window.Module && Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
    document.addEventListener(type, unlockAudio, { capture: true, passive: true });
  });

  // --- the service worker (the other page files keep it; over http(s) only) ---
  // Registered once the farm is open: a new worker fetches the build's files for its cache, which must
  // not compete with the page's own first download.
  let workerAsked = false;
  function registerWorker() {
    if (workerAsked || !('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol) || params.has('nosw')) return;
    workerAsked = true;
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch(function () {});
  }

  function printLine(line) {
    console.log(line);
    if (farm.firstStartMs === undefined && line.indexOf('first frame of scene start') >= 0) {
      farm.firstStartMs = performance.now();
      console.log('farm event: start ' + Math.round(farm.firstStartMs) + ' ms');
    }
    if (farm.firstFarmMs === null && line.indexOf('first frame of scene main') >= 0) {
      farm.firstFarmMs = performance.now();
      console.log('farm event: farm ' + Math.round(farm.firstFarmMs) + ' ms');
      registerWorker();
    }
  }

  const base = location.origin + location.pathname.replace(/[^/]*$/, '');
  window.Module = Object.assign(window.Module || {}, {
    canvas: document.getElementById('canvas'),
    arguments: ['--data-dir', DATA],
    print: printLine,
    printErr: printLine,
    preRun: [function () {
      // The services answer on this page's origin (scripts/farm web serves both).
      ENV.FARM_DEPLOY_GAMESERVERURL = base + 'game/';
      ENV.FARM_DEPLOY_REALNAMEURL = base;
      ENV.FARM_DEPLOY_VERSIONURL = base + 'version.json';
      ENV.FARM_DEPLOY_IPLOOKUPURL = base + 'ip';
      if (params.get('renderer')) ENV.FARM_RENDERER = params.get('renderer');
      // ?deploy.KEY=VALUE sets one deployment setting for this visit (tests shorten time-outs so).
      params.forEach(function (value, key) {
        if (key.indexOf('deploy.') === 0) ENV['FARM_DEPLOY_' + key.slice(7).toUpperCase()] = value;
      });
      FS.mkdir(DATA);
      FS.mount(IDBFS, {}, DATA);
      addRunDependency('farm-store');
      const t0 = performance.now();
      FS.syncfs(true, function (err) {
        if (err) console.error('farm: the store could not be read from IndexedDB: ' + err);
        farm.loadMs = performance.now() - t0;
        removeRunDependency('farm-store');
      });
    }],
    onRuntimeInitialized: function () {
      farm.runtimeMs = performance.now();
      console.log('farm event: runtime ' + Math.round(farm.runtimeMs) + ' ms');
    },
    farmStoreWrote: syncSoon,
    farmEvent: function (kind, name) {
      farm.events.push({ kind: kind, name: name, ms: performance.now() });
      console.log('farm event: ' + kind + ' ' + name);
    },
    // The game ended itself (a refused risk check, a failed real-name gate): the page stays, so say so.
    farmEnded: function (code) {
      syncNow();
      farm.ended = code;
      console.log('farm event: ended ' + code);
      show('游戏已结束。刷新页面可重新进入。');
    },
    onAbort: function (what) { show('游戏出错了，请刷新页面重试。'); console.error('farm: aborted: ' + what); },
  });
})();
