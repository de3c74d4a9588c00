// The game's variables from "game.json": string values and arrays of objects
// by key, preferring the current language's variant.
#pragma once

#include <string>

namespace Kelvo {

class IJSONManager
{
public:
    virtual ~IJSONManager() = default;

    // True and the value copied out when found; out is untouched otherwise.
    virtual bool GetString(const std::string& key, std::string& out) = 0;
    // The value found, or an empty text.
    virtual const std::string& FindString(const std::string& key) = 0;
    virtual int GetArraySize(const std::string& key) = 0;
    // The field of one element of the array under the key; empty when missing.
    virtual const std::string& GetArrayItemField(const std::string& key, int index, const std::string& field) = 0;
};

} // namespace Kelvo
