// tivlo-dict-image: the compiled image of the dictionary, made at build time.
//
//   tivlo-dict-image DICTO.INI IMAGE
//
// Reads the text as the game's key-value service reads it and writes its image (see
// runtime/dict_image.h) whole, through a temporary file and a rename. The same text always
// gives the same bytes. Before writing, every key of the text is read back from the image and
// compared: an image that would answer one read differently is never written.
#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/dict_image.h"
#include "runtime/ini.h"
#include "runtime/ini_disk.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tivlo-dict-image DICTO.INI IMAGE\n");
    return 2;
  }
  auto file = tivlo::ini::readWhole(argv[1]);
  if (!file) {
    std::fprintf(stderr, "tivlo-dict-image: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::size_t size = file->size;
  const tivlo::ini::Index text(std::move(file->bytes), size);
  std::string why;
  auto bytes = tivlo::dict::compile(text, &why);
  if (!bytes) {
    std::fprintf(stderr, "tivlo-dict-image: %s cannot be compiled: %s\n", argv[1], why.c_str());
    return 1;
  }
  const std::size_t imageSize = bytes->size();
  const auto image = tivlo::dict::Image::load(*bytes, &why);
  if (!image) {
    std::fprintf(stderr, "tivlo-dict-image: the image made does not load: %s\n", why.c_str());
    return 1;
  }
  std::size_t keys = 0;
  for (const std::string_view section : text.sectionNames()) {
    for (const std::string& key : text.keys(section)) {
      ++keys;
      const auto want = text.find(section, key);
      const auto got = image->find(section, key);
      if (!want || !got || *want != *got) {
        std::fprintf(stderr, "tivlo-dict-image: the image reads [%.*s] %s wrong\n",
                     static_cast<int>(section.size()), section.data(), key.c_str());
        return 1;
      }
    }
  }
  const std::string path(argv[2]);
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (!tivlo::ini::writeWholeAtomically(dir, name, *bytes)) {
    std::fprintf(stderr, "tivlo-dict-image: cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("%s: %zu keys, %zu edges, %zu values, %zu bytes\n", argv[2], keys, image->edgeCount(),
              image->valueCount(), imageSize);
  return 0;
}
