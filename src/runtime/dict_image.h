// The compiled image of a read-only key-value file (the dictionary): what the text holds,
// made once at build time by tools/dictimage, loaded by a copy and read without parsing.
//
// The keys of each section form one minimal acyclic automaton (the paths from a section's
// root spell its keys; a key ends on an edge, and that edge says what its value is: "1",
// "false", or another value kept in the values table). At load, one pass over the edges, last
// first, checks them and works out, beside the image's bytes, what a lookup and a search need
// of each: how many keys with a value of their own lie under it and its later siblings (so a
// key's place in the values table is summed on the way down). Which lengths of key can still
// end from it and its later siblings on, which only a search needs, is worked out by a second
// pass at the first search, so that the launch's first word check does not wait for it. A
// value is written against its key's
// letters (lower case, the leading digits dropped): copies of letters, letters replaced by a mark
// ("é", "â", "œ"), marks inserted ("'"), so that "abaissâmes" under 123ABAISSAMES costs a few
// bytes.
//
// The image records the size and a hash of the text it was made from: a text that no longer
// matches is read from its text instead. Every read of a loaded image gives what reading the
// text gives; an image that does not hold together (cut short, edges out of range, a cycle) is
// refused whole at load.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ini.h"

namespace tivlo::dict {

// A hash of a file's bytes, to see at launch whether the 8 MB dictionary is still the text an
// image was made from: an edit anywhere, of any size, changes it (it is no defence against a
// text made to match). Made slice by slice, so that several threads can share the file: each
// kHashSlice bytes hashed on their own (the last slice may be shorter), then the slices'
// hashes joined in their order with the size.
inline constexpr std::size_t kHashSlice = std::size_t{64} << 10;
std::uint64_t sliceHash(std::string_view slice);
std::uint64_t joinSlices(std::uint64_t size, const std::uint64_t* slices, std::size_t count);
std::uint64_t contentHash(std::string_view bytes);

// What one edge of the automaton says.
enum class Ends : std::uint8_t { None = 0, One = 1, Other = 2, False = 3 };

struct Edge {
  char label;
  Ends ends;           // the key spelled up to this edge, and its value
  bool last;           // the last edge of its state
  std::uint32_t next;  // the first edge of the state it leads to, 0 when none
};

class Image {
 public:
  // Checks and takes the image's bytes; nullptr, with the reason in *why, when they do not
  // hold together. The first `size` bytes of `bytes` hold the image, and what the load works
  // out goes after them (in place, when the memory already holds room for it).
  static std::shared_ptr<const Image> load(ini::Pages bytes, std::size_t size,
                                           std::string* why = nullptr);
  static std::shared_ptr<const Image> load(std::string_view bytes, std::string* why = nullptr);

  std::uint64_t sourceSize() const { return sourceSize_; }
  std::uint64_t sourceHash() const { return sourceHash_; }
  std::size_t byteSize() const { return size_; }
  // The memory the loaded image holds: its bytes and what the load worked out of them.
  std::size_t memoryHeld() const { return store_.held() + sizeof(*this); }
  std::size_t edgeCount() const { return edgeCount_; }
  std::size_t valueCount() const { return valueCount_; }

  // The reads of the key-value service, as over the text: keys match without regard to ASCII
  // case, keys() lists a section's keys in the order of their bytes.
  std::optional<std::string> find(std::string_view section, std::string_view key) const;
  bool hasSection(std::string_view section) const;
  std::vector<std::string> keys(std::string_view section) const;

  // For the word finder: the state reached from a section's root by the prefix, as its first
  // edge (0 when no key continues it, or no such section).
  std::uint32_t stateAfter(std::string_view section, std::string_view prefix) const;
  Edge edge(std::uint32_t at) const {
    const std::uint32_t e = edges_[at];
    return Edge{alphabet_[e & 63u], static_cast<Ends>((e >> 6) & 3u), ((e >> 8) & 1u) != 0, e >> 9};
  }
  // Bit r (r < 15; bit 15 for 15 and more): a key whose value is not "false" ends exactly r
  // symbols after taking the edge at `at` (r = 0: at that edge).
  std::uint32_t lengthsAfter(std::uint32_t at) const { return lengthsTable()[at]; }
  // The same for every edge at once, for a search's inner loop.
  const std::uint16_t* lengthsTable() const {
    if (!searchReady_.load(std::memory_order_acquire)) readySearch();
    return lengths_;
  }

 private:
  Image() = default;
  bool derive();
  void readySearch() const;
  std::string value(std::uint32_t index, std::string_view key) const;

  struct Section {
    std::string name;
    std::uint32_t root, valueBase;
  };
  ini::Pages store_;  // the image's bytes, then totals_ and lengths_
  std::size_t size_ = 0;
  std::uint64_t sourceSize_ = 0, sourceHash_ = 0;
  char alphabet_[64] = {};
  std::uint32_t alphabetSize_ = 0;
  const std::uint32_t* edges_ = nullptr;
  const std::uint32_t* totals_ = nullptr;  // keys with a value of their own, from the edge on
  std::uint16_t* lengths_ = nullptr;       // see lengthsAfter; filled at the first search
  mutable std::once_flag searchOnce_;
  mutable std::atomic<bool> searchReady_{false};
  std::uint32_t edgeCount_ = 0;
  std::vector<Section> sections_;
  std::uint32_t valueCount_ = 0;
  const std::uint32_t* samples_ = nullptr;  // the start of every kSample-th value in stream_
  const unsigned char* stream_ = nullptr;
  std::uint32_t streamSize_ = 0;
  std::vector<std::string> marks_;
  unsigned char folded_[256] = {};  // byte -> its label index + 1, 0 when absent (A-Z for a-z)
};

// The image of a text as the index reads it, or nullopt with the reason in *why when the
// text holds what an image cannot give back exactly (a key with a lower-case letter or a
// control character, more than 63 distinct bytes in keys).
std::optional<std::string> compile(const ini::Index& text, std::string* why = nullptr);

}  // namespace tivlo::dict
