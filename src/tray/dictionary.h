// The dictionary as the game reads it, through the key-value service: the data file dicto.ini,
// section "dicto", a word's key "123" + word, and "false" for a word it does not hold.
// Whether the service answers from the text file or from its compiled image is its own
// business. Every reader of the dictionary (the word check, the word finder, the spellings,
// the best word) goes through here.
#pragma once

#include <string>
#include <string_view>

namespace tivlo {

class KeyValueFiles;

// The key of a word: "CHAT" -> "123CHAT".
std::string dictionaryKey(std::string_view word);

// In a dictionary file already open: the value kept under a key, "false" when there is none.
std::string dictionaryValue(KeyValueFiles& open, std::string_view key);
// Whether it holds the key (with any value but "false").
bool dictionaryHolds(KeyValueFiles& open, std::string_view key);

// Opens the dictionary file, reads the word's value when the word has at least the shortest
// word's letters, and closes it: "false" for a word it does not hold or a shorter one. The
// file is opened whatever the length.
std::string lookUpEntry(KeyValueFiles& files, std::string_view fileName, std::string_view word);

}  // namespace tivlo
