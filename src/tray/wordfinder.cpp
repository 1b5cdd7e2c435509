/*
 * Finds the longest words that a set of letters can spell, and answers membership and counts, from
 * one of two stores. With a compiled image, searches walk its states; with a plain list, the
 * constructor packs the words by length into buckets with letter masks, and searches scan those.
 * Whether image_ is set decides the store in each query. Results come longest first, then
 * alphabetical. bestWords does without either store and goes through the keys of the data file at
 * each call.
 */
#include "tray/wordfinder.h"

#include <algorithm>

#include "runtime/dict_image.h"
#include "runtime/kvfiles.h"
#include "state/names.h"
#include "tray/dictionary.h"
#include "tray/fold.h"

namespace tivlo {

namespace {

constexpr std::size_t kMinLetters = kShortestWord;
constexpr std::size_t kMaxLetters = kLongestWord;

using Counts = std::array<std::uint8_t, 26>;

// Letter counts of a text; characters other than A-Z are ignored.
Counts countLetters(std::string_view letters) {
  Counts counts{};
  for (char c : letters) {
    if (c >= 'A' && c <= 'Z') {
      auto& n = counts[static_cast<std::size_t>(c - 'A')];
      // Stops at 255, as an 8-bit count would wrap to 0 on a long text.
      if (n < 255) ++n;
    }
  }
  return counts;
}

// The word must hold only A-Z, since each character becomes an index without a check; callers pass
// words that isGameWord has accepted. With one E and two L in hand, "ELLE" fails at its second E.
bool canSpell(const Counts& have, std::string_view word) {
  Counts used{};
  for (char c : word) {
    const auto i = static_cast<std::size_t>(c - 'A');
    if (++used[i] > have[i]) return false;
  }
  return true;
}

std::size_t totalLetters(const Counts& counts) {
  std::size_t total = 0;
  for (auto n : counts) total += n;
  return total;
}

// Longest first, then alphabetical.
bool longerFirst(std::string_view a, std::string_view b) {
  return a.size() != b.size() ? a.size() > b.size() : a < b;
}

// The word of a dictionary key ("123CHAT" -> "CHAT"), or "" when the key cannot be one the
// game looks up.
std::string_view wordOfKey(std::string_view key) {
  const std::string_view prefix = names::kDictPrefix;
  if (key.substr(0, prefix.size()) != prefix) return {};
  const auto word = key.substr(prefix.size());
  // The result points into key, so callers copy it into a string of their own.
  return isGameWord(word) ? word : std::string_view{};
}

// The words below a state of the compiled dictionary that the letters in hand can spell, one
// walk depth first in alphabetical order, kept by length. A branch is left as soon as no word
// below it can be as long as the n-th longest found so far.
struct Search {
  const dict::Image& image;
  // The letters still in hand at this point of the walk; below() takes one out before it goes
  // deeper and puts it back afterwards.
  Counts have;
  std::size_t n;
  std::array<std::vector<std::string>, kMaxLetters + 1> byLength{};
  std::array<std::size_t, kMaxLetters + 2> atLeast{};  // words found of this length or more
  std::size_t shortest = kMinLetters;                  // no shorter word can still count
  char word[kMaxLetters + 1] = {};

  const std::uint16_t* lengthsAfter = image.lengthsTable();

  // Goes through the edges of one state, which stand one after another up to the one marked last.
  // The state must not be 0: callers take that as having nothing below.
  void below(std::uint32_t state, std::size_t depth) {
    for (std::uint32_t e = state;; ++e) {
      const dict::Edge edge = image.edge(e);
      const char c = edge.label;
      if (c >= 'A' && c <= 'Z' && c != 'K' && c != 'W') {
        auto& count = have[static_cast<std::size_t>(c - 'A')];
        // Bit 0 means a word ends on this letter, bit b that one ends b letters further on. With
        // bits 0 and 2 set at depth 2, words of 3 and 5 letters exist and reach is 2 + 1 + 2 = 5.
        // Zero is tested first because __builtin_clz has no defined result for it.
        const std::uint32_t lengths = lengthsAfter[e];
        // The longest word below, in letters from the top.
        const std::size_t reach =
            lengths ? depth + 1 + static_cast<std::size_t>(31 - __builtin_clz(lengths)) : 0;
        if (count > 0 && reach >= shortest) {
          word[depth] = c;
          if ((lengths & 1u) != 0 && depth + 1 >= shortest) keep(depth + 1);
          // The depth limit keeps the index into word, and the length given to keep(), within
          // their arrays.
          if (edge.next && depth + 1 < kMaxLetters) {
            --count;
            below(edge.next, depth + 1);
            ++count;
          }
        }
      }
      if (edge.last) return;
    }
  }

  void keep(std::size_t letters) {
    // The length is passed because word may still hold letters of a longer branch walked earlier.
    byLength[letters].emplace_back(word, letters);
    // With n = 2 and words of 5 and 6 letters found, atLeast is 2 for lengths 3 to 5 and 1 for 6,
    // so shortest rises from 3 to 5 and other 5-letter words are still collected.
    for (std::size_t len = kMinLetters; len <= letters; ++len) ++atLeast[len];
    // n words of `shortest` letters or more are in hand: a shorter one can no longer count.
    while (shortest < kMaxLetters && atLeast[shortest + 1] >= n) ++shortest;
  }

  // Moves the stored words out, so it can serve only once per search.
  std::vector<std::string> result() {
    std::vector<std::string> out;
    for (std::size_t len = kMaxLetters; len >= kMinLetters && out.size() < n; --len)
      for (std::string& w : byLength[len]) {
        // A length may hold more words than there is room for; they were stored in alphabetical
        // order, so the cut keeps the first ones.
        if (out.size() == n) break;
        out.push_back(std::move(w));
      }
    return out;
  }
};

}  // namespace

WordFinder::WordFinder(std::shared_ptr<const dict::Image> image)
    : WordFinder(std::move(image), names::kDictSection, names::kDictPrefix) {}

WordFinder::WordFinder(std::shared_ptr<const dict::Image> image, std::string_view section,
                       std::string_view prefix)
    : image_(std::move(image)), section_(section), prefix_(prefix) {
  // Section and prefix are walked once here, and searches start from this state; 0 is treated as
  // having no words.
  if (image_) words_ = image_->stateAfter(section_, prefix_);
}

WordFinder::WordFinder(const std::vector<std::string>& words) {
  // The words of each length in alphabetical order; a list already in that order (the game's
  // dictionary is) is not sorted again.
  std::array<std::vector<std::string_view>, kMaxLetters + 1> kept;
  for (const auto& w : words) {
    // These views point into the caller's list and last only for the constructor; the buckets keep
    // copies of the letters.
    if (isGameWord(w)) kept[w.size()].emplace_back(w);
  }
  for (std::size_t len = kMinLetters; len <= kMaxLetters; ++len) {
    std::vector<std::string_view>& same = kept[len];
    // The order is needed twice: unique() drops only neighbouring duplicates, and contains()
    // searches the bucket by halves.
    if (!std::is_sorted(same.begin(), same.end())) std::sort(same.begin(), same.end());
    same.erase(std::unique(same.begin(), same.end()), same.end());
    Bucket& bucket = byLength_[len];
    // Words are packed without separators: word i starts at i * len and its signature has index i.
    // In the 5-letter bucket, word 2 takes characters 10 to 14.
    bucket.letters.reserve(same.size() * len);
    bucket.signatures.reserve(same.size());
    for (std::string_view w : same) {
      Signature sig{0, 0, 0};
      for (char c : w) {
        const std::uint32_t bit = 1u << static_cast<unsigned>(c - 'A');
        // The highest mask goes first, so each line sees the masks as the earlier letters left
        // them; setting once first would mark a single letter as doubled. "ELLE" ends with E and L
        // in both once and twice, and nothing in thrice.
        if (sig.twice & bit) sig.thrice |= bit;
        if (sig.once & bit) sig.twice |= bit;
        sig.once |= bit;
      }
      bucket.letters.append(w);
      bucket.signatures.push_back(sig);
    }
  }
}

WordFinder WordFinder::fromDictionary(KeyValueFiles& files, std::string_view fileName) {
  files.open(fileName, Place::Data);
  // The finder holds its own shared pointer to the image, so the file can be closed before the
  // first search.
  if (auto image = files.image()) {
    files.close();
    return WordFinder(std::move(image));
  }
  std::vector<std::string> words;
  for (const auto& key : files.keys(names::kDictSection)) {
    const auto word = wordOfKey(key);
    // A key may be stored with the missing marker as its value, so its presence is not enough. The
    // check reads the value and needs the file still open.
    if (!word.empty() && dictionaryHolds(files, key)) words.emplace_back(word);
  }
  files.close();
  return WordFinder(words);
}

std::vector<std::string> WordFinder::best(std::string_view letters, std::size_t n) const {
  std::vector<std::string> found;
  if (n == 0) return found;
  const Counts have = countLetters(letters);
  std::uint32_t once = 0;
  std::uint32_t twice = 0;
  std::uint32_t thrice = 0;
  // The same three masks for the letters in hand. Four E set the E bit in all three, so they
  // cannot tell three from four.
  for (std::size_t i = 0; i < have.size(); ++i) {
    if (have[i] >= 1) once |= 1u << i;
    if (have[i] >= 2) twice |= 1u << i;
    if (have[i] >= 3) thrice |= 1u << i;
  }

  // No word can use more letters than are in hand: with 5 letters, the scan starts at the 5-letter
  // bucket.
  const std::size_t longest = std::min(kMaxLetters, totalLetters(have));
  if (image_) {
    if (!words_ || longest < kMinLetters) return found;
    Search search{*image_, have, n};
    search.below(words_, 0);
    return search.result();
  }
  for (std::size_t len = longest; len >= kMinLetters; --len) {
    const Bucket& bucket = byLength_[len];
    const std::size_t count = bucket.signatures.size();
    const Signature* sig = bucket.signatures.data();
    for (std::size_t i = 0; i < count; ++i) {
      // Looks for bits the word needs and the hand lacks. With a single E in hand, "ELLE" is
      // dropped by the second test without its letters being read.
      if ((sig[i].once & ~once) != 0 || (sig[i].twice & ~twice) != 0) continue;
      // A word with no letter three times is settled by the masks; the rare others are
      // counted out.
      const std::string_view word(bucket.letters.data() + i * len, len);
      if (sig[i].thrice != 0 && ((sig[i].thrice & ~thrice) != 0 || !canSpell(have, word))) {
        continue;
      }
      found.emplace_back(word);
      // Lengths go down and each bucket is alphabetical, so the first n matches are already the
      // best ones.
      if (found.size() == n) return found;
    }
  }
  return found;
}

bool WordFinder::contains(std::string_view word) const {
  // Also keeps the word's length within the range of the buckets indexed below.
  if (!isGameWord(word)) return false;
  if (image_) {
    const auto v = image_->find(section_, prefix_ + std::string(word));
    return v && *v != names::kDictMissing;
  }
  const Bucket& bucket = byLength_[word.size()];
  const std::size_t len = word.size();
  std::size_t lo = 0;
  std::size_t hi = bucket.signatures.size();
  // If the word is present, its index lies in lo up to but not including hi; each turn shrinks
  // that range until it is empty.
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    const std::string_view at(bucket.letters.data() + mid * len, len);
    if (at == word) return true;
    if (at < word) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return false;
}

bool WordFinder::empty() const {
  if (image_) {
    for (std::uint32_t e = words_; e;) {  // a word of the game's letters below "123"
      // At this top level bit b stands for a word of b + 1 letters, so shifting by 2 discards
      // words of one and two letters.
      if ((image_->lengthsAfter(e) >> (kMinLetters - 1)) != 0) return false;
      if (image_->edge(e).last) break;
      ++e;
    }
    return true;
  }
  return size() == 0;
}

std::size_t WordFinder::size() const {
  if (image_) {
    std::size_t total = 0;
    // Each length costs a walk of its own through the image: 14 walks for lengths 3 to 16.
    for (std::size_t len = kMinLetters; len <= kMaxLetters; ++len) total += countOfLength(len);
    return total;
  }
  std::size_t total = 0;
  for (const auto& bucket : byLength_) total += bucket.signatures.size();
  return total;
}

std::size_t WordFinder::countOfLength(std::size_t letters) const {
  if (image_) {
    if (!words_ || letters < kMinLetters || letters > kMaxLetters) return 0;
    Counts plenty;
    // With 255 of each letter, no word of up to 16 letters can run out, so the hand excludes none.
    plenty.fill(255);
    // With the largest possible n, keep() never raises shortest, and the walk does not stop early.
    Search search{*image_, plenty, static_cast<std::size_t>(-1)};
    // Skips branches that cannot reach this length. Longer words are collected too, but only the
    // bucket of this length is counted.
    search.shortest = letters;
    search.below(words_, 0);
    return search.byLength[letters].size();
  }
  return letters < byLength_.size() ? byLength_[letters].signatures.size() : 0;
}

std::vector<std::string> bestWords(KeyValueFiles& files, std::string_view fileName,
                                   std::string_view letters, std::size_t n) {
  std::vector<std::string> found;
  files.open(fileName, Place::Data);
  if (n > 0) {
    const Counts have = countLetters(letters);
    std::vector<std::string> candidates;
    for (const auto& key : files.keys(names::kDictSection)) {
      const auto word = wordOfKey(key);
      // Tests the key alone; values are left for the loop below, which may need only a few of
      // them.
      if (!word.empty() && canSpell(have, word)) candidates.emplace_back(word);
    }
    // Sorting before any value is read lets the loop stop at the n-th word that the dictionary
    // holds.
    std::sort(candidates.begin(), candidates.end(), longerFirst);
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (const auto& word : candidates) {
      if (dictionaryHolds(files, dictionaryKey(word))) found.push_back(word);
      if (found.size() == n) break;
    }
  }
  files.close();
  return found;
}

}  // namespace tivlo
