// The compiled dictionary, fed any text and any damage to an image.
//
// The input as a text: when the compiler takes it, its image loads and every key of every
// section reads through the image as through the text, the sections are the text's, and each
// section lists the text's keys. The input laid over a good image (its bytes XORed onto the
// image's): the reader refuses it, or reads from it without leaving it (the sanitizers watch).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/dict_image.h"
#include "runtime/ini.h"

namespace {

tivlo::ini::Index indexOf(std::string_view text) {
  tivlo::ini::Pages pages(text.size() + 1);
  if (!text.empty()) std::memcpy(pages.data(), text.data(), text.size());
  return tivlo::ini::Index(std::move(pages), text.size());
}

const std::string& goodImage() {
  static const std::string bytes = [] {
    const auto text = indexOf(
        "[dicto]\n123CHAT=1\n123CHATS=1\n123PECHE=pèche|pêche\n123FAUX=false\n123COEUR=cœur\n"
        "123AUJOURDHUI=aujourd'hui\n123VIDE=\n[autre]\nCLE=valeur\n");
    return *tivlo::dict::compile(text);
  }();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  const auto text = indexOf(input);
  if (const auto bytes = tivlo::dict::compile(text)) {
    const auto image = tivlo::dict::Image::load(*bytes);
    if (!image) std::abort();
    for (const std::string_view section : text.sectionNames()) {
      if (!image->hasSection(section)) std::abort();
      std::vector<std::string> keys = text.keys(section);
      for (const std::string& key : keys) {
        const auto got = image->find(section, key);
        if (!got || *got != *text.find(section, key)) std::abort();
      }
      std::sort(keys.begin(), keys.end());
      if (image->keys(section) != keys) std::abort();
    }
    for (const std::string_view key : {"123CHAT", "", "123", "x"}) {
      if (image->find("dicto", key) != text.find("dicto", key)) std::abort();
    }
  }

  std::string bad = goodImage();
  for (std::size_t i = 0; i < size; ++i) bad[i % bad.size()] ^= input[i];
  if (const auto image = tivlo::dict::Image::load(bad)) {
    for (const std::string_view key : {"123CHAT", "123PECHE", "123COEUR", "CLE", "123ZZZ"}) {
      (void)image->find("dicto", key);
      (void)image->find("autre", key);
    }
    (void)image->stateAfter("dicto", "123");
  }
  return 0;
}
