// The compiled image of a read-only key-value file (the dictionary): what the text holds,
// made once at build time by tools/dictimage, loaded by a copy and read without parsing.
//
// The keys of each section form one minimal acyclic automaton (the paths from a section's
// root spell its keys; a key ends on an edge, and that edge says what its value is: "1",
// "false", or another value kept in the values table). At load, one pass over the edges works
// out what a lookup and a search need of each: how many keys with a value of their own lie
// under it and its later siblings (so a key's place in the values table is summed on the way
// down), and which lengths of word can still end below it. A value is written against its key's
// letters (lower case, the leading digits dropped): copies of letters, letters replaced by a mark
// ("é", "â", "œ"), marks inserted ("'"), so that "abaissâmes" under 123ABAISSAMES costs a few
// bytes.
//
// The image records the size and a hash of the text it was made from: a text that no longer
// matches is read from its text instead. Every read of a loaded image gives what reading the
// text gives; an image that does not hold together (cut short, edges out of range, a cycle) is
// refused whole at load.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tivlo::ini {
class Index;
}

namespace tivlo::dict {

// A hash of a file's bytes, quick enough to check the 8 MB dictionary at launch.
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
  // hold together.
  static std::shared_ptr<const Image> load(std::string_view bytes, std::string* why = nullptr);

  std::uint64_t sourceSize() const { return sourceSize_; }
  std::uint64_t sourceHash() const { return sourceHash_; }
  std::size_t byteSize() const { return words_.size() * 4; }
  // The memory the loaded image holds: its bytes and what the load worked out of them.
  std::size_t memoryHeld() const {
    return (words_.capacity() + totals_.capacity() + lengths_.capacity()) * 4 + sizeof(*this);
  }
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
  // Bit r (r < 31; bit 31 for 31 and more): a key whose value is not "false" ends exactly r
  // symbols after taking the edge at `at` (r = 0: at that edge).
  std::uint32_t lengthsAfter(std::uint32_t at) const { return lengths_[at]; }

 private:
  Image() = default;
  void derive();
  std::string value(std::uint32_t index, std::string_view key) const;

  struct Section {
    std::string name;
    std::uint32_t root, valueBase;
  };
  std::vector<std::uint32_t> words_;
  std::uint64_t sourceSize_ = 0, sourceHash_ = 0;
  char alphabet_[64] = {};
  const std::uint32_t* edges_ = nullptr;
  std::vector<std::uint32_t> totals_;   // keys with a value of their own, from the edge on
  std::vector<std::uint32_t> lengths_;  // see lengthsAfter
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
