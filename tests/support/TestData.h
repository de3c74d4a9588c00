// Files the project keeps under testdata/, read whole.
#pragma once

#include "tests/support/SourceDir.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Kelvo::Test {

// The bytes of testdata/<path>; empty when the file is missing.
inline std::vector<std::uint8_t> TestDataBytes(const std::string& path)
{
    std::ifstream in(SourceDir() + "/testdata/" + path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace Kelvo::Test
