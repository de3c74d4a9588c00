// Memory streams over texts for the XML and configuration tests.
#pragma once

#include "core/filesystem/MemoryStream.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvo::Test {

inline std::shared_ptr<IStreamReader> TextStream(std::string_view text)
{
    return std::make_shared<CMemoryStreamReader>(text.data(), static_cast<uint32_t>(text.size()), "test.xml");
}

// Collects what a writer receives.
struct STextSink
{
    std::vector<uint8_t> bytes;
    std::shared_ptr<IStreamWriter> writer = std::make_shared<CMemoryStreamWriter>(&bytes);

    std::string Text() const { return std::string(bytes.begin(), bytes.end()); }
};

} // namespace Kelvo::Test
