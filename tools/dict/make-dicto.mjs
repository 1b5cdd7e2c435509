#!/usr/bin/env node
// Builds the game's dictionary, assets/dicto.ini, and its note, assets/dicto.md, from the
// French word list of the npm package an-array-of-french-words (see package.json).
//
//   cd tools/dict && npm ci && node make-dicto.mjs [OUTPUT_DIR]
//
// OUTPUT_DIR defaults to the repository's assets/ folder. The same package version always
// gives the same bytes: the words are folded, de-duplicated and sorted by byte order.
//
// Folding follows the game's alphabet (src/tray/fold.cpp does the same in C++): upper case,
// accents and cedilla dropped, Œ and Æ spelled out, apostrophes dropped; only words of 3 to 16
// letters A-Z are kept, and none with K or W, which are never dealt. A word with a hyphen, a
// space or any other sign is left out.

import {readFileSync, writeFileSync, mkdirSync} from 'node:fs';
import {createRequire} from 'node:module';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(import.meta.url);
const SOURCE = 'an-array-of-french-words';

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

function main() {
  const outDir = resolve(process.argv[2] ?? join(here, '..', '..', 'assets'));
  const pkgDir = dirname(require.resolve(`${SOURCE}/package.json`));
  const pkg = JSON.parse(readFileSync(join(pkgDir, 'package.json'), 'utf8'));
  const source = JSON.parse(readFileSync(join(pkgDir, 'index.json'), 'utf8'));
  const licence = readFileSync(join(pkgDir, 'license'), 'utf8').replace(/\r\n/g, '\n').trimEnd();

  const words = new Set();
  for (const w of source) {
    const f = foldWord(w);
    if (f) words.add(f);
  }
  // Byte order; every word is A-Z only, so this is also alphabetical order.
  const sorted = [...words].sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));

  mkdirSync(outDir, {recursive: true});
  const lines = ['[dicto]', ...sorted.map((w) => `123${w}=1`)];
  writeFileSync(join(outDir, 'dicto.ini'), lines.join('\n') + '\n');

  const byLength = new Map();
  for (const w of sorted) byLength.set(w.length, (byLength.get(w.length) ?? 0) + 1);
  const table = [];
  for (let n = 3; n <= 16; n++) table.push(`| ${n} | ${byLength.get(n) ?? 0} |`);
  const copyright = licence.split('\n').find((l) => l.startsWith('Copyright')) ?? '';

  const note = `# dicto.ini — the game's dictionary

Generated file: do not edit by hand.

- Source: the npm package \`${SOURCE}\` version ${pkg.version} (${source.length} entries).
- Licence: ${pkg.license}. ${copyright}. The licence text is at the end of this note.
- Regenerate from the repository's root:

  \`\`\`
  cd tools/dict && npm ci && node make-dicto.mjs
  \`\`\`

  The same package version always gives the same bytes.

Each entry is folded to the letters of the game: upper case, accents and cedilla dropped
(É→E, Ç→C), Œ→OE, Æ→AE, apostrophes dropped. Only words of 3 to 16 letters A–Z are kept;
words holding K or W (never dealt), hyphenated compounds and entries with any other sign are
left out. Duplicates are merged and the words sorted. Each word stands in section \`[dicto]\`
as the key \`123WORD\` with the value \`1\`.

Words: ${sorted.length}.

| letters | words |
|---|---|
${table.join('\n')}

## Licence of the source word list

\`\`\`
${licence}
\`\`\`
`;
  writeFileSync(join(outDir, 'dicto.md'), note);
  process.stdout.write(`${sorted.length} words written to ${join(outDir, 'dicto.ini')}\n`);
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) main();
