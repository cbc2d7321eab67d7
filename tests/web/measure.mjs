// Figures of the page (not a test): first farm frame on loopback and under an emulated phone network
// and CPU, frame times at 1350 x 2400, the wasm heap and what goes over the wire.
// node tests/web/measure.mjs --base http://127.0.0.1:PORT [--tools build/web-tools] [--runs 3]
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith('--') ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const { chromium } = createRequire(path.resolve(root, args.tools || 'build/web-tools') + '/')('playwright-core');
const runs = Number(args.runs || 3);

async function boot({ network, cpu, dpr = 1, frames = false, profile }) {
  const context = await chromium.launchPersistentContext(profile || fs.mkdtempSync(path.join(os.tmpdir(), 'farm-measure-')), {
    executablePath: '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
    viewport: { width: 450, height: 800 }, deviceScaleFactor: dpr,
  });
  const page = context.pages()[0] || (await context.newPage());
  const cdp = await context.newCDPSession(page);
  let bytes = 0;
  await cdp.send('Network.enable');
  cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
  if (network) await cdp.send('Network.emulateNetworkConditions', network);
  if (cpu) await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  const marks = {};
  const farm = new Promise((resolve) => page.on('console', (m) => {
    const hit = m.text().match(/farm event: (runtime|start|farm) (\d+) ms/);
    if (hit) marks[hit[1]] = Number(hit[2]);
    if (hit && hit[1] === 'farm') resolve(Number(hit[2]));
  }));
  await page.goto(args.base + '/?nosw');
  const ms = await Promise.race([farm, new Promise((r) => setTimeout(() => r(null), 60000))]);
  const downloaded = bytes;
  let frameStats = null;
  if (frames) {
    await page.waitForTimeout(2000);
    frameStats = await page.evaluate(() => new Promise((resolve) => {
      // Time inside each animation frame's callbacks: the main loop's step, draw and present.
      const times = [];
      const raf = window.requestAnimationFrame;
      window.requestAnimationFrame = (cb) => raf((t) => { const t0 = performance.now(); cb(t); times.push(performance.now() - t0); });
      setTimeout(() => {
        window.requestAnimationFrame = raf;
        times.sort((a, b) => a - b);
        resolve({ n: times.length, p50: times[Math.floor(times.length * 0.5)], p95: times[Math.floor(times.length * 0.95)],
                  heapMB: Module.HEAP8.length / 1048576 });
      }, 5000);
    }));
  }
  await context.close();
  return { ms: `${ms} (runtime ${marks.runtime}, start page ${marks.start})`, downloaded, frameStats };
}

const phoneNet = { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 };
for (let i = 0; i < runs; ++i) {
  const r = await boot({});
  console.log(`loopback: first farm frame ${r.ms} ms, ${r.downloaded} bytes over the wire`);
}
for (let i = 0; i < runs; ++i) {
  const r = await boot({ network: phoneNet, cpu: 4 });
  console.log(`10 Mbit/s, 40 ms, CPU 4x slower: first farm frame ${r.ms} ms`);
}
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'farm-measure-'));
const first = await boot({ network: phoneNet, cpu: 4, profile });
const second = await boot({ network: phoneNet, cpu: 4, profile });
console.log(`same profile twice: ${first.ms} ms, then ${second.ms} ms (${second.downloaded} bytes the second time)`);
const f = await boot({ cpu: 4, dpr: 3, frames: true });
console.log(`1350x2400 WebGL, CPU 4x slower: ${JSON.stringify(f.frameStats)}`);
