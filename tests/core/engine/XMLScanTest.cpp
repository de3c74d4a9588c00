// The XML tokenizer's block search must find what the byte loop finds, from
// every start, for every end, whatever lies past the end within the padding.
#include "core/engine/XMLScan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>

namespace Kelvo {
namespace {

TEST(XMLScan, BlockSearchFindsWhatTheByteLoopFinds)
{
    std::mt19937 random(8111);
    const std::string steering("<>\"'&-= \t\n\0ab", 13);
    const std::pair<char, char> pairs[] = {{'<', '<'}, {'>', '&'}, {'"', '&'}, {'\'', '&'}, {'-', '-'}, {'<', '&'}};
    for (int round = 0; round < 200; ++round) {
        // Bytes past any end the search is given, then the padding.
        std::string buffer(random() % 70, '\0');
        for (char& c : buffer)
            c = random() % 3 ? steering[random() % steering.size()] : static_cast<char>(random());
        buffer.append(kXmlScanPadding, '\0');
        const char* const data = buffer.data();
        const size_t size = buffer.size() - kXmlScanPadding;
        for (size_t end = 0; end <= size; ++end)
            for (size_t start = 0; start <= end; ++start)
                for (const auto& [a, b] : pairs)
                    ASSERT_EQ(XmlFindEither(data + start, data + end, a, b) - data,
                              XmlFindEitherByBytes(data + start, data + end, a, b) - data)
                        << "start " << start << ", end " << end << ", " << a << b << " in "
                        << ::testing::PrintToString(buffer);
    }
}

} // namespace
} // namespace Kelvo
