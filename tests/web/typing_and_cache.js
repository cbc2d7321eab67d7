// The page on a phone: a new player passes the real-name form typing a Chinese name through the input
// method path (the hidden input over the field, web/ime.js), the tutorial's first step shows; then a
// second visit starts from the service worker's cache, timed with the network at 10 Mbit/s and 40 ms
// and the CPU 4 times slower. Screenshots at a phone's size and pixel ratio go to the artifacts.
//
// node tests/web/typing_and_cache.js, with
//   FARM_WEB_OUT    the built page (build/web)
//   FARM_SERVICES   the stand-in services program (build/debug/farm-services)
//   FARM_PLAYWRIGHT playwright-core's folder (or it is found by require)
//   FARM_CHROMIUM   the browser (default /usr/bin/chromium)
//   FARM_ARTIFACTS  where screenshots go (default build/artifacts/web)
// The page and the services are served on one loopback origin: the page's files from FARM_WEB_OUT,
// everything else handed to the services (started with the real-name gate on).
'use strict';
const assert = require('node:assert');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');

const ROOT = path.join(__dirname, '..', '..');
const OUT = process.env.FARM_WEB_OUT || path.join(ROOT, 'build', 'web');
const SERVICES = process.env.FARM_SERVICES || path.join(ROOT, 'build', 'debug', 'farm-services');
const CHROMIUM = process.env.FARM_CHROMIUM || '/usr/bin/chromium';
const ARTIFACTS = process.env.FARM_ARTIFACTS || path.join(ROOT, 'build', 'artifacts', 'web');
const { chromium } = require(process.env.FARM_PLAYWRIGHT || 'playwright-core');

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const SLOW = { network: { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 },
               cpu: 4 };
const SECOND_VISIT_MOST_MS = 2500;
const NAME = '张伟';  // neither character is in the game's own texts: the full face must draw them
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.otf': 'font/otf', '.png': 'image/png',
                '.webmanifest': 'application/manifest+json', '.json': 'application/json' };

function log(line) { console.log('web test: ' + line); }

// An identity the stand-in accepts (an adult, born 1990).
function idCard() {
  const first17 = '11010119900307' + '123';
  const weights = [7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2];
  let sum = 0;
  for (let i = 0; i < 17; i++) sum += Number(first17[i]) * weights[i];
  return first17 + '10X98765432'[sum % 11];
}

function startServices(dataDir) {
  return new Promise((resolve, reject) => {
    const p = childProcess.spawn(SERVICES, ['--port', '0', '--data-dir', dataDir, '--check-ids', '1',
                                            '--regions', 'Beijing', '--relative-urls', '--quiet'],
                                 { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    p.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/listening on (http:\/\/127\.0\.0\.1:\d+)/);
      if (m) resolve({ proc: p, url: m[1] });
    });
    p.on('exit', (code) => reject(new Error('farm-services ended with ' + code)));
  });
}

// The page's files (gzip when asked, as a real host would), the rest to the services.
// nextBuild.id, when set, is served as the build's id: a new build as far as the service worker sees.
const nextBuild = { id: '' };
function startServer(servicesUrl) {
  const zipped = new Map();
  const target = new URL(servicesUrl);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://x');
    if (nextBuild.id && url.pathname === '/build-id.js') {
      res.writeHead(200, { 'content-type': 'text/javascript', 'cache-control': 'no-cache' });
      res.end('self.FARM_BUILD = "' + nextBuild.id + '";\n');
      return;
    }
    let file = path.join(OUT, decodeURIComponent(url.pathname));
    if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    if (file.startsWith(OUT) && fs.existsSync(file) && fs.statSync(file).isFile() && req.method === 'GET') {
      const type = TYPES[path.extname(file)] || 'application/octet-stream';
      let body = fs.readFileSync(file);
      const headers = { 'content-type': type, 'cache-control': 'no-cache' };
      if (/gzip/.test(req.headers['accept-encoding'] || '') && !/\.png$/.test(file)) {
        if (!zipped.has(file)) zipped.set(file, zlib.gzipSync(body, { level: 9 }));
        body = zipped.get(file);
        headers['content-encoding'] = 'gzip';
      }
      res.writeHead(200, headers);
      res.end(body);
      return;
    }
    const forward = http.request({ host: target.hostname, port: target.port, method: req.method, path: req.url,
                                   headers: req.headers }, (answer) => {
      res.writeHead(answer.statusCode, answer.headers);
      answer.pipe(res);
    });
    forward.on('error', () => { res.writeHead(502); res.end(); });
    req.pipe(forward);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Where a design point (720 x 1280, y up, origin at the centre) lies on the page.
async function onPage(page, x, y) {
  return page.evaluate(([x, y]) => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    const s = Math.min(r.width / 720, r.height / 1280);
    return { x: r.left + (r.width - 720 * s) / 2 + (360 + x) * s, y: r.top + (r.height - 1280 * s) / 2 + (640 - y) * s };
  }, [x, y]);
}

// Every console line of the browser, in order; a wait looks from a mark on (lines that came before the
// wait began count).
const lines = [];
const stamps = [];  // when each line came (ms)
async function waitForLine(pattern, ms, from = 0) {
  const until = Date.now() + ms;
  for (;;) {
    for (let i = from; i < lines.length; i++) if (pattern.test(lines[i])) return lines[i];
    if (Date.now() > until) throw new Error('no console line ' + pattern + ' in ' + ms + ' ms');
    await new Promise((r) => setTimeout(r, 50));
  }
}

async function tapField(page, x, y) {
  const p = await onPage(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
  await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'farm-ime',
                             null, { timeout: 5000 });
}

async function main() {
  fs.mkdirSync(ARTIFACTS, { recursive: true });
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'farm-web-'));
  const services = await startServices(path.join(scratch, 'services'));
  const server = await startServer(services.url);
  const base = 'http://127.0.0.1:' + server.address().port + '/';
  log('page at ' + base);
  const context = await chromium.launchPersistentContext(path.join(scratch, 'profile'), Object.assign({
    executablePath: CHROMIUM, headless: true, args: ['--autoplay-policy=no-user-gesture-required'] }, PHONE));
  try {
    // --- first visit: the real-name form, typed through the input method ---
    let page = context.pages()[0] || await context.newPage();
    context.on('console', (m) => { lines.push(m.text()); stamps.push(Date.now()); });
    process.on('exit', () => fs.writeFileSync(path.join(ARTIFACTS, 'console.log'), lines.join('\n') + '\n'));
    page.on('pageerror', (e) => log('page error: ' + e.message));
    await page.goto(base);
    await waitForLine(/IDPage show/, 60000);
    await tapField(page, 0, 90);  // the name
    const cdp = await context.newCDPSession(page);
    // The first character composed from its spelling, as a phone's input method does; the second
    // committed at once.
    await cdp.send('Input.imeSetComposition', { text: 'zhang', selectionStart: 5, selectionEnd: 5 });
    await cdp.send('Input.insertText', { text: NAME[0] });
    await page.keyboard.insertText(NAME[1]);
    await tapField(page, 0, -10);  // the identity number, typed as keys
    await page.keyboard.type(idCard());
    // The full face comes, then the typed name draws with it.
    await waitForLine(/\] font: \/fonts\/full\.otf/, 30000);
    await page.waitForTimeout(300);
    await page.screenshot({ path: path.join(ARTIFACTS, 'realname_form_typed.png') });
    await page.keyboard.press('Enter');  // ends the edit: the hidden input goes away
    await page.waitForFunction(() => !document.activeElement || document.activeElement.id !== 'farm-ime');
    const submit = await onPage(page, 140, -200);
    const beforeSubmit = lines.length;
    await page.touchscreen.tap(submit.x, submit.y);
    await waitForLine(/farm event: guide 1\b/, 60000, beforeSubmit);
    await page.waitForTimeout(500);
    await page.screenshot({ path: path.join(ARTIFACTS, 'tutorial_step1.png') });
    log('real-name form passed with ' + NAME + ', tutorial step 1 shown');
    await page.evaluate(() => window.farmPage.sync());
    // The service worker has the build's files before the second visit.
    await page.waitForFunction(async () => {
      const keys = await caches.keys();
      for (const k of keys) {
        const c = await caches.open(k);
        if (await c.match('farm.wasm') && await c.match('farm.data')) return true;
      }
      return false;
    }, null, { timeout: 30000 });
    await page.close();

    // --- second visit, from the cache, on a slow phone ---
    page = await context.newPage();
    const slow = await context.newCDPSession(page);
    await slow.send('Network.enable');
    await slow.send('Network.emulateNetworkConditions', SLOW.network);
    await slow.send('Emulation.setCPUThrottlingRate', { rate: SLOW.cpu });
    const fromNetwork = [];
    page.on('response', (r) => { if (!r.fromServiceWorker()) fromNetwork.push(new URL(r.url()).pathname); });
    const beforeVisit = lines.length;
    const visitAt = Date.now();
    await page.goto(base + (process.env.FARM_WEB_QUERY || ''));
    const ms = Number((await waitForLine(/farm event: farm \d+ ms/, 60000, beforeVisit)).match(/farm (\d+) ms/)[1]);
    log('second visit: first farm frame ' + ms + ' ms (network 10 Mbit/s, 40 ms, CPU 4x slower); ' +
        'from the network: ' + [...new Set(fromNetwork)].join(' '));
    await page.screenshot({ path: path.join(ARTIFACTS, 'second_visit_farm.png') });
    fs.writeFileSync(path.join(ARTIFACTS, 'second_visit.log'),
                     lines.slice(beforeVisit).map((l, i) => (stamps[beforeVisit + i] - visitAt) + ' ms  ' + l).join('\n') + '\n');
    for (const f of ['/farm.wasm', '/farm.data', '/farm.js', '/index.html', '/']) {
      assert.ok(!fromNetwork.includes(f), f + ' came from the network');
    }
    // The target is a measurement on a shared machine: it is told, not failed on.
    log('second visit ' + (ms <= SECOND_VISIT_MOST_MS ? 'within' : 'OVER') + ' its target of ' +
        SECOND_VISIT_MOST_MS + ' ms');

    // --- a new build: its worker takes the new files and the old build's cache goes ---
    await slow.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1,
                                                          uploadThroughput: -1 });
    await slow.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    const before = await page.evaluate(() => caches.keys());
    nextBuild.id = 'next-build';
    await page.reload();
    await page.waitForFunction(async () => {
      const keys = await caches.keys();
      return keys.length === 1 && keys[0] === 'farm-next-build';
    }, null, { timeout: 60000 });
    log('a new build replaced the cache ' + before.join(',') + ' with farm-next-build');
    log('passed');
  } finally {
    await context.close();
    server.close();
    services.proc.kill('SIGTERM');
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error('web test: FAILED: ' + (e && e.stack || e));
  process.exit(1);
});
