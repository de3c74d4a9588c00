// A compiled map whose class dictionary names one record otherwise: the
// dictionary stands after every chunk and its names are length-prefixed, so a
// name of another length moves nothing a chunk points at. Makes maps as a
// build of another version would have written them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace Kelvo::Test {

// The bytes with the first dictionary name "from" called "to"; unchanged
// when the dictionary holds no such name.
inline std::string RenamedInDictionary(const std::string& bytes, const std::string& from, const std::string& to)
{
    auto prefixed = [](const std::string& name) {
        std::string entry(4, '\0');
        const uint32_t length = static_cast<uint32_t>(name.size());
        for (int i = 0; i < 4; ++i)
            entry[static_cast<size_t>(i)] = static_cast<char>((length >> (8 * i)) & 0xFF);
        return entry + name;
    };
    if (bytes.size() < 8)
        return bytes;
    uint32_t dictionary = 0;
    for (int i = 0; i < 4; ++i)
        dictionary |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[static_cast<size_t>(4 + i)])) << (8 * i);
    if (dictionary > bytes.size())
        return bytes;
    std::string names = bytes.substr(dictionary);
    const size_t at = names.find(prefixed(from));
    if (at == std::string::npos)
        return bytes;
    names.replace(at, from.size() + 4, prefixed(to));
    return bytes.substr(0, dictionary) + names;
}

} // namespace Kelvo::Test
