// The checks every decoder meets on a file it does not take.
#pragma once

#include "sound/backend/IDecoder.h"
#include "tests/support/AudioFixtures.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {

// CanDecode and Open refuse the bytes, CanDecode leaves the file at its start
// (Open too when openKeepsPosition), and the decoder stays closed.
inline void ExpectRefused(IDecoder& decoder, const std::vector<uint8_t>& bytes, bool openKeepsPosition)
{
    const auto file = MemoryFile(bytes);
    EXPECT_FALSE(decoder.CanDecode(file));
    EXPECT_EQ(0, file->Tell());
    EXPECT_FALSE(decoder.Open(file));
    if (openKeepsPosition) {
        EXPECT_EQ(0, file->Tell());
    }
    EXPECT_EQ(0u, decoder.GetLength());
    EXPECT_FALSE(decoder.Seek(0));
    uint8_t byte;
    uint32_t delivered = 7;
    EXPECT_FALSE(decoder.Read(&byte, 1, delivered));
    EXPECT_EQ(0u, delivered);
}

} // namespace Kelvo::Test
