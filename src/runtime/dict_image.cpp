#include "runtime/dict_image.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>
#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "runtime/ini.h"
#include "runtime/utf8.h"

namespace tivlo::dict {

namespace {

// The layout, in 32-bit words: the header, then the edges (one word each), the value samples,
// the sections, the marks and the value stream.
constexpr std::uint32_t kMagic = 0x49445654;  // "TVDI"
constexpr std::uint32_t kVersion = 2;
constexpr std::size_t kHeaderWords = 30;
constexpr std::uint32_t kSample = 16;  // values between two samples
constexpr std::uint32_t kMaxEdges = 1u << 23;
constexpr std::size_t kMarkBytes = 8;  // a mark: its length, then up to 7 bytes

enum Header : std::size_t {
  kMagicAt = 0,
  kVersionAt = 1,
  kSourceSizeAt = 2,  // two words
  kSourceHashAt = 4,  // two words
  kTotalAt = 6,
  kAlphabetSizeAt = 7,
  kAlphabetAt = 8,  // 64 bytes, 16 words
  kEdgesAt = 24,
  kSectionsAt = 25,
  kValuesAt = 26,
  kStreamAt = 27,
  kMarksAt = 28,
  kSectionBytesAt = 29,
};

// The ops of a value's stream, read against the key's letters (the base).
constexpr unsigned char kRestEnd = 0x00;  // the rest of the base, then the end
constexpr unsigned char kEnd = 0x01;
constexpr unsigned char kCopy = 0x02;  // 0x02..0x1F: copy 1..30 letters of the base
constexpr unsigned char kCopyMost = 0x1F;
constexpr unsigned char kSkip = 0x20;     // drop one letter of the base
constexpr unsigned char kRestart = 0x21;  // back to the base's first letter
constexpr unsigned char kLiteral = 0x22;  // a length byte, then that many bytes
constexpr unsigned char kMarkFor1 = 0x40, kMarkFor0 = 0x80, kMarkFor2 = 0xC0;  // | mark

std::uint64_t mix(std::uint64_t h) {
  h ^= h >> 31;
  h *= 0x9E3779B97F4A7C15ull;
  h ^= h >> 29;
  return h;
}

std::string baseOf(std::string_view key) {
  std::size_t from = 0;
  while (from < key.size() && key[from] >= '0' && key[from] <= '9') ++from;
  std::string base(key.substr(from));
  for (char& c : base)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return base;
}

// One value's ops from stream[at], written into out; the position after its end. Reads
// nothing past `size`, whatever the bytes say.
std::size_t decode(const unsigned char* stream, std::size_t size, std::size_t at,
                   std::string_view base, const std::vector<std::string>& marks, std::string* out) {
  std::size_t i = 0;
  auto take = [&](std::size_t n) {
    n = std::min(n, base.size() - i);
    if (out) out->append(base.substr(i, n));
    i += n;
  };
  while (at < size) {
    const unsigned char op = stream[at++];
    if (op == kRestEnd) {
      take(base.size());
      return at;
    }
    if (op == kEnd) return at;
    if (op <= kCopyMost) {
      take(std::size_t{op} - kCopy + 1);
    } else if (op == kSkip) {
      if (i < base.size()) ++i;
    } else if (op == kRestart) {
      i = 0;
    } else if (op == kLiteral) {
      if (at >= size) return at;
      const std::size_t len = stream[at];
      ++at;
      const std::size_t n = std::min(len, size - at);
      if (out) out->append(reinterpret_cast<const char*>(stream + at), n);
      at += n;
    } else if (op >= kMarkFor1) {
      const std::size_t m = op & 0x3Fu;
      if (m < marks.size() && out) *out += marks[m];
      const std::size_t consumed = op >= kMarkFor2 ? 2 : op >= kMarkFor0 ? 0 : 1;
      i = std::min(base.size(), i + consumed);
    } else {
      return at;  // no such op: the value ends there
    }
  }
  return at;
}

// The length of one UTF-8 character at s[at] (1 for a byte that starts none).
std::size_t charLength(std::string_view s, std::size_t at) { return utf8::decode(s, at).length; }

bool isBaseLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// The ops that give `value` from `base`; verified by the decoder, and written as plain bytes
// when the short form would not give it back.
std::string encode(std::string_view value, std::string_view base,
                   const std::vector<std::string>& marks) {
  std::string ops;
  auto literal = [&ops](std::string_view bytes) {
    while (!bytes.empty()) {
      const std::size_t n = std::min<std::size_t>(bytes.size(), 255);
      ops += static_cast<char>(kLiteral);
      ops += static_cast<char>(n);
      ops.append(bytes.substr(0, n));
      bytes.remove_prefix(n);
    }
  };
  std::size_t i = 0, v = 0, copies = 0;
  auto flush = [&] {
    while (copies) {
      const std::size_t n = std::min<std::size_t>(copies, kCopyMost - kCopy + 1);
      ops += static_cast<char>(kCopy + n - 1);
      copies -= n;
    }
  };
  for (;;) {
    if (value.substr(v) == base.substr(i)) {
      flush();
      ops += static_cast<char>(kRestEnd);
      break;
    }
    if (v == value.size()) {
      flush();
      ops += static_cast<char>(kEnd);
      break;
    }
    if (i < base.size() && value[v] == base[i]) {
      ++copies, ++v, ++i;
      continue;
    }
    flush();
    const std::size_t n = charLength(value, v);
    const std::string_view c = value.substr(v, n);
    const auto mark = std::find(marks.begin(), marks.end(), c);
    // How many letters of the base the character stands for: the count after which the
    // value and the base go on alike.
    std::size_t consumed = 0;
    if (!isBaseLetter(c[0]) || n > 1) {
      const std::string_view after = value.substr(v + n);
      for (std::size_t k : {std::size_t{1}, std::size_t{2}}) {
        if (i + k > base.size()) continue;
        const std::string_view rest = base.substr(i + k);
        if ((after.empty() && rest.empty()) ||
            (!after.empty() && !rest.empty() && after[0] == rest[0])) {
          consumed = k;
          break;
        }
      }
    }
    if (mark != marks.end()) {
      const auto m = static_cast<unsigned char>(mark - marks.begin());
      const unsigned char kind = consumed == 1 ? kMarkFor1 : consumed == 2 ? kMarkFor2 : kMarkFor0;
      ops += static_cast<char>(kind | m);
      i += consumed;
    } else {
      literal(c);
      for (std::size_t k = 0; k < consumed; ++k) ops += static_cast<char>(kSkip);
      i += consumed;
    }
    v += n;
    if (c == "|") {
      ops += static_cast<char>(kRestart);
      i = 0;
    }
  }
  std::string back;
  const auto* p = reinterpret_cast<const unsigned char*>(ops.data());
  if (decode(p, ops.size(), 0, base, marks, &back) == ops.size() && back == value) return ops;
  ops.clear();
  literal(value);
  ops += static_cast<char>(kEnd);
  return ops;
}

// --- The automaton's construction: sorted keys, one register of states (Daciuk et al.) -------

struct Arc {
  unsigned char label;
  Ends ends;
  std::uint32_t child;
};
struct Node {
  std::vector<Arc> arcs;
};

class Builder {
 public:
  Builder() { nodes_.emplace_back(); }  // 0: no arcs (every leaf)

  // The keys of one section, sorted and distinct; its root.
  std::uint32_t section(const std::vector<std::pair<std::string, Ends>>& keys) {
    std::vector<std::uint32_t> path{fresh()};
    std::string_view prev;
    for (const auto& [key, ends] : keys) {
      std::size_t common = 0;
      while (common < prev.size() && common < key.size() && prev[common] == key[common]) ++common;
      settle(path, common);
      for (std::size_t d = common; d < key.size(); ++d) {
        const std::uint32_t child = fresh();
        nodes_[path[d]].arcs.push_back(Arc{static_cast<unsigned char>(key[d]),
                                           d + 1 == key.size() ? ends : Ends::None, child});
        path.push_back(child);
      }
      prev = key;
    }
    settle(path, 0);
    return enroll(path[0]);
  }
  const std::vector<Node>& nodes() const { return nodes_; }

 private:
  std::uint32_t fresh() {
    if (!free_.empty()) {
      const std::uint32_t id = free_.back();
      free_.pop_back();
      return id;
    }
    nodes_.emplace_back();
    return static_cast<std::uint32_t>(nodes_.size() - 1);
  }
  // The states below depth `keep` of the path are final: each is swapped for its equal.
  void settle(std::vector<std::uint32_t>& path, std::size_t keep) {
    while (path.size() > keep + 1) {
      const std::uint32_t child = path.back();
      path.pop_back();
      nodes_[path.back()].arcs.back().child = enroll(child);
    }
  }
  std::uint32_t enroll(std::uint32_t id) {
    if (nodes_[id].arcs.empty()) {
      if (id != 0) free_.push_back(id);
      return 0;
    }
    std::string sig;
    for (const Arc& a : nodes_[id].arcs) {
      sig += static_cast<char>(a.label);
      sig += static_cast<char>(a.ends);
      sig.append(reinterpret_cast<const char*>(&a.child), sizeof a.child);
    }
    const auto [it, added] = register_.try_emplace(std::move(sig), id);
    if (!added) {
      nodes_[id].arcs.clear();
      free_.push_back(id);
    }
    return it->second;
  }

  std::vector<Node> nodes_;
  std::vector<std::uint32_t> free_;
  std::unordered_map<std::string, std::uint32_t> register_;
};

void putWord(std::vector<std::uint32_t>& out, std::size_t at, std::uint32_t w) { out[at] = w; }

}  // namespace

namespace {

// The slice hash: eight lanes of 64 bits take a stripe of 64 bytes at a time, each lane its
// eight bytes twice: added whole into the next lane, and as the product of their two halves
// once mixed with a key into its own (so no edit of them leaves both lanes as they were).
// Each stripe of a round of 16 has keys of its own, so stripes that change places change the
// hash; after every round each lane is scrambled (a one-to-one step: no difference is lost).
constexpr std::size_t kLanes = 8, kStripe = 64, kRound = 16;

constexpr std::uint64_t splitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
struct Keys {
  std::uint64_t stripe[kLanes + kRound - 1];  // stripe s, lane i: stripe[s + i]
  std::uint64_t scramble[kLanes];
};
constexpr Keys makeKeys() {
  Keys k{};
  std::uint64_t x = 0x7469766C6F646963ull;
  for (std::uint64_t& v : k.stripe) v = splitMix(x);
  for (std::uint64_t& v : k.scramble) v = splitMix(x);
  return k;
}
constexpr Keys kKeys = makeKeys();
constexpr std::uint32_t kScramblePrime = 0x9E3779B1u;

#if defined(__SSE2__)
void accumulateSse2(std::uint64_t* acc, const unsigned char* p, std::size_t stripes) {
  __m128i a[4];
  for (std::size_t j = 0; j < 4; ++j)
    a[j] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(acc + 2 * j));
  for (std::size_t s = 0; s < stripes; ++s) {
    for (std::size_t j = 0; j < 4; ++j) {
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + kStripe * s + 16 * j));
      const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeys.stripe + s + 2 * j));
      const __m128i dk = _mm_xor_si128(d, k);
      const __m128i high = _mm_shuffle_epi32(dk, _MM_SHUFFLE(0, 3, 0, 1));
      const __m128i product = _mm_mul_epu32(dk, high);
      const __m128i swapped = _mm_shuffle_epi32(d, _MM_SHUFFLE(1, 0, 3, 2));
      a[j] = _mm_add_epi64(a[j], _mm_add_epi64(swapped, product));
    }
  }
  for (std::size_t j = 0; j < 4; ++j)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(acc + 2 * j), a[j]);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The same steps two lanes wider, where the processor has them.
__attribute__((target("avx2"))) void accumulateAvx2(std::uint64_t* acc, const unsigned char* p,
                                                    std::size_t stripes) {
  __m256i a[2];
  for (std::size_t j = 0; j < 2; ++j)
    a[j] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(acc + 4 * j));
  for (std::size_t s = 0; s < stripes; ++s) {
    for (std::size_t j = 0; j < 2; ++j) {
      const __m256i d =
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + kStripe * s + 32 * j));
      const __m256i k =
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kKeys.stripe + s + 4 * j));
      const __m256i dk = _mm256_xor_si256(d, k);
      const __m256i high = _mm256_shuffle_epi32(dk, _MM_SHUFFLE(0, 3, 0, 1));
      const __m256i product = _mm256_mul_epu32(dk, high);
      const __m256i swapped = _mm256_shuffle_epi32(d, _MM_SHUFFLE(1, 0, 3, 2));
      a[j] = _mm256_add_epi64(a[j], _mm256_add_epi64(swapped, product));
    }
  }
  for (std::size_t j = 0; j < 2; ++j)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(acc + 4 * j), a[j]);
}

void accumulate(std::uint64_t* acc, const unsigned char* p, std::size_t stripes) {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2)
    accumulateAvx2(acc, p, stripes);
  else
    accumulateSse2(acc, p, stripes);
}
#else
void accumulate(std::uint64_t* acc, const unsigned char* p, std::size_t stripes) {
  accumulateSse2(acc, p, stripes);
}
#endif
#else
std::uint64_t load8(const unsigned char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

void accumulate(std::uint64_t* acc, const unsigned char* p, std::size_t stripes) {
  for (std::size_t s = 0; s < stripes; ++s) {
    for (std::size_t i = 0; i < kLanes; ++i) {
      const std::uint64_t d = load8(p + kStripe * s + 8 * i);
      const std::uint64_t k = d ^ kKeys.stripe[s + i];
      acc[i ^ 1] += d;
      acc[i] += (k & 0xFFFFFFFFu) * (k >> 32);
    }
  }
}
#endif

void scramble(std::uint64_t* acc) {
  for (std::size_t i = 0; i < kLanes; ++i) {
    std::uint64_t a = acc[i];
    a ^= a >> 47;
    a ^= kKeys.scramble[i];
    acc[i] = a * kScramblePrime;
  }
}

}  // namespace

std::uint64_t sliceHash(std::string_view slice) {
  const auto* p = reinterpret_cast<const unsigned char*>(slice.data());
  std::size_t n = slice.size();
  std::uint64_t acc[kLanes] = {kScramblePrime,        0x9E3779B185EBCA87ull, 0xC2B2AE3D27D4EB4Full,
                               0x165667B19E3779F9ull, 0x85EBCA77C2B2AE63ull, 0x27D4EB2F165667C5ull,
                               0x9E3779B97F4A7C15ull, 0xD6E8FEB86659FD93ull};
  while (n >= kStripe) {
    const std::size_t stripes = std::min(n / kStripe, kRound);
    accumulate(acc, p, stripes);
    scramble(acc);
    p += stripes * kStripe;
    n -= stripes * kStripe;
  }
  std::uint64_t h = slice.size() * 0x9E3779B185EBCA87ull;
  for (const std::uint64_t a : acc) h = mix(h ^ a);
  for (; n > 0; ++p, --n) h = mix(h ^ *p);
  return mix(h);
}

std::uint64_t joinSlices(std::uint64_t size, const std::uint64_t* slices, std::size_t count) {
  std::uint64_t h = mix(size * 0xD6E8FEB86659FD93ull + count);
  for (std::size_t k = 0; k < count; ++k) h = mix(h ^ slices[k]) + 0x9E3779B97F4A7C15ull;
  return mix(h);
}

std::uint64_t contentHash(std::string_view bytes) {
  std::vector<std::uint64_t> slices;
  slices.reserve(bytes.size() / kHashSlice + 1);
  for (std::size_t at = 0; at < bytes.size(); at += kHashSlice)
    slices.push_back(sliceHash(bytes.substr(at, kHashSlice)));
  return joinSlices(bytes.size(), slices.data(), slices.size());
}

std::optional<std::string> compile(const ini::Index& text, std::string* why) {
  auto refuse = [why](std::string reason) -> std::optional<std::string> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  // What each section holds, sorted by the bytes of its keys.
  struct Held {
    std::string name;
    std::vector<std::pair<std::string, Ends>> keys;
    std::vector<std::string> values;  // of the keys that end Other, in key order
  };
  std::vector<Held> sections;
  std::array<bool, 256> used{};
  std::map<std::string, std::size_t> markUses;
  for (const std::string_view name : text.sectionNames()) {
    Held held{std::string(name), {}, {}};
    std::vector<std::string> keys = text.keys(name);
    std::sort(keys.begin(), keys.end());
    for (std::string& key : keys) {
      for (const char c : key) {
        const auto b = static_cast<unsigned char>(c);
        if ((c >= 'a' && c <= 'z') || b < 0x20)
          return refuse("the key " + key + " holds a lower-case letter or a control character");
        used[b] = true;
      }
      const std::string value(*text.find(name, key));
      Ends ends = value == "1" ? Ends::One : value == "false" ? Ends::False : Ends::Other;
      if (ends == Ends::Other) {
        for (std::size_t at = 0; at < value.size();) {
          const std::size_t n = charLength(value, at);
          if (n > 1 || !isBaseLetter(value[at])) ++markUses[value.substr(at, n)];
          at += n;
        }
        held.values.push_back(value);
      }
      held.keys.emplace_back(std::move(key), ends);
    }
    sections.push_back(std::move(held));
  }
  std::string alphabet;
  for (std::size_t b = 0; b < used.size(); ++b)
    if (used[b]) alphabet += static_cast<char>(b);
  if (alphabet.size() > 64) return refuse("the keys hold more than 64 distinct bytes");
  std::array<unsigned char, 256> labelOf{};
  for (std::size_t k = 0; k < alphabet.size(); ++k)
    labelOf[static_cast<unsigned char>(alphabet[k])] = static_cast<unsigned char>(k);

  // The marks: the 64 characters most used in values (ties in byte order).
  std::vector<std::pair<std::size_t, std::string>> byUse;
  for (const auto& [mark, uses] : markUses)
    if (mark.size() < kMarkBytes) byUse.emplace_back(uses, mark);
  std::stable_sort(byUse.begin(), byUse.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> marks;
  for (std::size_t k = 0; k < byUse.size() && k < 64; ++k) marks.push_back(byUse[k].second);

  Builder builder;
  std::vector<std::uint32_t> roots;
  roots.reserve(sections.size());
  for (const Held& s : sections) roots.push_back(builder.section(s.keys));
  const std::vector<Node>& nodes = builder.nodes();

  // Every state after all that lead to it (a reversed post-order), so that an edge always
  // leads forward: the reader checks that, and no walk can loop.
  std::vector<std::uint32_t> order;
  {
    std::vector<char> seen(nodes.size(), 0);
    std::vector<std::pair<std::uint32_t, std::size_t>> stack;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
      if (*it == 0 || seen[*it]) continue;
      stack.emplace_back(*it, 0);
      seen[*it] = 1;
      while (!stack.empty()) {
        auto& [id, next] = stack.back();
        if (next < nodes[id].arcs.size()) {
          const std::uint32_t child = nodes[id].arcs[next++].child;
          if (child != 0 && !seen[child]) {
            seen[child] = 1;
            stack.emplace_back(child, 0);
          }
          continue;
        }
        order.push_back(id);
        stack.pop_back();
      }
    }
    std::reverse(order.begin(), order.end());
  }
  std::vector<std::uint32_t> firstEdge(nodes.size(), 0);
  std::uint32_t edgeCount = 1;  // edge 0 stands for no state
  for (const std::uint32_t id : order) {
    firstEdge[id] = edgeCount;
    edgeCount += static_cast<std::uint32_t>(nodes[id].arcs.size());
  }
  if (edgeCount >= kMaxEdges) return refuse("the keys make too many edges");

  std::vector<std::uint32_t> edges(edgeCount, 0);
  edges[0] = 1u << 8;
  for (const std::uint32_t id : order) {
    for (std::size_t k = 0; k < nodes[id].arcs.size(); ++k) {
      const Arc& a = nodes[id].arcs[k];
      const bool last = k + 1 == nodes[id].arcs.size();
      edges[firstEdge[id] + k] = labelOf[a.label] | static_cast<std::uint32_t>(a.ends) << 6 |
                                 (last ? 1u : 0u) << 8 | firstEdge[a.child] << 9;
    }
  }

  // The values, each against its key's letters, and a sample every kSample values.
  std::string stream;
  std::vector<std::uint32_t> samples;
  std::uint32_t valueCount = 0;
  for (const Held& s : sections) {
    std::size_t v = 0;
    for (const auto& [key, ends] : s.keys) {
      if (ends != Ends::Other) continue;
      if (valueCount % kSample == 0) samples.push_back(static_cast<std::uint32_t>(stream.size()));
      stream += encode(s.values[v++], baseOf(key), marks);
      ++valueCount;
    }
  }
  samples.push_back(static_cast<std::uint32_t>(stream.size()));

  std::string sectionBytes;
  std::uint32_t valueBase = 0;
  for (std::size_t k = 0; k < sections.size(); ++k) {
    const std::uint32_t words[3] = {firstEdge[roots[k]], valueBase,
                                    static_cast<std::uint32_t>(sections[k].name.size())};
    sectionBytes.append(reinterpret_cast<const char*>(words), sizeof words);
    sectionBytes += sections[k].name;
    sectionBytes.resize((sectionBytes.size() + 3) / 4 * 4, '\0');
    valueBase += static_cast<std::uint32_t>(sections[k].values.size());
  }
  std::string markBytes;
  for (const std::string& m : marks) {
    std::string slot(kMarkBytes, '\0');
    slot[0] = static_cast<char>(m.size());
    std::copy(m.begin(), m.end(), slot.begin() + 1);
    markBytes += slot;
  }

  std::vector<std::uint32_t> header(kHeaderWords, 0);
  putWord(header, kMagicAt, kMagic);
  putWord(header, kVersionAt, kVersion);
  const std::string_view source = text.text();
  const std::uint64_t size = source.size(), hash = contentHash(source);
  std::memcpy(&header[kSourceSizeAt], &size, 8);
  std::memcpy(&header[kSourceHashAt], &hash, 8);
  putWord(header, kAlphabetSizeAt, static_cast<std::uint32_t>(alphabet.size()));
  std::memcpy(&header[kAlphabetAt], alphabet.data(), alphabet.size());
  putWord(header, kEdgesAt, edgeCount);
  putWord(header, kSectionsAt, static_cast<std::uint32_t>(sections.size()));
  putWord(header, kValuesAt, valueCount);
  putWord(header, kStreamAt, static_cast<std::uint32_t>(stream.size()));
  putWord(header, kMarksAt, static_cast<std::uint32_t>(marks.size()));
  putWord(header, kSectionBytesAt, static_cast<std::uint32_t>(sectionBytes.size()));

  std::string out;
  auto words = [&out](const std::vector<std::uint32_t>& w) {
    out.append(reinterpret_cast<const char*>(w.data()), w.size() * 4);
  };
  words(header);
  words(edges);
  words(samples);
  out += sectionBytes;
  out += markBytes;
  out += stream;
  out.resize((out.size() + 3) / 4 * 4, '\0');
  const auto total = static_cast<std::uint32_t>(out.size());
  std::memcpy(&out[kTotalAt * 4], &total, 4);
  return out;
}

// --- Reading ---------------------------------------------------------------------------------

std::shared_ptr<const Image> Image::load(std::string_view bytes, std::string* why) {
  ini::Pages copy(bytes.size());
  if (!bytes.empty()) {
    if (copy.size() != bytes.size()) {
      if (why) *why = "no memory for it";
      return nullptr;
    }
    std::memcpy(copy.data(), bytes.data(), bytes.size());
  }
  return load(std::move(copy), bytes.size(), why);
}

std::shared_ptr<const Image> Image::load(ini::Pages bytes, std::size_t size, std::string* why) {
  auto refuse = [why](const char* reason) -> std::shared_ptr<const Image> {
    if (why) *why = reason;
    return nullptr;
  };
  if (size < kHeaderWords * 4 || size % 4 != 0 || size > bytes.size()) return refuse("cut short");
  std::uint32_t header[kHeaderWords];
  std::memcpy(header, bytes.data(), sizeof header);
  if (header[kMagicAt] != kMagic) return refuse("not a dictionary image");
  if (header[kVersionAt] != kVersion) return refuse("made by another version of the tool");
  if (header[kTotalAt] != size) return refuse("cut short");
  const std::uint32_t edgeCount = header[kEdgesAt];
  if (edgeCount == 0 || edgeCount >= kMaxEdges) return refuse("tables out of range");
  // What the load works out lies after the image: a count and a set of lengths for each edge.
  const std::size_t derived = (std::size_t{edgeCount} + 1) * (4 + 2);
  if (!bytes.grow(size + derived)) return refuse("no memory for it");
  std::shared_ptr<Image> im(new Image());
  im->store_ = std::move(bytes);
  im->size_ = size;
  // Held as words from here on: every table is read where it lies.
  const auto* w = reinterpret_cast<const std::uint32_t*>(im->store_.data());
  std::memcpy(&im->sourceSize_, &w[kSourceSizeAt], 8);
  std::memcpy(&im->sourceHash_, &w[kSourceHashAt], 8);
  im->alphabetSize_ = w[kAlphabetSizeAt];
  if (im->alphabetSize_ > 64) return refuse("an alphabet of more than 64 bytes");
  std::memcpy(im->alphabet_, &w[kAlphabetAt], 64);
  im->edgeCount_ = edgeCount;
  im->valueCount_ = w[kValuesAt];
  im->streamSize_ = w[kStreamAt];
  const std::uint32_t sectionCount = w[kSectionsAt], markCount = w[kMarksAt];
  const std::uint32_t sectionBytes = w[kSectionBytesAt];
  if (markCount > 64) return refuse("tables out of range");
  const std::uint64_t sampleCount = (std::uint64_t{im->valueCount_} + kSample - 1) / kSample + 1;
  const std::uint64_t wordsNeeded = kHeaderWords + std::uint64_t{im->edgeCount_} + sampleCount;
  const std::uint64_t bytesNeeded =
      wordsNeeded * 4 + sectionBytes + std::uint64_t{markCount} * kMarkBytes + im->streamSize_;
  if (bytesNeeded > size || sectionBytes % 4 != 0) return refuse("tables out of range");
  im->edges_ = w + kHeaderWords;
  im->samples_ = im->edges_ + im->edgeCount_;
  const auto* bytesAt = reinterpret_cast<const unsigned char*>(w);
  std::size_t at = static_cast<std::size_t>(wordsNeeded * 4);  // within size, checked above
  const std::size_t sectionEnd = at + sectionBytes;
  for (std::uint32_t k = 0; k < sectionCount; ++k) {
    if (at + 12 > sectionEnd) return refuse("sections out of range");
    std::uint32_t sec[3];
    std::memcpy(sec, bytesAt + at, 12);
    at += 12;
    if (sec[2] > sectionEnd - at || sec[0] >= im->edgeCount_ || sec[1] > im->valueCount_)
      return refuse("sections out of range");
    im->sections_.push_back(
        Section{std::string(reinterpret_cast<const char*>(bytesAt + at), sec[2]), sec[0], sec[1]});
    at += (std::size_t{sec[2]} + 3) / 4 * 4;
  }
  if (at != sectionEnd) return refuse("sections out of range");
  for (std::uint32_t k = 0; k < markCount; ++k, at += kMarkBytes) {
    const std::size_t n = bytesAt[at];
    if (n >= kMarkBytes) return refuse("a mark out of range");
    im->marks_.emplace_back(reinterpret_cast<const char*>(bytesAt + at + 1), n);
  }
  im->stream_ = bytesAt + at;
  for (std::uint64_t k = 0; k < sampleCount; ++k)
    if (im->samples_[k] > im->streamSize_) return refuse("a value out of range");
  if (!im->derive()) return refuse("an edge out of range");
  for (std::uint32_t k = 0; k < im->alphabetSize_; ++k) {
    const auto b = static_cast<unsigned char>(im->alphabet_[k]);
    im->folded_[b] = static_cast<unsigned char>(k + 1);
    if (b >= 'A' && b <= 'Z') im->folded_[b - 'A' + 'a'] = static_cast<unsigned char>(k + 1);
  }
  return im;
}

// What each edge says of the keys from it on, from the edges alone, last edge first, each edge
// checked as it comes: every edge must lead forward to a state that ends within the table (no
// walk leaves it, none comes back), so the states it leads to are done by then. False for
// edges that do not hold together.
bool Image::derive() {
  char* after = store_.data() + size_;
  auto* totals = reinterpret_cast<std::uint32_t*>(after);
  lengths_ = reinterpret_cast<std::uint16_t*>(after + (std::size_t{edgeCount_} + 1) * 4);
  totals_ = totals;
  const std::uint32_t count = edgeCount_;
  totals[0] = totals[count] = 0;
  if (((edges_[count - 1] >> 8) & 1u) == 0) return false;
  for (std::uint32_t e = count - 1; e >= 1; --e) {
    const std::uint32_t edge = edges_[e];
    const std::uint32_t next = edge >> 9;
    if ((edge & 63u) >= alphabetSize_ || (next != 0 && (next <= e || next >= count))) return false;
    // Without a branch on what the edge says (no pattern a guess could follow): Other (2)
    // alone ends a key with a value of its own; a later sibling's count adds unless the edge
    // is its state's last (totals[count] is 0).
    const std::uint32_t ends = (edge >> 6) & 3u;
    const std::uint32_t own = (ends >> 1) & ~ends & 1u;
    const std::uint32_t siblings = ((edge >> 8) & 1u) - 1u;  // all ones unless the last
    totals[e] = own + totals[next] + (totals[e + 1] & siblings);
  }
  return true;
}

// The lengths below each edge, for a search: the same pass over edges already checked, with
// the lengths of each state (from its first edge on, the OR of its edges') held meanwhile.
void Image::readySearch() const {
  std::call_once(searchOnce_, [this] {
    const std::uint32_t count = edgeCount_;
    std::vector<std::uint16_t> reach(std::size_t{count} + 1, 0);  // reach[0]: no state
    lengths_[0] = lengths_[count] = 0;
    for (std::uint32_t e = count - 1; e >= 1; --e) {
      const std::uint32_t edge = edges_[e];
      // Ends::One (1) and Other (2) end a key with a value; see derive for the rest.
      const std::uint32_t ends = (edge >> 6) & 3u;
      const std::uint32_t valued = (ends ^ (ends >> 1)) & 1u;
      const std::uint32_t siblings = ((edge >> 8) & 1u) - 1u;
      const std::uint32_t below = reach[edge >> 9];
      const std::uint32_t lengths = valued | ((below << 1 | (below & 0x8000u)) & 0xFFFFu);
      lengths_[e] = static_cast<std::uint16_t>(lengths);
      reach[e] = static_cast<std::uint16_t>(lengths | (reach[e + 1] & siblings));
    }
    searchReady_.store(true, std::memory_order_release);
  });
}

bool Image::hasSection(std::string_view section) const {
  return std::any_of(sections_.begin(), sections_.end(),
                     [section](const Section& s) { return s.name == section; });
}

std::uint32_t Image::stateAfter(std::string_view section, std::string_view prefix) const {
  const auto s = std::find_if(sections_.begin(), sections_.end(),
                              [section](const Section& x) { return x.name == section; });
  if (s == sections_.end()) return 0;
  std::uint32_t state = s->root;
  for (const char c : prefix) {
    const unsigned label = folded_[static_cast<unsigned char>(c)];
    if (!label || !state) return 0;
    for (std::uint32_t e = state;; ++e) {
      const std::uint32_t edge = edges_[e];
      if ((edge & 63u) + 1 == label) {
        state = edge >> 9;
        break;
      }
      if ((edge >> 8) & 1u) return 0;
    }
  }
  return state;
}

std::optional<std::string> Image::find(std::string_view section, std::string_view key) const {
  const auto s = std::find_if(sections_.begin(), sections_.end(),
                              [section](const Section& x) { return x.name == section; });
  if (s == sections_.end() || key.empty()) return std::nullopt;
  std::uint32_t state = s->root, rank = 0, edge = 0;
  for (std::size_t k = 0; k < key.size(); ++k) {
    const unsigned label = folded_[static_cast<unsigned char>(key[k])];
    if (!label || !state) return std::nullopt;
    std::uint32_t e = state;
    for (;; ++e) {
      edge = edges_[e];
      if ((edge & 63u) + 1 == label) break;
      if ((edge >> 8) & 1u) return std::nullopt;
    }
    rank += totals_[state] - totals_[e];  // the keys with a value under earlier edges
    const auto ends = static_cast<Ends>((edge >> 6) & 3u);
    if (k + 1 < key.size() && ends == Ends::Other) ++rank;
    state = edge >> 9;
  }
  switch (static_cast<Ends>((edge >> 6) & 3u)) {
    case Ends::None:
      return std::nullopt;
    case Ends::One:
      return std::string("1");
    case Ends::False:
      return std::string("false");
    case Ends::Other:
      break;
  }
  return value(s->valueBase + rank, key);
}

std::string Image::value(std::uint32_t index, std::string_view key) const {
  std::string out;
  if (index >= valueCount_) return out;
  std::size_t at = samples_[index / kSample];
  const std::string base = baseOf(key);
  for (std::uint32_t k = index % kSample; k > 0; --k)
    at = decode(stream_, streamSize_, at, base, marks_, nullptr);
  decode(stream_, streamSize_, at, base, marks_, &out);
  return out;
}

std::vector<std::string> Image::keys(std::string_view section) const {
  std::vector<std::string> out;
  const auto s = std::find_if(sections_.begin(), sections_.end(),
                              [section](const Section& x) { return x.name == section; });
  if (s == sections_.end() || !s->root) return out;
  // Depth first, edges in label order: the keys in the order of their bytes.
  std::string key;
  std::vector<std::uint32_t> stack{s->root};
  while (!stack.empty()) {
    const std::uint32_t e = stack.back();
    const std::uint32_t edge = edges_[e];
    key.resize(stack.size() - 1);
    key += alphabet_[edge & 63u];
    if (static_cast<Ends>((edge >> 6) & 3u) != Ends::None) out.push_back(key);
    if (edge >> 9) {
      stack.push_back(edge >> 9);
      continue;
    }
    // Up to the next sibling of the deepest edge that has one.
    while (!stack.empty() && ((edges_[stack.back()] >> 8) & 1u)) stack.pop_back();
    if (!stack.empty()) ++stack.back();
  }
  return out;
}

}  // namespace tivlo::dict
