#!/usr/bin/env node
// Builds the game's dictionary, assets/dicto.ini, its common words, assets/commun.ini, and
// their note, assets/dicto.md, from two French word lists and a frequency list (see
// package.json for their versions):
//
//   - an-array-of-french-words (MIT): a plain list of words;
//   - dictionary-fr (MPL-2.0): the French spelling dictionary of the Grammalecte project, in
//     Hunspell's form (a list of stems with affix flags). Its forms are expanded with unmunch
//     and each form is then checked with hunspell itself on the same dictionary: unmunch does
//     not know every rule of the affix file and writes a few forms that are no words;
//   - @zxcvbn-ts/language-fr (MIT; its list from OpenSubtitles, ODC-BY): French words by how
//     often they are said, which orders each word's spellings and tells the common words.
//
//   cd tools/dict && npm ci && node make-dicto.mjs [OUTPUT_DIR]
//
// unmunch and hunspell come from the Debian packages listed in tools/dict/PACKAGES. OUTPUT_DIR
// defaults to the repository's assets/ folder. The same package versions always give the same
// bytes: the words are folded, de-duplicated and sorted by byte order, and the spellings of
// each word are put in a fixed order.
//
// Folding follows the game's alphabet (src/tray/fold.cpp does the same in C++): upper case,
// accents and cedilla dropped, Œ and Æ spelled out, apostrophes dropped; only words of 3 to 16
// letters A-Z are kept, and none with K or W, which are never dealt. A word with a hyphen, a
// space or any other sign is left out, and so is any entry with a capital letter: names of
// people and places are no words of the game.
//
// Each word's value is its written spellings, as the sources give them (accents, ligatures,
// apostrophes), joined by "|": "123TELECHARGER=télécharger", "123PECHE=pêche|péché|pêché|pèche";
// a word written only as its own letters keeps the value 1 ("123CHAT=1").

import {execFileSync, spawn} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync, mkdirSync} from 'node:fs';
import {availableParallelism, tmpdir} from 'node:os';
import zlib from 'node:zlib';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const WORD_LIST = 'an-array-of-french-words';
const SPELLING = 'dictionary-fr';
const FREQUENCY = '@zxcvbn-ts/language-fr';

// Accented Latin letters and ligatures, lower and upper case, to their letters A-Z.
const ACCENTED = {};
const groups = {
  A: 'àáâãäåÀÁÂÃÄÅ',
  C: 'çÇ',
  E: 'èéêëÈÉÊË',
  I: 'ìíîïÌÍÎÏ',
  N: 'ñÑ',
  O: 'òóôõöÒÓÔÕÖ',
  U: 'ùúûüÙÚÛÜ',
  Y: 'ýÿÝŸ',
  AE: 'æÆ',
  OE: 'œŒ'
};
for (const [letters, chars] of Object.entries(groups)) {
  for (const ch of chars) ACCENTED[ch] = letters;
}

export function foldWord(word) {
  let out = '';
  for (const ch of word) {
    const cp = ch.codePointAt(0);
    if (cp >= 0x61 && cp <= 0x7a) out += String.fromCharCode(cp - 32);
    else if (cp >= 0x41 && cp <= 0x5a) out += ch;
    else if (ch === "'" || ch === '\u2019') continue;
    else if (cp >= 0x300 && cp <= 0x36f) continue; // a combining accent, as in decomposed text
    else if (Object.hasOwn(ACCENTED, ch)) out += ACCENTED[ch];
    else return '';
    if (out.length > 16) return '';
  }
  if (out.length < 3 || /[KW]/.test(out)) return '';
  return out;
}

// A written form the game may take: no capital letter (names), and it folds to a game word.
function lowerCaseGameForm(form) {
  return form === form.toLowerCase() && foldWord(form) !== '';
}

const byteOrder = (a, b) => (Buffer.compare(Buffer.from(a), Buffer.from(b)));

// ---------------------------------------------------------------------------------------------
// The Grammalecte dictionary, expanded.

// The affix file, read for what the expansion needs, and a copy of it for unmunch without the
// elisions: the prefix rules that glue l', d', qu', lorsqu'... to a word ("l'arbre", "qu'il",
// "d'hecto-": good spelling, but two words).
function readAffix(text) {
  const lines = text.split('\n');
  let flagMode = 'char';
  let noSuggest = null;
  const prefixRules = new Map(); // prefix flag -> {header line index, rules kept, rules dropped}
  const out = [];
  for (const raw of lines) {
    const f = raw.trim().split(/\s+/);
    if (f[0] === 'FLAG') flagMode = f[1];
    else if (f[0] === 'NOSUGGEST') noSuggest = f[1];
    if (f[0] === 'PFX' && f.length === 4 && !prefixRules.has(f[1])) {
      prefixRules.set(f[1], {header: out.length, cross: f[2], kept: 0, dropped: 0});
      out.push(null);
      continue;
    }
    if (f[0] === 'PFX' && f.length >= 5 && prefixRules.has(f[1])) {
      const rule = prefixRules.get(f[1]);
      if (/['’]/.test(f[3].split('/')[0])) {
        ++rule.dropped;
        continue;
      }
      ++rule.kept;
    }
    out.push(raw);
  }
  if (flagMode !== 'long') throw new Error(`unexpected FLAG ${flagMode} in the affix file`);
  const elisions = new Set();
  for (const [flag, rule] of prefixRules) {
    out[rule.header] = rule.kept ? `PFX ${flag} ${rule.cross} ${rule.kept}` : '';
    if (!rule.kept) elisions.add(flag);
  }
  return {noSuggest, elisions, withoutElisions: out.join('\n')};
}

// The dictionary's stems without the entries hunspell never proposes (unit symbols, ordinals,
// the elided fragments presqu' and quelqu') and without the elision flags.
function stemsForExpansion(dicText, affix) {
  const lines = dicText.split('\n').filter((l) => l.length > 0);
  const kept = [];
  for (const line of lines.slice(1)) {
    const [entry] = line.split(/[\t ]/);
    const slash = entry.indexOf('/');
    const word = slash < 0 ? entry : entry.slice(0, slash);
    const flags = slash < 0 ? '' : entry.slice(slash + 1);
    const pairs = flags.match(/[\s\S]{2}/g) ?? [];
    if (affix.noSuggest && pairs.includes(affix.noSuggest)) continue;
    const rest = pairs.filter((p) => !affix.elisions.has(p)).join('');
    kept.push(rest ? `${word}/${rest}` : word);
  }
  return {entries: lines.length - 1, text: `${kept.length}\n${kept.join('\n')}\n`};
}

// Runs hunspell -G on the forms, a few processes at once; returns the forms it accepts.
async function acceptedByHunspell(forms, dictBase, scratch) {
  const personal = join(scratch, 'personal.dic');
  writeFileSync(personal, '');
  const jobs = Math.max(1, Math.min(8, availableParallelism()));
  const size = Math.ceil(forms.length / jobs);
  const chunks = [];
  for (let i = 0; i < forms.length; i += size) chunks.push(forms.slice(i, i + size));
  const env = {...process.env, LC_ALL: 'C.UTF-8', LANG: 'C.UTF-8'};
  const runs = chunks.map(
    (chunk) =>
      new Promise((ok, fail) => {
        const p = spawn('hunspell', ['-d', dictBase, '-p', personal, '-i', 'UTF-8', '-G'], {env});
        const out = [];
        p.stdout.on('data', (d) => out.push(d));
        p.stderr.on('data', () => {});
        p.on('error', fail);
        p.on('close', (code) =>
          code === 0 ? ok(Buffer.concat(out).toString('utf8')) : fail(new Error(`hunspell: ${code}`)));
        p.stdin.end(chunk.join('\n') + '\n');
      })
  );
  const accepted = new Set();
  for (const text of await Promise.all(runs)) {
    for (const line of text.split('\n')) if (line) accepted.add(line);
  }
  return forms.filter((f) => accepted.has(f));
}

async function grammalecteForms(pkgDir) {
  const affPath = join(pkgDir, 'index.aff');
  const affix = readAffix(readFileSync(affPath, 'utf8'));
  const stems = stemsForExpansion(readFileSync(join(pkgDir, 'index.dic'), 'utf8'), affix);
  const scratch = mkdtempSync(join(tmpdir(), 'tivlo-dict-'));
  try {
    const dicPath = join(scratch, 'stems.dic');
    const affCopy = join(scratch, 'stems.aff');
    writeFileSync(dicPath, stems.text);
    writeFileSync(affCopy, affix.withoutElisions);
    const expanded = execFileSync('unmunch', [dicPath, affCopy], {
      maxBuffer: 1 << 30,
      stdio: ['ignore', 'pipe', 'ignore'],
      env: {...process.env, LC_ALL: 'C.UTF-8'}
    }).toString('utf8');
    // unmunch writes a form, and after a slash the flags it could not apply; a lone 0 is the
    // affix file's sign for "nothing appended".
    //
    // unmunch writes each stem on a line of its own, then the forms it makes of it: so each
    // form is known by its stem (the verb or noun it is a form of), and by the flags carried
    // over, what it is. A conjugated verb carries only the elisions of the pronouns ("n'",
    // "j'", "l'"... in lower case), a noun, an adjective or a participle used as one carries
    // the article's ("L'", "D'", "Q'").
    const candidates = new Set();
    const stemsOf = new Map(); // form -> Set of stems
    const plain = new Set(); // forms that are not only conjugated verbs
    let raw = 0;
    let stem = '';
    for (const line of expanded.split('\n')) {
      if (!line) continue;
      ++raw;
      const slash = line.indexOf('/');
      let form = slash < 0 ? line : line.slice(0, slash);
      if (slash >= 0 && form.endsWith('0')) form = form.slice(0, -1);
      if (slash < 0) stem = form;
      if (!lowerCaseGameForm(form)) continue;
      candidates.add(form);
      if (!stemsOf.has(form)) stemsOf.set(form, new Set());
      stemsOf.get(form).add(stem);
      const flags = slash < 0 ? [] : (line.slice(slash + 1).match(/[\s\S]{2}/g) ?? []);
      const conjugated = form !== stem && flags.length > 0 && flags.every((f) => /^[a-z]'$/.test(f));
      if (!conjugated) plain.add(form);
    }
    const sorted = [...candidates].sort(byteOrder);
    const accepted = await acceptedByHunspell(sorted, join(pkgDir, 'index'), scratch);
    return {entries: stems.entries, raw, candidates: sorted.length, forms: accepted, stemsOf, plain};
  } finally {
    rmSync(scratch, {recursive: true, force: true});
  }
}

// ---------------------------------------------------------------------------------------------

// Letters outside a-z: accented letters, ligatures, apostrophes.
const marks = (s) => [...s].filter((c) => !(c >= 'a' && c <= 'z')).length;

// The spellings of one word as the dictionary ordered them before it knew how common each is:
// those of the spelling dictionary first (the word list writes no ligature and no apostrophe,
// so "coeur" comes after "cœur"), and within each source the plainest first (fewest letters
// outside a-z), then byte order. Kept to count, in the note, the words whose first spelling
// the frequency list changed.
function plainestFirst(spellings) {
  const rank = ([s, src]) => [src.has('g') ? 0 : 1, marks(s)];
  return [...spellings]
    .sort((a, b) => {
      const [ra, rb] = [rank(a), rank(b)];
      return ra[0] - rb[0] || ra[1] - rb[1] || byteOrder(a[0], b[0]);
    })
    .map(([s]) => s);
}

// What the frequency list still gets wrong, one row a word: the spelling to put first, and why.
// The build stops on a row that names no spelling of its word, or that the rules already
// follow, so that the table only ever holds what it mends.
const FIRST_SPELLING = [
  ['PHOENIX', 'phœnix', "the list's phoenix is the English name (a city, a film's bird): French writes the ligature"]
];

// The spellings of one word, the one a player most likely meant first: those the frequency
// list holds, the most common first (it only orders: a spelling it holds that no dictionary
// gives is never added); then, of the others, the spelling dictionary's before the word list's,
// the forms that are not conjugated verbs before those that are ("pêche" before "pèche"), the
// plainest, then byte order. The table above has the last word.
function orderSpellings(spellings, rankOf, plainForms) {
  const key = ([s, src]) => [
    rankOf.get(s) ?? Infinity,
    src.has('g') ? 0 : 1,
    src.has('g') && !plainForms.has(s) ? 1 : 0,
    marks(s)
  ];
  const order = [...spellings]
    .sort((a, b) => {
      const [ka, kb] = [key(a), key(b)];
      for (let i = 0; i < ka.length; i++) {
        if (ka[i] !== kb[i]) return ka[i] < kb[i] ? -1 : 1;
      }
      return byteOrder(a[0], b[0]);
    })
    .map(([s]) => s);
  return order;
}

// Keys that are no words a player would spell, whichever source brings them:
//   - abbreviations, which a dictionary writes with a full stop (the sources write them
//     without it), from the tables of abbreviations at the front of French dictionaries;
//   - names of protocols and file formats;
//   - keys without a vowel (a, e, i, o, u, y): a French word of three letters or more always
//     holds one; those without are onomatopoeia (brrr, hmm, zzzz), abbreviations (pts) or
//     protocol names (http).
// The build stops on a row of the tables that matches no key, so that they hold no dead rows.
const ABBREVIATIONS = [
  'avr.', 'bibl.', 'bibliogr.', 'chap.', 'cit.', 'circ.', 'coll.', 'déc.', 'env.', 'etc.',
  'étym.', 'févr.', 'hab.', 'ibid.', 'janv.', 'juil.', 'litt.', 'nov.', 'oct.', 'suppl.', 'tél.'
];
const FORMAT_NAMES = ['ftp', 'ftps', 'http', 'https', 'tif', 'tifs'];
const noVowel = (w) => !/[AEIOUY]/.test(w);

function spread(list, n) {
  if (list.length <= n) return list;
  const out = [];
  for (let i = 0; i < n; i++) out.push(list[Math.floor(((i + 0.5) * list.length) / n)]);
  return out;
}

function packageInfo(name) {
  // The package's folder as npm laid it out (some packages export no package.json).
  const dir = join(here, 'node_modules', name);
  return {dir, pkg: JSON.parse(readFileSync(join(dir, 'package.json'), 'utf8'))};
}

function toolVersion(cmd) {
  try {
    return execFileSync('dpkg-query', ['-W', '-f=${Version}', cmd]).toString().trim();
  } catch {
    return 'unknown';
  }
}

async function main() {
  const outDir = resolve(process.argv[2] ?? join(here, '..', '..', 'assets'));

  const list = packageInfo(WORD_LIST);
  const listWords = JSON.parse(readFileSync(join(list.dir, 'index.json'), 'utf8'));
  const listLicence = readFileSync(join(list.dir, 'license'), 'utf8').replace(/\r\n/g, '\n').trimEnd();

  const spell = packageInfo(SPELLING);
  const spellLicence = readFileSync(join(spell.dir, 'license'), 'utf8').replace(/\r\n/g, '\n').trimEnd();
  const gram = await grammalecteForms(spell.dir);

  // The frequency list: French words by how often they are said, the most common first.
  const freq = packageInfo(FREQUENCY);
  const freqWords = JSON.parse(readFileSync(join(freq.dir, 'src', 'commonWords.json'), 'utf8'));
  const freqLicence = readFileSync(join(freq.dir, 'LICENSE.txt'), 'utf8').replace(/\r\n/g, '\n').trimEnd();
  const freqNotice = readFileSync(join(freq.dir, 'NOTICE.md'), 'utf8').replace(/\r\n/g, '\n').trimEnd();
  const rankOf = new Map();
  freqWords.forEach((w, i) => {
    if (!rankOf.has(w)) rankOf.set(w, i);
  });

  // folded word -> Map(spelling -> Set of sources: 'l' the list, 'g' Grammalecte)
  const words = new Map();
  const add = (form, src) => {
    const f = foldWord(form);
    if (!f) return;
    if (!words.has(f)) words.set(f, new Map());
    const sp = words.get(f);
    if (!sp.has(form)) sp.set(form, new Set());
    sp.get(form).add(src);
  };
  let listKept = 0;
  for (const w of listWords) {
    if (lowerCaseGameForm(w)) {
      ++listKept;
      add(w, 'l');
    }
  }
  for (const w of gram.forms) add(w, 'g');

  // No abbreviations, protocol names or vowelless keys.
  // The tables name written forms: the form goes, and its key with it when it was the key's
  // only spelling ("tél." goes, "tel" stays).
  const dropped = {abbreviations: [], formats: [], noVowel: []};
  const dropForm = (form, list) => {
    const w = foldWord(form);
    const sp = words.get(w);
    if (!sp || !sp.has(form)) return false;
    sp.delete(form);
    if (sp.size === 0) {
      words.delete(w);
      list.push(w);
    }
    return true;
  };
  for (const a of ABBREVIATIONS) {
    if (!a.endsWith('.') || !dropForm(a.slice(0, -1), dropped.abbreviations)) {
      throw new Error(`abbreviation ${a}: no such spelling`);
    }
  }
  for (const f of FORMAT_NAMES) {
    if (!dropForm(f, dropped.formats)) throw new Error(`format name ${f}: no such spelling`);
  }
  for (const w of [...words.keys()]) {
    if (noVowel(w)) {
      words.delete(w);
      dropped.noVowel.push(w);
    }
  }
  for (const list of Object.values(dropped)) list.sort(byteOrder);

  const sorted = [...words.keys()].sort(byteOrder);
  const values = new Map();
  const firstChanged = [];
  for (const w of sorted) {
    const order = orderSpellings(words.get(w), rankOf, gram.plain);
    const row = FIRST_SPELLING.find(([key]) => key === w);
    if (row) {
      const [, first, why] = row;
      if (!order.includes(first)) throw new Error(`${w}: ${first} is none of its spellings`);
      if (order[0] === first) throw new Error(`${w}: ${first} comes first without the table (${why})`);
      order.splice(order.indexOf(first), 1);
      order.unshift(first);
    }
    const value = order.join('|');
    if (value === 'false') throw new Error(`${w}: a value of "false" would make it no word`);
    values.set(w, value);
    if (plainestFirst(words.get(w))[0] !== order[0]) firstChanged.push(w);
  }
  for (const [key] of FIRST_SPELLING) {
    if (!values.has(key)) throw new Error(`first spelling of ${key}: no such key`);
  }

  // The common words: a key one of whose spellings, or the verb or noun a spelling is a form
  // of, stands in the frequency list.
  const common = sorted.filter((w) =>
    values.get(w).split('|').some((s) =>
      rankOf.has(s) || [...(gram.stemsOf.get(s) ?? [])].some((stem) => rankOf.has(stem))));
  // A word written as its own letters, and in no other way, keeps the value 1: most words are,
  // and spelling them out again would cost the browser a fifth more download.
  const stored = (w) => (values.get(w) === w.toLowerCase() ? '1' : values.get(w));
  for (const w of sorted) {
    if (stored(w) !== '1' && values.get(w).split('|').some((s) => foldWord(s) !== w)) {
      throw new Error(`${w}: a spelling that does not fold to it`);
    }
  }

  mkdirSync(outDir, {recursive: true});
  // The file carries the notice of the spelling dictionary's licence, which asks for it.
  const header = [
    `# The game's dictionary, built by tools/dict from ${WORD_LIST} (${list.pkg.license}) and from`,
    `# ${SPELLING}, Grammalecte's French spelling dictionary (${spell.pkg.license}); see dicto.md.`,
    '# This Source Code Form is subject to the terms of the Mozilla Public License, v. 2.0.',
    '# If a copy of the MPL was not distributed with this file, You can obtain one at',
    '# http://mozilla.org/MPL/2.0/.'
  ];
  const lines = [...header, '[dicto]', ...sorted.map((w) => `123${w}=${stored(w)}`)];
  writeFileSync(join(outDir, 'dicto.ini'), lines.join('\n') + '\n');
  // The common words, beside the dictionary: its keys, without their values.
  const commonHeader = [
    `# The common words of the game's dictionary (dicto.ini), built by tools/dict from it and`,
    `# from the frequency list of ${FREQUENCY} (${freq.pkg.license}: ${freqLicence.split('\n').filter((l) => l.startsWith('Copyright')).join('; ')}),`,
    '# itself drawn from OpenSubtitles 2024 via OPUS (https://opus.nlpl.eu/), under the Open Data',
    '# Commons Attribution License (ODC-BY); see dicto.md.'
  ];
  const commonLines = [...commonHeader, '[commun]', ...common.map((w) => `${w}=1`)];
  writeFileSync(join(outDir, 'commun.ini'), commonLines.join('\n') + '\n');

  // Counts for the note.
  const fromSource = (src) => sorted.filter((w) => [...words.get(w).values()].some((s) => s.has(src)));
  const onlyFrom = (src) =>
    sorted.filter((w) => [...words.get(w).values()].every((s) => s.size === 1 && s.has(src)));
  const listFolded = fromSource('l').length;
  const gramFolded = fromSource('g').length;
  const onlyList = onlyFrom('l');
  const onlyGram = onlyFrom('g');
  const several = sorted.filter((w) => words.get(w).size > 1).length;
  const accented = sorted.filter((w) => values.get(w).split('|')[0] !== w.toLowerCase()).length;

  const byLength = new Map();
  for (const w of sorted) byLength.set(w.length, (byLength.get(w.length) ?? 0) + 1);
  const table = [];
  for (let n = 3; n <= 16; n++) table.push(`| ${n} | ${byLength.get(n) ?? 0} |`);
  const sample = (ws) =>
    spread(ws.filter((w) => w.length >= 6), 16)
      .map((w) => values.get(w).split('|')[0])
      .join(', ');
  const copyright = listLicence.split('\n').find((l) => l.startsWith('Copyright')) ?? '';
  const gramVersion = (spellLicence.match(/version\s+([0-9.]+)/) ?? [])[1] ?? '?';
  const size = Buffer.byteLength(lines.join('\n') + '\n');
  const commonSize = Buffer.byteLength(commonLines.join('\n') + '\n');
  const byRank = firstChanged.filter((w) => rankOf.has(values.get(w).split('|')[0]));
  const byForm = firstChanged.filter((w) => !rankOf.has(values.get(w).split('|')[0]));
  const changes = (ws) =>
    spread(ws, 16).map((w) => `${plainestFirst(words.get(w))[0]} → ${values.get(w).split('|')[0]}`).join(', ');
  const droppedCount = Object.values(dropped).reduce((n, l) => n + l.length, 0);
  // What the spellings cost the browser's download: this file, and the same words all with
  // the value 1, compressed as the web build compresses them.
  const compressed = (text) => {
    const data = Buffer.from(text);
    const gz = zlib.gzipSync(data, {level: 9}).length;
    const br = zlib.brotliCompressSync(data, {
      params: {
        [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
        [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length
      }
    }).length;
    return {raw: data.length, gz, br};
  };
  const withSpellings = compressed(lines.join('\n') + '\n');
  const withoutSpellings = compressed([...header, '[dicto]', ...sorted.map((w) => `123${w}=1`)].join('\n') + '\n');
  const kib = (n) => `${Math.round(n / 1024)} KiB`;
  const goal = 1.5e6;
  const goalNote = (c) =>
    `The brotli copy is ${c.br <= goal ? 'within' : 'over'} the goal; the gzip one, which only a ` +
    `server that cannot send brotli would send, is ${c.gz <= goal ? 'within' : 'over'} it.`;
  const costRow = (name, c) => `| ${name} | ${kib(c.raw)} | ${kib(c.gz)} | ${kib(c.br)} |`;

  const note = `# dicto.ini — the game's dictionary

Generated file: do not edit by hand.

## Sources

| | \`${WORD_LIST}\` | \`${SPELLING}\` |
|---|---|---|
| what | a list of French words | Grammalecte's French spelling dictionary (“classique” v${gramVersion}), for Hunspell |
| npm version | ${list.pkg.version} | ${spell.pkg.version} |
| licence | ${list.pkg.license} (${copyright}; text below) | ${spell.pkg.license} (notice below; the licence text is \`assets/MPL-2.0.txt\`) |
| entries | ${listWords.length} words | ${gram.entries} stems; ${gram.raw} lines from unmunch, ${gram.candidates} lower-case forms that fold to a word of the game, ${gram.forms.length} of them accepted by hunspell |
| entries kept | ${listKept} | ${gram.forms.length} |
| words of the game | ${listFolded} | ${gramFolded} |
| words no other source has | ${onlyList.length} | ${onlyGram.length} |

The spelling dictionary is taken from npm rather than from Debian's \`hunspell-fr\`: the
lock file pins its exact bytes (version and checksum), whatever Debian release builds it, and
it is a newer edition (v${gramVersion}; Debian 12 ships v7.0). Only the programs come from Debian
(\`hunspell\` ${toolVersion('hunspell')}, \`unmunch\` from \`hunspell-tools\` ${toolVersion('hunspell-tools')},
listed in \`tools/dict/PACKAGES\`).

How the spelling dictionary is expanded: its stems are written out with \`unmunch\`, without
the entries Hunspell never proposes (unit symbols, ordinals, the fragments “presqu'” and
“quelqu'”) and without the elision prefixes (“l'arbre”, “qu'il”: good spelling, but two
words). \`unmunch\` does not know every rule of the affix file and writes forms that are no
words; every form is therefore checked with \`hunspell\` on the same dictionary, and only the
forms it accepts are kept.

A sample of the words each source adds to the other:

- only in \`${WORD_LIST}\`: ${sample(onlyList)}
- only in \`${SPELLING}\`: ${sample(onlyGram)}

## Rebuilding

From the repository's root (under a minute):

\`\`\`
scripts/deps.sh        # as root: unmunch and hunspell
cd tools/dict && npm ci && node make-dicto.mjs
\`\`\`

The same package versions always give the same bytes; a test rebuilds the file and compares.

## Format

Each entry is folded to the letters of the game: upper case, accents and cedilla dropped
(É→E, Ç→C), Œ→OE, Æ→AE, apostrophes dropped (“aujourd'hui” → AUJOURDHUI). Only words of 3 to
16 letters A–Z are kept; words holding K or W (never dealt), hyphenated compounds, entries with
any other sign and entries with a capital letter (names of people and places) are left out.
Duplicates are merged and the words sorted. Each word stands in section \`[dicto]\` as the key
\`123WORD\`; its value is the word as French writes it, or its several spellings joined by
\`|\`: \`123TELECHARGER=télécharger\`, \`123COEUR=cœur|coeur\`, \`123COTE=cote|coté|côte|côté\`.
A word written only as its own letters, and in no other way, keeps the value \`1\`
(\`123CHAT=1\`): most words are, and writing them out again would add a third to the
browser's download. The spellings come in a fixed
order, the one a player most likely meant first (see “How common each word is” below). No
value is \`false\`, so every key is a word.

Words: ${sorted.length}. With several spellings: ${several}. Written with an accent, a ligature
or an apostrophe (first spelling): ${accented}. File size: ${size} bytes.

What the spellings cost (gzip -9 and brotli 11 as the web build makes its copies; the browser
gets the brotli one; goal: at most 1.5 MB compressed):

| | raw | gzip -9 | brotli 11 |
|---|---:|---:|---:|
${costRow('\`dicto.ini\`', withSpellings)}
${costRow('the same words, every value 1', withoutSpellings)}

${goalNote(withSpellings)}

| letters | words |
|---|---|
${table.join('\n')}

## Left out

Keys that are no words a player would spell are left out, whichever source brings them
(${droppedCount} in all):

- abbreviations, which a dictionary writes with a full stop and the sources without it (the
  grammar checker that goes with the spelling dictionary reads the full stop apart): a table
  in \`make-dicto.mjs\`, taken from the lists of abbreviations at the front of French
  dictionaries: ${ABBREVIATIONS.join(', ')}; the form goes, and its key with it when it was
  the key's only spelling (${dropped.abbreviations.length} keys: ${dropped.abbreviations.map((w) => w.toLowerCase()).join(', ')});
  “tél.” goes and “tel” stays;
- names of protocols and file formats, a table too: ${FORMAT_NAMES.join(', ')} (${dropped.formats.length} keys);
- keys without a vowel (A, E, I, O, U, Y): a French word of three letters or more always holds
  one, and those without are onomatopoeia, abbreviations or protocol names;
  ${dropped.noVowel.length}: ${dropped.noVowel.map((w) => w.toLowerCase()).join(', ')}.

The build stops on a row of the tables that matches no key. Short words that are words stay
(\`sept\`, \`mars\`, \`zip\`, \`pop\`).

## How common each word is

The frequency list of \`${FREQUENCY}\` (npm version ${freq.pkg.version}, ${freq.pkg.license};
its list is drawn from the subtitles of OpenSubtitles, under ODC-BY: notice below) holds
${freqWords.length} French words in the order of how often they are said, accents kept. It is
used twice, and never adds a spelling (it holds misspellings too).

**The spelling a player meant comes first.** The spellings of each word are ordered: first
those the list holds, the most common first; then, of the others, the spelling dictionary's
before the word list's (the word list writes no ligature and no apostrophe), the forms that are
not conjugated verbs before those that are (the spelling dictionary's data tells them apart:
a conjugated form carries the elisions of the pronouns, “j'”, “n'”, the others those of the
article, “l'”, “d'”), then the plainest (fewest letters outside a–z), then byte order. A short
table in \`make-dicto.mjs\`, each row with its reason, mends what the data still gets wrong
(${FIRST_SPELLING.length} rows). Against the order used before (the spelling dictionary's first,
then the plainest, then byte order), ${firstChanged.length} words changed their first spelling:
${byRank.length} to a spelling of the list (${changes(byRank)}), and ${byForm.length} to a form
that is not a conjugated verb (${changes(byForm)}).

**The common words.** A word is common when one of its spellings, or the verb or noun a
spelling is a form of (its stem in the spelling dictionary: “mangerait” is a form of
“manger”), stands in the list: ${common.length} words. They are written, without their
spellings, to \`commun.ini\`, beside the dictionary (section \`[commun]\`, a key a word,
\`CHAT=1\`; ${commonSize} bytes): after a blow the game names the longest common word the
letters held, a word a player may know, rather than the longest of all.

## Licence of \`${WORD_LIST}\`

\`\`\`
${listLicence}
\`\`\`

## Licence and notice of \`${FREQUENCY}\`

\`\`\`
${freqLicence}
\`\`\`

\`\`\`
${freqNotice}
\`\`\`

## Notice of \`${SPELLING}\`

This Source Code Form is subject to the terms of the Mozilla Public License, v. 2.0. If a copy
of the MPL was not distributed with this file, You can obtain one at
http://mozilla.org/MPL/2.0/. The dictionary built from it, \`dicto.ini\`, is under the same
licence and carries this notice in its first lines; its source is the npm package named above
and the generator \`tools/dict/make-dicto.mjs\`.

\`\`\`
${spellLicence}
\`\`\`
`;
  writeFileSync(join(outDir, 'dicto.md'), note);
  process.stdout.write(`${sorted.length} words written to ${join(outDir, 'dicto.ini')}\n`);
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main().catch((e) => {
    process.stderr.write(`make-dicto: ${e.message}\n`);
    process.exit(1);
  });
}
