#include "resources/images/JpegHuffmanTables.h"

#include "core/base/Log.h"
#include "core/filesystem/MemoryStream.h"
#include "resources/images/ImageReaders.h"
#include "tests/support/StbImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kelvo {
namespace {

using namespace Kelvo::Test;

// A Huffman table segment whose sixteen counts add up to 17 + 255 + 255 codes.
std::string OversizedTable()
{
    const uint8_t bytes[] = {0xFF, 0xC4, 0, 19, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 17, 255, 255};
    return std::string(std::begin(bytes), std::end(bytes));
}

std::string Jpeg()
{
    return EncodeJpeg(16, 8, Solid(16, 8, {200, 40, 90}));
}

// The writer's file with its first table's last count raised past room.
std::string WithFirstTableOversized()
{
    std::string file = Jpeg();
    const size_t table = file.find("\xFF\xC4");
    EXPECT_NE(table, std::string::npos);
    file[table + 4 + 1 + 15] = '\xFF';
    return file;
}

// After the writer's first segment (the JFIF one), before the next.
std::string Inserted(const std::string& bytes)
{
    std::string file = Jpeg();
    const size_t length = static_cast<uint8_t>(file[4]) << 8 | static_cast<uint8_t>(file[5]);
    file.insert(4 + length, bytes);
    return file;
}

TEST(JpegHuffmanTables, OnlyTablesTheDecoderReachesCount)
{
    const std::string table = OversizedTable();
    const std::string inComment = std::string("\xFF\xFE\x00", 3) + char(2 + table.size()) + table;
    std::string beforeTheEnd = Jpeg();
    beforeTheEnd.insert(beforeTheEnd.size() - 2, table);
    struct SCase
    {
        const char* what;
        std::string file;
        bool oversized;
    };
    const SCase cases[] = {
        {"the writer's file", Jpeg(), false},
        {"its first table raised", WithFirstTableOversized(), true},
        {"a header table after padding", Inserted(std::string("\x00\x7F", 2) + table), true},
        {"a table inside a comment", Inserted(inComment), false},
        {"a table between the scan and the end", beforeTheEnd, true},
        {"a table after the end", Jpeg() + table, false},
        {"no JPEG file", table, false},
    };
    for (const SCase& c : cases) {
        const auto* data = reinterpret_cast<const uint8_t*>(c.file.data());
        EXPECT_EQ(HasOversizedHuffmanTable(data, c.file.size()), c.oversized) << c.what;
    }
    EXPECT_FALSE(HasOversizedHuffmanTable(nullptr, 0));
}

// stb_image 2.27 wrote past its tables for such a file; every reader that
// hands bytes to it now refuses them first.
TEST(JpegHuffmanTables, TheImageReadersRefuseAFileWithATableTooLarge)
{
    std::vector<std::string> log;
    SetLogSink([&log](const std::string& line) { log.push_back(line); });
    const std::string file = WithFirstTableOversized();
    const auto* data = reinterpret_cast<const uint8_t*>(file.data());
    const auto size = static_cast<uint32_t>(file.size());
    EXPECT_FALSE(LoadJpegImage(std::make_shared<CMemoryStreamReader>(data, size)));
    uint32_t width = 0, height = 0;
    EXPECT_FALSE(QueryImageSize(data, size, width, height));
    std::vector<uint8_t> pixels;
    EXPECT_FALSE(DecodeImageRgba(data, size, width, height, pixels));
    SetLogSink({});
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "JPEG: a Huffman table holds more than 256 codes; the file is refused");

    const std::string intact = Jpeg();
    data = reinterpret_cast<const uint8_t*>(intact.data());
    EXPECT_TRUE(DecodeImageRgba(data, static_cast<uint32_t>(intact.size()), width, height, pixels));
    EXPECT_EQ(width, 16u);
}

} // namespace
} // namespace Kelvo
