// The compiled dictionary: every read answered from the image is the read of the text, for
// every key of the real dictionary and for a small file of odd cases; the image is made the
// same way twice; a text that no longer matches its image is read from the text; images that
// do not hold together are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "runtime/dict_image.h"
#include "runtime/ini.h"
#include "runtime/ini_disk.h"
#include "runtime/kvfiles.h"
#include "sim/harness.h"
#include "storage_helpers.h"

namespace tivlo {
namespace {

using testing::readRaw;
using testing::TempDir;
using testing::writeRaw;

std::unique_ptr<ini::Index> indexOf(const std::string& text) {
  ini::Pages pages(text.size() + 1);
  if (!text.empty()) std::memcpy(pages.data(), text.data(), text.size());
  return std::make_unique<ini::Index>(std::move(pages), text.size());
}

std::shared_ptr<const dict::Image> imageOf(const ini::Index& text) {
  std::string why;
  auto bytes = dict::compile(text, &why);
  EXPECT_TRUE(bytes) << why;
  if (!bytes) return nullptr;
  auto image = dict::Image::load(*bytes, &why);
  EXPECT_TRUE(image) << why;
  return image;
}

const std::string& realImageBytes() {
  static const std::string bytes = readRaw(builtAssetsDir() / "dicto.img");
  return bytes;
}

// The odd cases of the layout: values with marks, several spellings, apostrophes, quotes,
// empty and "false" values, a key given twice, keys outside any section, an empty section,
// sections of one name given twice, other bytes in keys.
const char* const kOddFile =
    "TOP=before any header\n"
    "[dicto]\n"
    "123CHAT=1\n"
    "123CHATS=1\n"
    "123PECHE=pèche|pêche|péché\n"
    "123AUJOURDHUI=aujourd'hui\n"
    "123COEUR=cœur\n"
    "123NAIF=naïf\n"
    "123FAUX=false\n"
    "123VIDE=\n"
    "123CITE=\"  cité \"\n"
    "123AUTRE=tout autre chose\n"
    "123DOUBLE=premier\n"
    "123DOUBLE=second\n"
    "123ETE=été\n"
    "123LONGUEMENTREPETE=longuement répété\n"
    "999=nombre\n"
    "123A-B.C_D=signes\n"
    "[vide]\n"
    "[autre]\n"
    "CLE=valeur\n"
    "NOMBRE=2.5\n"
    "[dicto]\n"
    "123ZEBU=zébu\n";

TEST(DictImage, EveryReadOfTheOddFileIsTheReadOfItsText) {
  const auto text = indexOf(kOddFile);
  const auto image = imageOf(*text);
  ASSERT_TRUE(image);
  struct Read {
    const char *section, *key;
  };
  const Read reads[] = {
      {"dicto", "123CHAT"},
      {"dicto", "123chat"},
      {"dicto", "123ChAt"},
      {"dicto", "123CHA"},
      {"dicto", "123CHATS"},
      {"dicto", "123CHATSS"},
      {"dicto", "123"},
      {"dicto", ""},
      {"dicto", "123CHAT "},
      {"dicto", "123PECHE"},
      {"dicto", "123AUJOURDHUI"},
      {"dicto", "123COEUR"},
      {"dicto", "123NAIF"},
      {"dicto", "123FAUX"},
      {"dicto", "123VIDE"},
      {"dicto", "123CITE"},
      {"dicto", "123AUTRE"},
      {"dicto", "123DOUBLE"},
      {"dicto", "123ETE"},
      {"dicto", "123LONGUEMENTREPETE"},
      {"dicto", "999"},
      {"dicto", "123A-B.C_D"},
      {"dicto", "123a-b.c_d"},
      {"dicto", "123ZEBU"},
      {"dicto", "TOP"},
      {"", "TOP"},
      {"", "top"},
      {"Dicto", "123CHAT"},
      {"vide", "123CHAT"},
      {"autre", "CLE"},
      {"autre", "cle"},
      {"autre", "123CHAT"},
      {"autre", "NOMBRE"},
      {"nulle", "CLE"},
      {"dicto", "123\xC3\xA9"},
      {"dicto", "123CH\x01T"},
  };
  for (const Read& r : reads) {
    const auto want = text->find(r.section, r.key);
    const auto got = image->find(r.section, r.key);
    ASSERT_EQ(want.has_value(), got.has_value()) << "[" << r.section << "] " << r.key;
    if (want) {
      EXPECT_EQ(*got, *want) << "[" << r.section << "] " << r.key;
    }
  }
  // What the text says, so that the comparison above has something to compare.
  EXPECT_EQ(image->find("dicto", "123chat"), "1");
  EXPECT_EQ(image->find("dicto", "123PECHE"), "pèche|pêche|péché");
  EXPECT_EQ(image->find("dicto", "123DOUBLE"), "second");
  EXPECT_EQ(image->find("dicto", "123CITE"), "  cité ");
  EXPECT_EQ(image->find("dicto", "123ZEBU"), "zébu");
  EXPECT_EQ(image->find("dicto", "123FAUX"), "false");
  EXPECT_EQ(image->find("dicto", "123VIDE"), "");
  EXPECT_EQ(image->find("dicto", "123CHA"), std::nullopt);
  for (const char* s : {"", "dicto", "vide", "autre", "nulle", "Dicto"})
    EXPECT_EQ(image->hasSection(s), text->hasSection(s)) << s;
  for (const char* s : {"", "dicto", "vide", "autre", "nulle"}) {
    std::vector<std::string> want = text->keys(s);
    std::sort(want.begin(), want.end());
    EXPECT_EQ(image->keys(s), want) << s;
  }
}

TEST(DictImage, TheServiceAnswersFromTheImageAsFromTheText) {
  TempDir withImage, textOnly;
  writeRaw(withImage.path() / "dicto.ini", kOddFile);
  writeRaw(textOnly.path() / "dicto.ini", kOddFile);
  const auto text = indexOf(kOddFile);
  writeRaw(withImage.path() / "dicto.img", *dict::compile(*text));
  auto a = makeDiskKeyValueFiles({}, withImage.path());
  auto b = makeDiskKeyValueFiles({}, textOnly.path());
  a->open("dicto.ini", Place::Data);
  b->open("dicto.ini", Place::Data);
  ASSERT_TRUE(a->image());
  EXPECT_FALSE(b->image());
  for (const char* key : {"123CHAT", "123PECHE", "123FAUX", "123VIDE", "123NOPE", "123chats"}) {
    for (const char* fallback : {"false", "", "x"})
      EXPECT_EQ(a->readText("dicto", key, fallback), b->readText("dicto", key, fallback)) << key;
  }
  EXPECT_EQ(a->readNumber("autre", "NOMBRE", 0), 2.5);
  EXPECT_EQ(a->readNumber("autre", "CLE", 7), 7);
  EXPECT_EQ(a->sectionExists("vide"), true);
  EXPECT_EQ(a->sectionExists("nulle"), false);
  // A data file is never written, through the image either.
  a->writeText("dicto", "123CHAT", "false");
  EXPECT_EQ(a->readText("dicto", "123CHAT", "false"), "1");
  a->close();
  EXPECT_EQ(readRaw(withImage.path() / "dicto.ini"), kOddFile);
}

TEST(DictImage, EveryKeyOfTheGamesDictionaryReadsAsItsText) {
  const std::string raw = readRaw(sourceAssetsDir() / "dicto.ini");
  const auto text = indexOf(raw);
  std::string why;
  const auto image = dict::Image::load(realImageBytes(), &why);
  ASSERT_TRUE(image) << why;
  EXPECT_EQ(image->sourceSize(), raw.size());
  EXPECT_EQ(image->sourceHash(), dict::contentHash(raw));
  std::vector<std::string> keys = text->keys("dicto");
  ASSERT_GT(keys.size(), 300000u);
  for (const std::string& key : keys) {
    const auto got = image->find("dicto", key);
    ASSERT_TRUE(got) << key;
    ASSERT_EQ(*got, *text->find("dicto", key)) << key;
  }
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(image->keys("dicto"), keys);
  // Neighbours of real keys that are none.
  std::mt19937 rng(24);
  for (int i = 0; i < 20000; ++i) {
    std::string key = keys[rng() % keys.size()];
    switch (rng() % 3) {
      case 0:
        key += static_cast<char>('A' + rng() % 26);
        break;
      case 1:
        key.pop_back();
        break;
      default:
        key[3 + rng() % (key.size() - 3)] = static_cast<char>('A' + rng() % 26);
    }
    EXPECT_EQ(image->find("dicto", key), text->find("dicto", key)) << key;
  }
}

TEST(DictImage, TheSameTextMakesTheSameBytesAsTheBuilds) {
  const auto text = indexOf(readRaw(sourceAssetsDir() / "dicto.ini"));
  const auto once = dict::compile(*text);
  ASSERT_TRUE(once);
  EXPECT_TRUE(*once == realImageBytes()) << "the build's dicto.img is not what its text makes";
  const auto odd = indexOf(kOddFile);
  EXPECT_EQ(dict::compile(*odd), dict::compile(*odd));
}

TEST(DictImage, AKeyTheImageCannotGiveBackIsRefusedAtBuildTime) {
  std::string why;
  EXPECT_FALSE(dict::compile(*indexOf("[dicto]\n123chat=1\n"), &why));
  EXPECT_NE(why.find("123chat"), std::string::npos) << why;
}

TEST(DictImage, AnEditedTextIsReadFromItsTextWithOneLineSaid) {
  TempDir data;
  writeRaw(data.path() / "dicto.ini", kOddFile);
  writeRaw(data.path() / "dicto.img", *dict::compile(*indexOf(kOddFile)));
  // The player adds a word, and takes one away.
  std::string edited = kOddFile;
  edited.replace(edited.find("123CHATS=1"), 10, "123CHIEN=1");
  writeRaw(data.path() / "dicto.ini", edited);
  auto files = makeDiskKeyValueFiles({}, data.path());
  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) {
    files->open("dicto.ini", Place::Data);
    EXPECT_FALSE(files->image());
    EXPECT_EQ(files->readText("dicto", "123CHIEN", "false"), "1");
    EXPECT_EQ(files->readText("dicto", "123CHATS", "false"), "false");
    files->close();
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("dicto.ini no longer matches dicto.img"), std::string::npos) << said;
}

// Prefetched at launch, the image is read and the text checked against it on a thread of its
// own: the first open waits for that check, so a text edited to the same size is still read
// from its text, said once, and a text as it was is answered by the image.
TEST(DictImage, APrefetchedTextIsCheckedBeforeTheFirstRead) {
  std::string edited = kOddFile;
  edited.replace(edited.find("123CHATS=1"), 10, "123CHIEN=1");
  for (const bool edit : {false, true}) {
    TempDir data;
    writeRaw(data.path() / "dicto.img", *dict::compile(*indexOf(kOddFile)));
    writeRaw(data.path() / "dicto.ini", edit ? edited : std::string(kOddFile));
    auto files = makeDiskKeyValueFiles({}, data.path());
    ::testing::internal::CaptureStderr();
    files->prefetch("dicto.ini", Place::Data);
    files->open("dicto.ini", Place::Data);
    EXPECT_EQ(files->image() != nullptr, !edit);
    EXPECT_EQ(files->readText("dicto", "123CHIEN", "false"), edit ? "1" : "false");
    EXPECT_EQ(files->readText("dicto", "123CHATS", "false"), edit ? "false" : "1");
    files->close();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), edit ? 1 : 0) << said;
  }
}

// The odd file, then enough words for several slices of the text's hash: at launch the
// slices are shared between threads, so an edit may land in any thread's share.
std::string largeText() {
  std::string text = kOddFile;
  for (int i = 0; text.size() < 5 * dict::kHashSlice + 123; ++i)
    text += "123MOT" + std::to_string(i) + "=1\n";
  return text;
}

TEST(DictImage, ATextEditedToTheSameSizeAnywhereIsSeenAtLaunch) {
  const std::string text = largeText();
  const std::string image = *dict::compile(*indexOf(text));
  auto replaced = [&text](const std::string& from, const std::string& to) {
    std::string edited = text;
    const std::size_t at = edited.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) edited.replace(at, from.size(), to);
    return edited;
  };
  auto lastLine = [&text] {
    std::string edited = text;
    edited[edited.size() - 2] = edited[edited.size() - 2] == '1' ? '2' : '1';  // "=1" -> "=2"
    return edited;
  };
  struct Edit {
    const char* what;
    std::string text;
    const char* key;   // a key the edit changes
    const char* read;  // what the edited text says of it
  };
  const Edit edits[] = {
      {"none", text, "123CHATS", "1"},
      {"a word of the first lines swapped", replaced("123CHATS=1", "123CHIEN=1"), "123CHIEN", "1"},
      {"a value of the second slice", replaced("123MOT9000=1", "123MOT9000=0"), "123MOT9000", "0"},
      {"a value of the fifth slice", replaced("123MOT20000=1", "123MOT20000=z"), "123MOT20000",
       "z"},
      {"the value of the last line", lastLine(), "123CHAT", "1"},
  };
  for (const Edit& e : edits) {
    TempDir data;
    writeRaw(data.path() / "dicto.img", image);
    writeRaw(data.path() / "dicto.ini", e.text);
    ASSERT_EQ(e.text.size(), text.size()) << e.what;
    const bool edited = e.text != text;
    auto files = makeDiskKeyValueFiles({}, data.path());
    ::testing::internal::CaptureStderr();
    files->prefetch("dicto.ini", Place::Data);
    files->open("dicto.ini", Place::Data);  // at once
    EXPECT_EQ(files->image() != nullptr, !edited) << e.what;
    EXPECT_EQ(files->readText("dicto", e.key, "false"), e.read) << e.what;
    const auto index = indexOf(e.text);
    for (const char* key : {"123CHAT", "123CHATS", "123PECHE", "123MOT42", "123MOT9000"})
      EXPECT_EQ(files->readText("dicto", key, "false"), index->find("dicto", key).value_or("false"))
          << e.what << ": " << key;
    files->close();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), edited ? 1 : 0) << e.what << ": " << said;
  }
}

// The hash the image records of its text: any edit changes it, and it is the same whether one
// thread or several read the file.
TEST(TextHash, AnyEditChangesIt) {
  std::mt19937 rng(11);
  std::string bytes(3 * dict::kHashSlice + 1000, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  const std::uint64_t base = dict::contentHash(bytes);
  std::vector<std::string> edited;
  for (const std::size_t at :
       {std::size_t{0}, std::size_t{7}, std::size_t{8}, std::size_t{63}, std::size_t{64},
        std::size_t{1023}, std::size_t{1024}, dict::kHashSlice - 1, dict::kHashSlice,
        2 * dict::kHashSlice + 100, bytes.size() - 1}) {
    std::string b = bytes;
    b[at] = static_cast<char>(b[at] ^ 0x20);
    edited.push_back(b);
  }
  std::string stripes = bytes;  // two stripes of 64 bytes of one round exchanged
  std::swap_ranges(stripes.begin() + 64, stripes.begin() + 128, stripes.begin() + 128);
  edited.push_back(stripes);
  std::string slices = bytes;  // the first two slices exchanged
  std::swap_ranges(slices.begin(), slices.begin() + dict::kHashSlice,
                   slices.begin() + dict::kHashSlice);
  edited.push_back(slices);
  edited.push_back(bytes + '\n');
  edited.push_back(bytes.substr(0, bytes.size() - 1));
  edited.push_back(bytes.substr(0, dict::kHashSlice));
  std::set<std::uint64_t> seen{base};
  for (std::size_t k = 0; k < edited.size(); ++k)
    EXPECT_TRUE(seen.insert(dict::contentHash(edited[k])).second) << "edit " << k;
  // The same on every processor (the vector steps and the plain ones give it alike): an image
  // made on one machine is checked on another.
  std::string fixed;
  for (int i = 0; i < 1500; ++i) fixed += static_cast<char>(i * 37 % 251);
  EXPECT_EQ(dict::sliceHash(fixed), 0xA48220BA375C75AAull);
  EXPECT_EQ(dict::contentHash(fixed), 0xDD336C4342A8492Eull);
}

TEST(TextHash, ReadOnSeveralThreadsItIsTheHashOfTheBytes) {
  TempDir dir;
  std::mt19937 rng(12);
  for (const std::size_t size :
       {std::size_t{0}, std::size_t{10}, dict::kHashSlice, 5 * dict::kHashSlice + 77}) {
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    writeRaw(dir / "text", bytes);
    for (const unsigned helpers : {0u, 1u, 3u, 16u}) {
      int ran = 0;
      const auto seen = ini::hashSlices((dir / "text").string(), dict::kHashSlice, dict::sliceHash,
                                        helpers, [&ran] { ++ran; });
      ASSERT_TRUE(seen) << size;
      EXPECT_EQ(seen->size, size);
      EXPECT_EQ(dict::joinSlices(seen->size, seen->slices.data(), seen->slices.size()),
                dict::contentHash(bytes))
          << size << " bytes, " << helpers << " helpers";
      EXPECT_EQ(ran, 1);
    }
  }
  int ran = 0;
  EXPECT_FALSE(ini::hashSlices((dir / "none").string(), dict::kHashSlice, dict::sliceHash, 3,
                               [&ran] { ++ran; }));
  EXPECT_EQ(ran, 1) << "what runs meanwhile runs whether or not the file is there";
}

// The image's memory: its bytes, then what the load works out, grown in place when the memory
// already holds room (a large one is rounded up to whole huge pages).
TEST(Pages, GrowKeepsTheBytesAndStaysInPlaceWithinWhatIsHeld) {
  for (const std::size_t size :
       {std::size_t{100}, std::size_t{70000}, (std::size_t{1} << 20) + 5, std::size_t{3} << 20}) {
    ini::Pages p(size);
    ASSERT_EQ(p.size(), size);
    ASSERT_GE(p.held(), size);
    for (std::size_t i = 0; i < size; ++i) p.data()[i] = static_cast<char>(i % 251);
    const char* before = p.data();
    const std::size_t held = p.held();
    ASSERT_TRUE(p.grow(held));
    EXPECT_EQ(p.data(), before) << size;
    EXPECT_EQ(p.size(), held);
    ASSERT_TRUE(p.grow(held + 4096));
    EXPECT_GE(p.held(), held + 4096);
    bool kept = true, zero = true;
    for (std::size_t i = 0; i < size; ++i) kept = kept && p.data()[i] == static_cast<char>(i % 251);
    for (std::size_t i = size; i < held + 4096; ++i) zero = zero && p.data()[i] == 0;
    EXPECT_TRUE(kept) << size;
    EXPECT_TRUE(zero) << size;
  }
}

TEST(DictImage, TheImageAloneAnswersWhenTheTextIsAbsent) {
  TempDir data;
  auto files = makeDiskKeyValueFiles({}, data.path());
  EXPECT_FALSE(files->exists("dicto.ini", Place::Data));
  files->open("dicto.ini", Place::Data);  // nothing there yet: the browser's first frames
  EXPECT_EQ(files->readText("dicto", "123CHAT", "false"), "false");
  files->close();
  writeRaw(data.path() / "dicto.img", *dict::compile(*indexOf(kOddFile)));
  EXPECT_TRUE(files->exists("dicto.ini", Place::Data));
  files->open("dicto.ini", Place::Data);
  EXPECT_EQ(files->readText("dicto", "123PECHE", "false"), "pèche|pêche|péché");
  files->close();

  auto memory = makeMemoryKeyValueFiles();
  memory->put("dicto.img", Place::Data, *dict::compile(*indexOf(kOddFile)));
  EXPECT_TRUE(memory->exists("dicto.ini", Place::Data));
  memory->open("dicto.ini", Place::Data);
  EXPECT_TRUE(memory->image());
  EXPECT_EQ(memory->readText("dicto", "123COEUR", "false"), "cœur");
  memory->close();
  // A text put beside it that is not the image's own is read from its text.
  memory->put("dicto.ini", Place::Data, "[dicto]\n123COEUR=1\n");
  memory->open("dicto.ini", Place::Data);
  EXPECT_FALSE(memory->image());
  EXPECT_EQ(memory->readText("dicto", "123COEUR", "false"), "1");
  memory->close();
}

TEST(DictImage, ImagesThatDoNotHoldTogetherAreRefusedOrReadSafely) {
  const std::string good = *dict::compile(*indexOf(kOddFile));
  std::string why;
  EXPECT_FALSE(dict::Image::load(good.substr(0, good.size() - 4), &why));
  EXPECT_FALSE(dict::Image::load(good.substr(0, 40), &why));
  EXPECT_FALSE(dict::Image::load(std::string(kOddFile), &why));
  EXPECT_FALSE(dict::Image::load("", &why));
  // Every byte changed in turn: refused, or read without a step outside the image (the
  // sanitizers' build checks that) and without a walk that never ends.
  std::mt19937 rng(7);
  for (std::size_t at = 0; at < good.size(); ++at) {
    std::string bad = good;
    bad[at] = static_cast<char>(bad[at] ^ (1 + rng() % 255));
    const auto image = dict::Image::load(bad);
    if (!image) continue;
    for (const char* key : {"123PECHE", "123CHAT", "123DOUBLE", "CLE", "123ZZZ"}) {
      (void)image->find("dicto", key);
      (void)image->find("autre", key);
    }
    EXPECT_LE(image->keys("dicto").size(), 64u);
  }
}

}  // namespace
}  // namespace tivlo
