#!/usr/bin/env node
// Puts the browser game together in its output folder, next to tivlo.js and tivlo.wasm that
// Emscripten wrote there: the page, its script and service worker, the art packed in one file,
// the fonts (WOFF2, cut down to the characters the game draws), the sounds, the dictionary, the
// icons and the web manifest; then build.js (the
// build's version and file list, read by the page and the service worker), a .gz and a .br
// beside every file that compresses, and sizes.json (what each file weighs on the wire).
//
//   node tools/web/bundle.mjs --root . --out build-web --sounds build-web-host/assets/sounds \
//     --synth build-web-host/tools/synth/tivlo-synth --sim build-web-host/tivlo-sim \
//     --dictionary build-web-host/assets/dicto.img --common build-web-host/assets/commun.img
//
// The dictionary and its common words ship as their compiled images alone (tools/dictimage):
// the game answers every read of dicto.ini and commun.ini from them.
//
// The sounds are the game's sound table, as the synthesiser lists it (tivlo-synth --list).
import { createHash } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

function args() {
  const out = {};
  const argv = process.argv.slice(2);
  for (let i = 0; i < argv.length; i += 2) {
    if (!argv[i].startsWith('--') || argv[i + 1] === undefined) usage();
    out[argv[i].slice(2)] = argv[i + 1];
  }
  if (!out.root || !out.out || !out.sounds || !out.synth || !out.sim || !out.dictionary || !out.common)
    usage();
  return out;
}

function usage() {
  console.error('usage: bundle.mjs --root REPO --out DIR --sounds DIR --synth TIVLO_SYNTH ' +
    '--sim TIVLO_SIM --dictionary DICTO.IMG --common COMMUN.IMG');
  process.exit(2);
}

const opt = args();
const root = path.resolve(opt.root);
const out = path.resolve(opt.out);
const soundsDir = path.resolve(opt.sounds);
const shell = path.join(root, 'src/platform/web/shell');
const assets = path.join(root, 'assets');

const SOUNDS = soundNames(path.resolve(opt.synth));
const COMPRESSIBLE = new Set(['.html', '.js', '.wasm', '.json', '.ini', '.img', '.ttf', '.otf', '.tsv',
  '.webmanifest', '.svg', '.txt']);
const BACKGROUND = '#241a3a';

function die(message) {
  console.error('bundle.mjs: ' + message);
  process.exit(1);
}

// The game's sounds, one name a line from the synthesiser that made them.
function soundNames(synth) {
  let text;
  try {
    text = execFileSync(synth, ['--list'], { encoding: 'utf8' });
  } catch (e) {
    die(`cannot list the game's sounds with ${synth}: ` + String(e.stderr || e.message).trim());
  }
  const names = text.split('\n').filter((n) => n.length > 0);
  for (const n of names) if (!/^[a-z0-9]+$/.test(n)) die('bad sound name from tivlo-synth: ' + n);
  if (names.length === 0) die('tivlo-synth lists no sound');
  return names;
}

// The pictures of the entities of the game's first screen, visible yet or not.
function storyPictures() {
  let text;
  try {
    text = execFileSync(path.resolve(opt.sim), ['--data', assets, '-'],
      { input: 'frames 1\ndump\n', encoding: 'utf8' });
  } catch (e) {
    die(`cannot run the headless game ${opt.sim}: ` + String(e.stderr || e.message).trim());
  }
  const json = text.slice(text.indexOf('{'), text.lastIndexOf('}') + 1);
  return [...new Set(JSON.parse(json).entities.map((e) => e.image).filter(Boolean))].sort();
}

function write(rel, data) {
  const file = path.join(out, rel);
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, data);
}

function copy(from, rel) {
  if (!fs.existsSync(from)) die('missing ' + path.relative(root, from));
  write(rel, fs.readFileSync(from));
}

for (const f of ['tivlo.js', 'tivlo.wasm'])
  if (!fs.existsSync(path.join(out, f))) die(`missing ${f} in ${out}: build the game first`);

// The page; index.html gets the list of what the first frame needs, further down.
for (const f of ['host.js', 'sw.js']) copy(path.join(shell, f), f);

// The art: every SVG of assets/images, by name, in one JSON object.
const imagesDir = path.join(assets, 'images');
const art = {};
if (fs.existsSync(imagesDir)) {
  for (const f of fs.readdirSync(imagesDir).sort())
    if (f.endsWith('.svg')) art[f.slice(0, -4)] = fs.readFileSync(path.join(imagesDir, f), 'utf8');
}
if (Object.keys(art).length === 0) console.warn('bundle.mjs: no art in assets/images yet');
// In two parts: art.json, the pictures of the first screen (the story's, as the headless game
// lists them on its first frame), which the first frame waits for, and art-rest.json, every
// other picture, fetched once it shows.
const first = storyPictures().filter((n) => n in art);
if (first.length === 0) die('the headless game lists no picture on its first screen');
const pick = (keep) => Object.fromEntries(Object.entries(art).filter(([n]) => first.includes(n) === keep));
write('art.json', JSON.stringify(pick(true)));
write('art-rest.json', JSON.stringify(pick(false)));

// The fonts, as WOFF2 cut down to the characters the game draws, with their licences. The
// characters: printable ASCII, the French letters with their accents in both cases (the words
// played are listed as they are spelt, accents included), French punctuation, and every other
// character that the game's sources or the page hold and the face has, so that a new text is
// not drawn with a missing glyph. A letter of the first two groups that the face lacks stops
// the build.
const fontsDir = path.join(assets, 'fonts');
const fonts = [];
const table = fs.readFileSync(path.join(fontsDir, 'fonts.tsv'), 'utf8').split('\n');
for (const line of table.slice(1)) {
  if (!line.trim()) continue;
  const [name, file, size, outline] = line.split('\t');
  if (!/^[A-Za-z0-9_-]+$/.test(name) || !/^[A-Za-z0-9_.-]+$/.test(file)) die('bad fonts.tsv row: ' + line);
  fonts.push({ name, file, size: Number(size), outline: Number(outline) || 0 });
}
// The story's lines are the first screen's only texts: the game starts once their face is in.
const FIRST_SCREEN_FONTS = ['fontacc'];
const FRENCH = 'ÀÂÄÇÉÈÊËÎÏÔÖÙÛÜŸŒÆàâäçéèêëîïôöùûüÿœæ«»‹›’‘“”…–—€° ';
function requiredCharacters() {
  let chars = '';
  for (let c = 0x20; c < 0x7f; c++) chars += String.fromCharCode(c);
  return chars + FRENCH;
}
function sourceCharacters() {
  const chars = new Set();
  const sources = (dir) => fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? sources(path.join(dir, e.name))
      : /\.(cpp|h|js|html)$/.test(e.name) ? [path.join(dir, e.name)] : []);
  for (const file of sources(path.join(root, 'src')))
    for (const c of fs.readFileSync(file, 'utf8')) if (c.codePointAt(0) >= 0xa0) chars.add(c);
  return [...chars].join('');
}
const PYTHON = fs.existsSync('/usr/bin/python3') ? '/usr/bin/python3' : 'python3';
function python(script, args) {
  try {
    return execFileSync(PYTHON, ['-c', script, ...args], { encoding: 'utf8', stdio: 'pipe' });
  } catch (e) {
    die('python3 with fontTools and brotli (Debian packages python3-fonttools and python3-brotli) ' +
        'is needed for the fonts: ' + String(e.stderr || e.message).trim());
  }
}
const SUBSET = `
import sys
from fontTools import subset
from fontTools.ttLib import TTFont
source, target = sys.argv[1], sys.argv[2]
required, extra = (open(f, encoding='utf-8').read() for f in sys.argv[3:5])
cmap = TTFont(source).getBestCmap()
missing = [c for c in required if ord(c) not in cmap and c not in '\u00a0\u202f']
if missing:
    sys.exit('%s has no glyph for %s' % (source, ' '.join('U+%04X' % ord(c) for c in missing)))
text = required + ''.join(c for c in extra if ord(c) in cmap)
options = subset.Options()
options.flavor = 'woff2'
options.layout_features = ['*']
options.hinting = False
options.desubroutinize = True
options.name_IDs = [0, 1, 2, 3, 4, 5, 6]
options.notdef_outline = True
font = subset.load_font(source, options)
subsetter = subset.Subsetter(options)
subsetter.populate(text=text)
subsetter.subset(font)
subset.save_font(font, target, options)
`;
const charsFile = path.join(out, 'fonts', 'characters.txt');
const extraFile = path.join(out, 'fonts', 'characters-more.txt');
fs.mkdirSync(path.dirname(charsFile), { recursive: true });
fs.writeFileSync(charsFile, requiredCharacters());
fs.writeFileSync(extraFile, sourceCharacters());
const woff2 = (file) => file.replace(/\.(otf|ttf)$/, '') + '.woff2';
for (const file of new Set(fonts.map((f) => f.file))) {
  const source = path.join(fontsDir, file);
  if (!fs.existsSync(source)) die('missing ' + path.relative(root, source));
  python(SUBSET, [source, path.join(out, 'fonts', woff2(file)), charsFile, extraFile]);
}
fs.rmSync(charsFile);
fs.rmSync(extraFile);
for (const f of fonts) f.file = woff2(f.file);
for (const f of fs.readdirSync(fontsDir))
  if (/^OFL.*\.txt$|\.copyright$/.test(f)) copy(path.join(fontsDir, f), 'fonts/' + f + (f.endsWith('.txt') ? '' : '.txt'));

// The sounds, as the synthesiser wrote them (Ogg Vorbis), and in MP3 for the browsers that
// cannot decode Vorbis (Safari before 18.4). MP3 pads its start and end, so a looped music has
// a short gap there: a fallback only.
for (const s of SOUNDS) {
  const ogg = path.join(soundsDir, s + '.ogg');
  copy(ogg, 'sounds/' + s + '.ogg');
  try {
    execFileSync('sox', [ogg, '-C', '64', path.join(out, 'sounds', s + '.mp3')], { stdio: 'pipe' });
  } catch (e) {
    die('sox with MP3 support (Debian packages sox and libsox-fmt-mp3) is needed for the ' +
        'MP3 sounds: ' + String(e.stderr || e.message).trim());
  }
}

// The dictionary, compiled: a copy into the game's memory, nothing parsed in the browser.
if (!fs.existsSync(path.resolve(opt.dictionary))) die('no compiled dictionary at ' + opt.dictionary);
copy(path.resolve(opt.dictionary), 'dicto.img');
// Its common words, which the layer's best word of a deal reads beside it, compiled the same way.
if (!fs.existsSync(path.resolve(opt.common))) die('no compiled common words at ' + opt.common);
copy(path.resolve(opt.common), 'commun.img');
// Builds before shipped the text; an output folder built then keeps no copy of it.
for (const ext of ['', '.gz', '.br']) fs.rmSync(path.join(out, 'commun.ini' + ext), { force: true });

// index.html, with what the first frame needs asked for as soon as the page is read: the
// game's code first, then the art and the story's face. The page's script fetches them in the
// same way (fetch, same origin), so these answers are the ones it uses.
const firstFonts = [...new Set(fonts.filter((f) => FIRST_SCREEN_FONTS.includes(f.name)).map((f) => f.file))];
const preloads = ['tivlo.wasm', 'art.json', ...firstFonts.map((f) => 'fonts/' + f)]
  .map((f) => `<link rel="preload" href="${f}" as="fetch" crossorigin>`).join('\n');
const page = fs.readFileSync(path.join(shell, 'index.html'), 'utf8');
if (!page.includes('<!-- tivlo:preload -->')) die('index.html has no <!-- tivlo:preload --> line');
write('index.html', page.replace('<!-- tivlo:preload -->', preloads));

// The icons: the hero from our art on the game's night colour. "any" icons have room around
// him; the maskable one keeps him inside the safe circle that launchers cut to.
function svgParts(text) {
  const open = text.match(/<svg\b[^>]*>/);
  const close = text.lastIndexOf('</svg>');
  if (!open || close < 0) return null;
  const attrs = open[0];
  const vb = attrs.match(/viewBox\s*=\s*"([^"]+)"/);
  const w = attrs.match(/\swidth\s*=\s*"([\d.]+)/);
  const h = attrs.match(/\sheight\s*=\s*"([\d.]+)/);
  const viewBox = vb ? vb[1] : w && h ? `0 0 ${w[1]} ${h[1]}` : null;
  if (!viewBox) return null;
  const inner = text.slice(open.index + open[0].length, close);
  return { viewBox, inner };
}

function iconSvg(size, maskable) {
  const hero = ['spr_tivloacc', 'spr_tivlorepos', 'spr_titre'].find((n) => art[n] && svgParts(art[n]));
  const pad = maskable ? 0.2 : 0.1;
  const inset = size * pad;
  const body = hero
    ? `<svg x="${inset}" y="${inset}" width="${size - 2 * inset}" height="${size - 2 * inset}" ` +
      `viewBox="${svgParts(art[hero]).viewBox}" preserveAspectRatio="xMidYMid meet">` +
      `${svgParts(art[hero]).inner}</svg>`
    : `<text x="50%" y="62%" font-size="${size * 0.5}" text-anchor="middle" fill="#fff8e7" ` +
      `font-family="sans-serif" font-weight="bold">T</text>`;
  const radius = maskable ? 0 : size * 0.18;
  return `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" ` +
    `width="${size}" height="${size}" viewBox="0 0 ${size} ${size}">` +
    `<rect width="${size}" height="${size}" rx="${radius}" fill="${BACKGROUND}"/>${body}</svg>`;
}

function png(svgText, size, rel) {
  const tmp = path.join(out, rel + '.svg');
  write(rel + '.svg', svgText);
  try {
    execFileSync('rsvg-convert', ['-w', String(size), '-h', String(size), '-o', path.join(out, rel), tmp]);
  } catch (e) {
    die('rsvg-convert (Debian package librsvg2-bin) is needed for the icons: ' + e.message);
  } finally {
    fs.rmSync(tmp, { force: true });
  }
}
// The folder made anew: no icon of an earlier build stays behind in it.
fs.rmSync(path.join(out, 'icons'), { recursive: true, force: true });
png(iconSvg(512, false), 512, 'icons/icon-512.png');
png(iconSvg(192, false), 192, 'icons/icon-192.png');
// The page's icon in the browser's tab: a small PNG. Every icon is a PNG: the browser decodes
// the page's and the manifest's on the page's own thread as the page loads, which a PNG takes
// a moment for and an SVG a whole picture's decoding, before the first frame.
png(iconSvg(48, false), 48, 'icons/icon-48.png');
png(iconSvg(180, true), 180, 'icons/icon-180.png');
png(iconSvg(512, true), 512, 'icons/icon-maskable-512.png');

// The web manifest: installed, the game opens full screen and upright.
write('manifest.webmanifest', JSON.stringify({
  name: 'Tivlo',
  short_name: 'Tivlo',
  description: 'Un jeu de mots contre les monstres, en français.',
  lang: 'fr',
  start_url: './',
  scope: './',
  display: 'fullscreen',
  display_override: ['fullscreen', 'standalone'],
  orientation: 'portrait',
  background_color: BACKGROUND,
  theme_color: BACKGROUND,
  icons: [
    { src: 'icons/icon-192.png', sizes: '192x192', type: 'image/png', purpose: 'any' },
    { src: 'icons/icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'any' },
    { src: 'icons/icon-maskable-512.png', sizes: '512x512', type: 'image/png', purpose: 'maskable' },
  ],
}, null, 2));

// build.js: the files to keep offline (all but the service worker itself and the
// precompressed copies), and a version that changes whenever any of them does.
function walk(dir, base = '') {
  const list = [];
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    const rel = base ? base + '/' + e.name : e.name;
    if (e.isDirectory()) list.push(...walk(path.join(dir, e.name), rel));
    else list.push(rel);
  }
  return list;
}
const isShipped = (f) => !/\.(gz|br)$/.test(f) && f !== 'sw.js' && f !== 'build.js' && f !== 'sizes.json';
// The MP3 sounds are kept offline by the page that uses them (host.js), not by the worker:
// a browser that plays Ogg never downloads them. The font licences are served beside the
// fonts but the game never reads them.
const isPrecached = (f) => isShipped(f) && !f.endsWith('.mp3') && !/^fonts\/.*\.txt$/.test(f);
const files = walk(out).filter(isShipped).sort();
const precached = files.filter(isPrecached);
const hash = createHash('sha256');
for (const f of files.concat(['sw.js'])) {
  hash.update(f + '\0');
  hash.update(fs.readFileSync(path.join(out, f)));
}
const version = hash.digest('hex').slice(0, 12);
// The dictionary files the build ships, each with its size and SHA-256: the page and the
// service worker check what they fetch against these before using or keeping it (a captive
// portal's page or a cut-off body answered with status 200 must never become the dictionary).
const DICTIONARY_FILES = ['dicto.img', 'commun.img'];
const checked = {};
for (const f of DICTIONARY_FILES.filter((g) => fs.existsSync(path.join(out, g)))) {
  const data = fs.readFileSync(path.join(out, f));
  checked[f] = { size: data.length, sha256: createHash('sha256').update(data).digest('hex') };
}
write('build.js', '// Written by tools/web/bundle.mjs.\nself.TIVLO_BUILD = ' +
  JSON.stringify({ version, files: precached.concat(['build.js']), fonts, firstFonts: FIRST_SCREEN_FONTS,
    sounds: SOUNDS, checked }) + ';\n');

// Precompressed copies, for a server that sends them as they are (tools/web/serve.mjs).
const sizes = {};
for (const f of walk(out).filter((g) => !/\.(gz|br)$/.test(g) && g !== 'sizes.json')) {
  const file = path.join(out, f);
  const data = fs.readFileSync(file);
  const entry = { raw: data.length, gzip: data.length, brotli: data.length };
  for (const ext of ['.gz', '.br']) fs.rmSync(file + ext, { force: true });
  if (COMPRESSIBLE.has(path.extname(f))) {
    const gz = zlib.gzipSync(data, { level: 9 });
    const br = zlib.brotliCompressSync(data, {
      params: {
        [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
        [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length,
      },
    });
    if (gz.length < data.length) {
      fs.writeFileSync(file + '.gz', gz);
      entry.gzip = gz.length;
    }
    if (br.length < data.length) {
      fs.writeFileSync(file + '.br', br);
      entry.brotli = br.length;
    }
  }
  sizes[f] = entry;
}
write('sizes.json', JSON.stringify(sizes, null, 1));

// A summary: the game without the dictionary, the dictionary, the sounds.
const groups = { game: [], dictionary: [], 'common words': [], sounds: [], 'sounds mp3': [], 'icons etc.': [] };
for (const f of Object.keys(sizes)) {
  if (f === 'dicto.img') groups.dictionary.push(f);
  else if (f === 'commun.img') groups['common words'].push(f);
  else if (f.startsWith('sounds/') && f.endsWith('.mp3')) groups['sounds mp3'].push(f);
  else if (f.startsWith('sounds/')) groups.sounds.push(f);
  else if (f.startsWith('icons/') || f === 'manifest.webmanifest' || f.startsWith('fonts/') && f.endsWith('.txt')) groups['icons etc.'].push(f);
  else groups.game.push(f);
}
const kb = (n) => (n / 1024).toFixed(0).padStart(6) + ' KiB';
console.log(`build ${version}: ${precached.length + 1} files kept offline in ${path.relative(process.cwd(), out) || '.'}`);
console.log('                       raw       gzip -9    brotli 11');
for (const [name, list] of Object.entries(groups)) {
  const sum = (k) => list.reduce((a, f) => a + sizes[f][k], 0);
  console.log(`  ${name.padEnd(13)} ${kb(sum('raw'))} ${kb(sum('gzip'))} ${kb(sum('brotli'))}`);
}
