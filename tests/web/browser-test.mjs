// The game's page in headless Chromium (Debian's, driven by playwright-core), against the stand-in
// services serving the page on one loopback origin. A new player passes the real-name form, sees
// tutorial step 1, taps the egg and sees the new-animal popup; the farm comes back with that animal
// after a reload and after the browser is closed and started again on the same profile (the store
// read out of the page and checked with farm-cli); a services time-out shows the retry panel.
// The game tells the page what it shows ("farm event: KIND NAME" console lines): the test waits for
// those, not for pixels. Screenshots at a phone's size and pixel ratio go to the output folder.
//
// node tests/web/browser-test.mjs --page build/web --services build/debug/farm-services
//      --cli build/debug/farm-cli --tools build/web-tools --out build/artifacts/web
import { spawn, execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith('--') ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const at = (p, fallback) => path.resolve(root, p || fallback);
const pageDir = at(args.page, 'build/web');
const servicesBin = at(args.services, 'build/debug/farm-services');
const cliBin = at(args.cli, 'build/debug/farm-cli');
const out = at(args.out, 'build/artifacts/web');
const { chromium } = createRequire(at(args.tools, 'build/web-tools') + '/')('playwright-core');
fs.mkdirSync(out, { recursive: true });
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'farm-web-test-'));

// A phone in portrait: 450 x 800 CSS pixels at pixel ratio 3 (a 1350 x 2400 canvas).
const PHONE = { viewport: { width: 450, height: 800 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
// Design points (720 x 1280, y up from the centre) to CSS pixels of PHONE's letterboxed canvas.
const scale = Math.min(450 / 720, 800 / 1280);
const css = (x, y) => ({ x: 225 + x * scale, y: 400 - y * scale });
const EGG = { x: 57, y: 325 };            // farm 1's egg (CSS pixels)
const NAME_FIELD = { x: 225, y: 345 };    // the real-name form's fields and its submit button
const ID_FIELD = { x: 225, y: 407 };
const SUBMIT = { x: 312, y: 527 };

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

// An 18-character number the stand-in's rules accept: an adult born 1990-03-07.
function idNumber() {
  const first17 = '11010119900307123';
  const weights = [7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2];
  const sum = [...first17].reduce((s, d, i) => s + Number(d) * weights[i], 0);
  return first17 + '10X98765432'[sum % 11];
}

async function startServices(name, extra) {
  const data = path.join(scratch, name);
  fs.mkdirSync(data);
  const proc = spawn(servicesBin, ['--port', '0', '--data-dir', data, '--page', pageDir, '--quiet', ...extra],
                     { stdio: ['ignore', 'pipe', 'inherit'] });
  const base = await new Promise((resolve, reject) => {
    let text = '';
    proc.stdout.on('data', (chunk) => {
      text += chunk;
      const m = text.match(/listening on (\S+)/);
      if (m) resolve(m[1]);
    });
    proc.on('exit', (code) => reject(new Error(`farm-services ${name} ended (${code}) before listening`)));
  });
  return { proc, base };
}

// One browser on a profile folder; every console line is kept and events can be waited for.
async function openBrowser(profile) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.FARM_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--autoplay-policy=no-user-gesture-required'],
    ...PHONE,
  });
  const page = context.pages()[0] || (await context.newPage());
  const lines = [];
  consoles.push(lines);
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  // Waits for a line after the last mark() (a reload marks, so its events are told from the last).
  let base = 0;
  const mark = () => { base = lines.length; };
  const waitLine = async (pattern, ms = 30000) => {
    const until = Date.now() + ms;
    let from = base;
    for (;;) {
      for (; from < lines.length; ++from) if (pattern.test(lines[from])) return lines[from];
      if (Date.now() > until) return null;
      await page.waitForTimeout(50);
    }
  };
  return { context, page, lines, waitLine, mark };
}

// A tap, and the frames that take it in (a field takes the keyboard in the frame after its tap).
async function tap(page, p) {
  await page.touchscreen.tap(p.x, p.y);
  await page.waitForTimeout(400);
}

// The page's store, written out as files and read by farm-cli.
async function storedPlayer(page, name) {
  await page.evaluate(() => window.farmPage.sync());
  const files = await page.evaluate(() => window.farmPage.readStore());
  const dir = path.join(scratch, name);
  fs.mkdirSync(dir, { recursive: true });
  for (const [file, b64] of Object.entries(files)) fs.writeFileSync(path.join(dir, file), Buffer.from(b64, 'base64'));
  const text = execFileSync(cliBin, ['save', 'show', '--json', '--data-dir', dir], { encoding: 'utf8' });
  return JSON.parse(text);
}

function aniNum(player) {
  const record = player.Player_MOXA || player.player || player;
  const farms = record && record.farms;
  return farms && farms[0] ? farms[0].aniNum : undefined;
}

const services = [];
const consoles = [];  // every browser's console, written out at the end
let exitCode = 0;
try {
  // 1. A new player in the region where the real-name gate applies.
  const gated = await startServices('gated', ['--check-ids', '1', '--regions', 'Beijing']);
  services.push(gated);
  const profile = path.join(scratch, 'profile');
  let b = await openBrowser(profile);
  const started = Date.now();
  await b.page.goto(gated.base + '/');
  check(!!(await b.waitLine(/first frame of scene start/)), 'the start page draws');
  check(!!(await b.waitLine(/IDPage show/)), 'the real-name form shows');
  await b.page.waitForTimeout(2500);  // the form slides in
  await tap(b.page, NAME_FIELD);
  await b.page.keyboard.type('Zhang San');
  await tap(b.page, ID_FIELD);
  await b.page.keyboard.type(idNumber());
  await b.page.waitForTimeout(300);
  await b.page.screenshot({ path: path.join(out, 'real-name-form.png') });
  await tap(b.page, SUBMIT);
  const farmLine = await b.waitLine(/farm event: farm \d+ ms/, 45000);
  check(!!farmLine, 'the farm draws');
  console.log(`     first farm frame ${farmLine ? farmLine.match(/\d+/)[0] : '?'} ms after navigation (including the form)`);
  check(!!(await b.waitLine(/farm event: tutorial 1$/)), 'tutorial step 1 shows');
  await b.page.waitForTimeout(500);
  await b.page.screenshot({ path: path.join(out, 'farm-tutorial.png') });
  await tap(b.page, EGG);
  check(!!(await b.waitLine(/farm event: hatch /)), 'the egg hatches an animal');
  check(!!(await b.waitLine(/farm event: tutorial 2$/)), 'the tutorial goes on to step 2');
  const before = await storedPlayer(b.page, 'store-1');
  check(aniNum(before) === 1, `the store holds farm 1 with one animal (aniNum ${aniNum(before)})`);

  // 2. A reload: the store comes back from IndexedDB.
  b.mark();
  await b.page.reload();
  check(!!(await b.waitLine(/farm event: farm \d+ ms/, 45000)), 'after a reload the farm draws again');
  const reloaded = await storedPlayer(b.page, 'store-2');
  check(aniNum(reloaded) === 1, `after a reload farm 1 still has its animal (aniNum ${aniNum(reloaded)})`);

  // 3. The browser closed and started again on the same profile.
  await b.context.close();
  b = await openBrowser(profile);
  await b.page.goto(gated.base + '/');
  check(!!(await b.waitLine(/farm event: farm \d+ ms/, 45000)), 'after a new browser the farm draws again');
  const relaunched = await storedPlayer(b.page, 'store-3');
  check(aniNum(relaunched) === 1, `after a new browser farm 1 still has its animal (aniNum ${aniNum(relaunched)})`);
  await b.context.close();
  console.log(`     part 1 took ${Date.now() - started} ms`);

  // 4. No gate: the farm, then the withdrawal screen (the button at the top right).
  const open = await startServices('open', []);
  services.push(open);
  b = await openBrowser(path.join(scratch, 'profile-open'));
  await b.page.goto(open.base + '/');
  check(!!(await b.waitLine(/farm event: farm \d+ ms/, 45000)), 'a player outside the gate reaches the farm');
  await b.page.waitForTimeout(1500);
  await b.page.screenshot({ path: path.join(out, 'farm.png') });
  await tap(b.page, EGG);
  check(!!(await b.waitLine(/farm event: hatch /)), 'outside the tutorial the egg hatches an animal too');
  check(!!(await b.waitLine(/farm event: popup ui_newfarm$/)), 'and the new-animal popup shows');
  await b.page.waitForTimeout(800);
  await b.page.screenshot({ path: path.join(out, 'new-animal-popup.png') });
  b.mark();
  await b.page.reload();
  check(!!(await b.waitLine(/farm event: farm \d+ ms/, 45000)), 'the farm draws after another reload');
  await b.page.waitForTimeout(1000);
  await tap(b.page, { x: 400, y: 35 });
  const withdraw = await b.waitLine(/farm event: screen /, 10000);
  check(!!withdraw, `the withdrawal button opens a screen (${withdraw})`);
  await b.page.waitForTimeout(800);
  await b.page.screenshot({ path: path.join(out, 'withdrawal.png') });
  const heap = await b.page.evaluate(() => (window.Module && Module.HEAP8 ? Module.HEAP8.length : 0));
  console.log(`     wasm heap ${(heap / 1048576).toFixed(1)} MB`);
  await b.context.close();

  // 5. The game server does not answer in time: the start page offers to try again.
  const slow = await startServices('slow', ['--fault', 'connect=delay:6000']);
  services.push(slow);
  b = await openBrowser(path.join(scratch, 'profile-slow'));
  await b.page.goto(slow.base + '/?deploy.GameServerTimeout=2');
  check(!!(await b.waitLine(/farm event: tips connect_fail/, 30000)), 'a services time-out shows the retry panel');
  await b.page.waitForTimeout(300);
  await b.page.screenshot({ path: path.join(out, 'retry-panel.png') });
  await b.context.close();
} catch (e) {
  console.log('FAIL ' + (e && e.stack ? e.stack : e));
  exitCode = 1;
} finally {
  for (const s of services) s.proc.kill();
  consoles.forEach((lines, i) => fs.writeFileSync(path.join(out, `console-${i + 1}.txt`), lines.join('\n') + '\n'));
  fs.rmSync(scratch, { recursive: true, force: true });
}
if (failures.length) exitCode = 1;
console.log(exitCode ? `browser test: ${failures.length || 1} failed` : 'browser test: passed');
process.exit(exitCode);
