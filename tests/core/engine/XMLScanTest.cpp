// The XML tokenizer's block and word searches must find what the byte loops
// find, from every start, for every end, whatever lies past the end within
// the padding.
#include "core/engine/XMLScan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>

namespace Kelvo {
namespace {

// Random bytes, mostly from the steering ones, then the padding: the bytes
// past any end a search is given.
std::string PaddedBytes(std::mt19937& random, size_t most, const std::string& steering)
{
    std::string buffer(random() % (most + 1), '\0');
    for (char& c : buffer)
        c = random() % 3 ? steering[random() % steering.size()] : static_cast<char>(random());
    buffer.append(kXmlScanPadding, '\0');
    return buffer;
}

TEST(XMLScan, BlockSearchFindsWhatTheByteLoopFinds)
{
    std::mt19937 random(8111);
    const std::string steering("<>\"'&-= \t\n\0ab", 13);
    const std::pair<char, char> pairs[] = {{'<', '<'}, {'>', '&'}, {'"', '&'}, {'\'', '&'}, {'-', '-'}, {'<', '&'}};
    for (int round = 0; round < 200; ++round) {
        const std::string buffer = PaddedBytes(random, 69, steering);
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

// What the word tests must answer: the byte loop's find when it lies within
// the 8 bytes from the start, else none.
const char* WithinWord(const char* start, const char* found)
{
    return found < start + 8 ? found : nullptr;
}

TEST(XMLScan, WordTestFindsWhatTheByteLoopFindsInItsFirstBytes)
{
    std::mt19937 random(9127);
    // Bytes a borrow could mistake too: zero, one, the high half.
    const std::string steering("<>/=\"'& \t\n\0!ab\x20\x21\x7f\x80\xff\x01", 20);
    const std::pair<char, char> pairs[] = {{'"', '&'}, {'\'', '&'}, {'<', '&'}, {'\0', '\x80'}, {'\xff', '\x01'}};
    for (int round = 0; round < 300; ++round) {
        const std::string buffer = PaddedBytes(random, 39, steering);
        const char* const data = buffer.data();
        const size_t size = buffer.size() - kXmlScanPadding;
        const std::string shown = ::testing::PrintToString(buffer);
        for (size_t start = 0; start <= size; ++start) {
            const char* const at = data + start;
            for (size_t end = start; end <= size; ++end)
                for (const auto& [a, b] : pairs) {
                    const char* const found = XmlFindEitherByBytes(at, data + end, a, b);
                    ASSERT_EQ(XmlFindEitherNear(at, data + end, a, b),
                              found == data + end ? nullptr : WithinWord(at, found))
                        << "start " << start << ", end " << end << ", " << a << b << " in " << shown;
                }
        }
    }
}

} // namespace
} // namespace Kelvo
