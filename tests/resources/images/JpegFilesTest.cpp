// Hostile JPEG files through every image reader that takes JPEG: each answers
// a failure with the file's name in the log, never pixels from memory nobody
// wrote or a read past a table.
#include "resources/images/ImageReaders.h"

#include "core/filesystem/MemoryStream.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StbImage.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kelvo {
namespace {

using namespace Kelvo::Test;

std::string OutsideBytes(const std::string& name)
{
    const std::vector<uint8_t> bytes = TestDataBytes("outside-bytes/" + name);
    EXPECT_FALSE(bytes.empty()) << name;
    return std::string(bytes.begin(), bytes.end());
}

// The writer's file with its first Huffman table's last count raised to 255:
// more codes than a table holds.
std::string WithFirstTableOversized()
{
    std::string file = EncodeJpeg(16, 8, Solid(16, 8, {200, 40, 90}));
    const size_t table = file.find("\xFF\xC4");
    EXPECT_NE(table, std::string::npos);
    file[table + 4 + 1 + 15] = '\xFF';
    return file;
}

TEST(JpegReader, HostileFilesAreRefusedWithTheirNameLogged)
{
    struct SCase
    {
        const char* what;
        std::string file;
        bool sizeReads;
    };
    const SCase cases[] = {
        {"a component naming a quantisation table never defined", OutsideBytes("jpeg-no-quant-table-452-bytes.jpg"),
         true},
        {"a scan whose codes shift past 32 bits", OutsideBytes("jpeg-shift-exponent-34-707-bytes.jpg"), true},
        {"a code indexing past its Huffman table", OutsideBytes("jpeg-huffman-index-past-table-656-bytes.jpg"), true},
        {"a Huffman table of more than 256 codes", WithFirstTableOversized(), false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto* data = reinterpret_cast<const uint8_t*>(c.file.data());
        const auto size = static_cast<uint32_t>(c.file.size());
        CLogCapture log;
        EXPECT_FALSE(LoadJpegImage(std::make_shared<CMemoryStreamReader>(data, size, "hostile.jpg")));
        uint32_t width = 0, height = 0;
        std::vector<uint8_t> pixels;
        EXPECT_FALSE(DecodeImageRgba(data, size, width, height, pixels, "hostile.jpg"));
        EXPECT_TRUE(pixels.empty());
        ASSERT_EQ(log.Lines().size(), 2u);
        for (const std::string& line : log.Lines())
            EXPECT_EQ(line.rfind("JPEG: 'hostile.jpg' does not decode: ", 0), 0u) << line;
        // The header before the fault reads; the size query looks no further.
        EXPECT_EQ(QueryImageSize(data, size, width, height), c.sizeReads);
    }
}

} // namespace
} // namespace Kelvo
