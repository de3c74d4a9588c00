// The display text of a text key as game objects show it: "json:" keys come
// from the game's JSON variables, every other key from the dictionary.
#pragma once

#include <string>

namespace Kelvo {

// An unknown key, or one no service can answer, gives the key as given.
std::string GetTextByKey(const std::string& key);

} // namespace Kelvo
