// The page on a phone: a new player passes the real-name form typing a Chinese name through the input
// method path (the hidden input over the field, web/ime.js), the tutorial's first step shows; then a
// second visit starts from the service worker's cache, timed with the network at 10 Mbit/s and 40 ms
// and the CPU 4 times slower. Screenshots at a phone's size and pixel ratio go to the artifacts.
//
// node tests/web/typing_and_cache.js --page build/web --services build/debug/farm-services
//      --tools build/web-tools --out build/artifacts/web
// The services serve a copy of the page on their own port (one origin), with the real-name gate on;
// the copy lets the test hand out a new build's id.
'use strict';
const assert = require('node:assert');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const ROOT = path.join(__dirname, '..', '..');
const args = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const at = (p, fallback) => path.resolve(ROOT, p || fallback);
const PAGE = at(args.page, 'build/web');
const SERVICES = at(args.services, 'build/debug/farm-services');
const ARTIFACTS = at(args.out, 'build/artifacts/web');
const CHROMIUM = args.chromium || '/usr/bin/chromium';
const { chromium } = require(require.resolve('playwright-core', { paths: [at(args.tools, 'build/web-tools')] }));

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const SLOW = { network: { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 },
               cpu: 4 };
const SECOND_VISIT_MOST_MS = 2500;
const NAME = '张伟';  // neither character is in the game's own texts: the full face must draw them
function log(line) { console.log('web test: ' + line); }

// An identity the stand-in accepts (an adult, born 1990).
function idCard() {
  const first17 = '11010119900307' + '123';
  const weights = [7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2];
  let sum = 0;
  for (let i = 0; i < 17; i++) sum += Number(first17[i]) * weights[i];
  return first17 + '10X98765432'[sum % 11];
}

function startServices(dataDir, pageDir) {
  return new Promise((resolve, reject) => {
    const p = childProcess.spawn(SERVICES, ['--port', '0', '--data-dir', dataDir, '--page', pageDir,
                                            '--check-ids', '1', '--regions', 'Beijing', '--quiet'],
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
  const pageDir = path.join(scratch, 'page');
  fs.cpSync(PAGE, pageDir, { recursive: true });
  const services = await startServices(path.join(scratch, 'services'), pageDir);
  const base = services.url + '/';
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
    await waitForLine(/farm event: tutorial 1\b/, 60000, beforeSubmit);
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
    fs.writeFileSync(path.join(pageDir, 'build-id.js'), 'self.FARM_BUILD = "next-build";\n');
    await page.reload();
    await page.waitForFunction(async () => {
      const keys = await caches.keys();
      return keys.length === 1 && keys[0] === 'farm-next-build';
    }, null, { timeout: 60000 });
    log('a new build replaced the cache ' + before.join(',') + ' with farm-next-build');
    log('passed');
  } finally {
    await context.close();
    services.proc.kill('SIGTERM');
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error('web test: FAILED: ' + (e && e.stack || e));
  process.exit(1);
});
