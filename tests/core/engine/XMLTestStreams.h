// Memory streams over texts for the XML and configuration tests.
#pragma once

#include "core/filesystem/StreamReader.h"
#include "core/filesystem/StreamWriter.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvo::Test {

inline std::shared_ptr<IStreamReader> TextStream(std::string_view text)
{
    return std::make_shared<CMemoryStreamReader>(text.data(), static_cast<int>(text.size()), "test.xml");
}

// Collects what a writer receives.
struct STextSink
{
    std::vector<char> bytes;
    std::shared_ptr<IStreamWriter> writer = std::make_shared<CMemoryStreamWriter>(&bytes);

    std::string Text() const { return std::string(bytes.begin(), bytes.end()); }
};

} // namespace Kelvo::Test
