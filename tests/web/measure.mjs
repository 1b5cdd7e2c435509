// The figures of docs/web.md: what the game weighs on the wire, and the time from navigation
// to the first drawn frame in headless Chromium, on a first visit (fresh profile, every file
// from the local server, brotli) and on a reload (every file from the service worker's cache).
//   cd tests/web && npm run measure [-- RUNS]
import fs from 'node:fs';
import path from 'node:path';
import { buildDir, launchPhone, startServer, waitForFirstFrame } from './lib.mjs';

const runs = Number(process.argv[2] || 5);
const sizes = JSON.parse(fs.readFileSync(path.join(buildDir, 'sizes.json'), 'utf8'));

function group(file) {
  if (file === 'dicto.ini') return 'dictionary';
  if (file.startsWith('sounds/')) return file.endsWith('.mp3') ? 'sounds (MP3, Safari < 18.4)' : 'sounds (Ogg)';
  if (file.startsWith('icons/') || file === 'manifest.webmanifest' || /^fonts\/.*\.txt$/.test(file) ||
      file === 'sw.js') return 'icons, manifest, worker, licences';
  if (file === 'tivlo.wasm' || file === 'tivlo.js') return 'game: wasm + JS';
  if (file === 'art.json') return 'game: art';
  if (file.startsWith('fonts/')) return 'game: fonts';
  return 'game: page';
}

const totals = {};
for (const [file, s] of Object.entries(sizes)) {
  const g = (totals[group(file)] ||= { raw: 0, gzip: 0, brotli: 0 });
  g.raw += s.raw;
  g.gzip += s.gzip;
  g.brotli += s.brotli;
}
const kib = (n) => (n / 1024).toFixed(0) + ' KiB';
console.log('| files | raw | gzip -9 | brotli 11 |\n|---|---:|---:|---:|');
const game = { raw: 0, gzip: 0, brotli: 0 };
for (const [name, t] of Object.entries(totals).sort()) {
  console.log(`| ${name} | ${kib(t.raw)} | ${kib(t.gzip)} | ${kib(t.brotli)} |`);
  if (name.startsWith('game')) for (const k of Object.keys(game)) game[k] += t[k];
}
console.log(`| **game without the dictionary** | ${kib(game.raw)} | ${kib(game.gzip)} | ${kib(game.brotli)} |`);

const server = await startServer();
const cold = [];
const warm = [];
let wire = null;
try {
  for (let i = 0; i < runs; i++) {
    const phone = await launchPhone();
    const page = phone.context.pages()[0] || await phone.context.newPage();
    await page.goto(server.url);
    await waitForFirstFrame(page);
    cold.push(await page.evaluate(() => window.tivlo.firstFrameMs));
    if (!wire) {
      wire = await page.evaluate(() => performance.getEntriesByType('resource')
        .map((r) => [new URL(r.name).pathname.slice(1), r.encodedBodySize]));
    }
    await page.evaluate(() => window.tivlo.offlineReady);
    await page.reload();
    await waitForFirstFrame(page);
    warm.push(await page.evaluate(() => window.tivlo.firstFrameMs));
    await phone.close();
  }
} finally {
  server.stop();
}
const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];
const fmt = (a) => `median ${Math.round(median(a))} ms (${a.map(Math.round).join(', ')})`;
const onWire = (test) => wire.filter(([f]) => test(f)).reduce((a, [, n]) => a + n, 0);
console.log(`\nsent by serve.mjs on the first visit: game ${kib(onWire((f) => f !== 'dicto.ini' && !f.startsWith('sounds/')))}, ` +
  `dictionary ${kib(onWire((f) => f === 'dicto.ini'))}, sounds ${kib(onWire((f) => f.startsWith('sounds/')))}`);
console.log(`first frame, first visit: ${fmt(cold)}`);
console.log(`first frame, reload from the cache: ${fmt(warm)}`);
