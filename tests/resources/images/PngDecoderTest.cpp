#include "resources/images/PngDecoder.h"

#include "core/filesystem/MemoryStream.h"
#include "resources/images/ImageReaders.h"
#include "tests/resources/images/PngFiles.h"
#include "tests/support/StbImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace Kelvo {
namespace {

using Bytes = std::vector<uint8_t>;
using namespace Kelvo::Test;

struct SDecoded
{
    int error = 0;
    CPixelBytes out;
    SPngInfo info;
};

SDecoded Decode(const std::string& file)
{
    CPngDecoder decoder;
    SDecoded result;
    decoder.Decode(reinterpret_cast<const uint8_t*>(file.data()), file.size(), result.out);
    result.error = decoder.error;
    result.info = decoder.info;
    return result;
}

std::shared_ptr<SImageData> Load(const std::string& file)
{
    return LoadPngImage(std::make_shared<CMemoryStreamReader>(file.data(), static_cast<uint32_t>(file.size())));
}

std::string Idat(const std::string& raw)
{
    return Chunk("IDAT", StoredZlib(raw));
}

TEST(PngDecoder, EightBitRgbaComesOutAsItsScanlinesAndAlphaFirstFromTheReader)
{
    const std::string file = PngFile(Ihdr(2, 1, 8, 6), Idat(Raw({0, 1, 2, 3, 4, 5, 6, 7, 8})));
    const SDecoded decoded = Decode(file);
    EXPECT_EQ(decoded.error, 0);
    EXPECT_EQ(decoded.out, (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));

    const auto image = Load(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels, (Bytes{4, 1, 2, 3, 8, 5, 6, 7}));
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    EXPECT_EQ(image->dataSize, 8);
    EXPECT_EQ(image->bytesPerPixel, 4);
    EXPECT_EQ(image->formatName, "PNG");
    EXPECT_EQ(image->count, 1);
    EXPECT_EQ(image->dpi, 0.0f);
}

// Alpha of each pixel of one-row images with a colour key.
// Six 8-bit colour pixels, keyed 1, 2, 3: the first, third and last match,
// the others differ in one sample.
std::string KeyedRgbRow()
{
    return PngFile(Ihdr(6, 1, 8, 2), Chunk("tRNS", Raw({0, 1, 0, 2, 0, 3})) +
                                         Idat(Raw({0, 1, 2, 3, 1, 2, 4, 1, 2, 3, 0, 2, 3, 1, 0, 3, 1, 2, 3})));
}

TEST(PngDecoder, ColourKeysClearExactlyTheMatchingPixels)
{
    struct SCase
    {
        const char* what;
        std::string file;
        Bytes grey;
        Bytes alpha;
    };
    const SCase cases[] = {
        {"1-bit grey, key 1", PngFile(Ihdr(8, 1, 1, 0), Chunk("tRNS", Raw({0, 1})) + Idat(Raw({0, 0xB1}))),
         {255, 0, 255, 255, 0, 0, 0, 255},
         {0, 255, 0, 0, 255, 255, 255, 0}},
        {"16-bit grey, key 0x1234",
         PngFile(Ihdr(3, 1, 16, 0), Chunk("tRNS", Raw({0x12, 0x34})) + Idat(Raw({0, 0x12, 0x34, 0x12, 0x35, 0x12, 0x34}))),
         {0x12, 0x12, 0x12},
         {0, 255, 0}},
        {"2-bit grey, key 2", PngFile(Ihdr(4, 1, 2, 0), Chunk("tRNS", Raw({0, 2})) + Idat(Raw({0, 0x1B}))),
         {0, 85, 170, 255},
         {255, 255, 0, 255}},
        {"8-bit grey, no key", PngFile(Ihdr(2, 1, 8, 0), Idat(Raw({0, 9, 200}))), {9, 200}, {255, 255}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SDecoded decoded = Decode(c.file);
        ASSERT_EQ(decoded.error, 0);
        ASSERT_EQ(decoded.out.size(), c.grey.size() * 4);
        for (size_t i = 0; i < c.grey.size(); ++i) {
            EXPECT_EQ(decoded.out[4 * i], c.grey[i]) << i;
            EXPECT_EQ(decoded.out[4 * i + 2], c.grey[i]) << i;
            EXPECT_EQ(decoded.out[4 * i + 3], c.alpha[i]) << i;
        }
    }

    // Colour: all three samples must match.
    const std::string rgb = PngFile(Ihdr(2, 1, 8, 2), Chunk("tRNS", Raw({0, 1, 0, 2, 0, 3})) +
                                                          Idat(Raw({0, 1, 2, 3, 1, 2, 4})));
    EXPECT_EQ(Decode(rgb).out, (Bytes{1, 2, 3, 0, 1, 2, 4, 255}));
    EXPECT_EQ(Decode(KeyedRgbRow()).out,
              (Bytes{1, 2, 3, 0, 1, 2, 4, 255, 1, 2, 3, 0, 0, 2, 3, 255, 1, 0, 3, 255, 1, 2, 3, 0}));
    // A key sample past 8 bits matches no 8-bit pixel.
    const std::string wideKey = PngFile(Ihdr(3, 1, 8, 2), Chunk("tRNS", Raw({1, 1, 0, 1, 0, 1})) +
                                                              Idat(Raw({0, 1, 1, 1, 1, 1, 1, 1, 1, 1})));
    EXPECT_EQ(Decode(wideKey).out, (Bytes{1, 1, 1, 255, 1, 1, 1, 255, 1, 1, 1, 255}));
}

TEST(PngDecoder, InterlacedImagesUseOnlyThePassesWithPixels)
{
    // 1 x 1: the first pass alone; 3 x 1: passes 1, 4 and 6 (columns 0, 2, 1).
    const SDecoded one = Decode(PngFile(Ihdr(1, 1, 8, 0, 1), Idat(Raw({0, 77}))));
    EXPECT_EQ(one.error, 0);
    EXPECT_EQ(one.out, (Bytes{77, 77, 77, 255}));

    const SDecoded three = Decode(PngFile(Ihdr(3, 1, 8, 0, 1), Idat(Raw({0, 10, 0, 30, 0, 20}))));
    EXPECT_EQ(three.error, 0);
    EXPECT_EQ(three.out, (Bytes{10, 10, 10, 255, 20, 20, 20, 255, 30, 30, 30, 255}));

    // Bit-packed pixels land bit by bit: a 1-bit 3 x 1 image.
    const SDecoded bits = Decode(PngFile(Ihdr(3, 1, 1, 0, 1), Idat(Raw({0, 0x80, 0, 0x00, 0, 0x80}))));
    EXPECT_EQ(bits.error, 0);
    EXPECT_EQ(bits.out, (Bytes{255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255}));
}

// Rows into a caller's memory at its pitch, in each byte order, are the
// vector form's pixels; the bytes past each row are left alone.
TEST(PngDecoder, DecodingIntoACallersRowsGivesTheSamePixelsInTheOrderAsked)
{
    const std::string palette = Chunk("PLTE", Raw({10, 20, 30, 40, 50, 60})) + Chunk("tRNS", Raw({7}));
    const std::string files[] = {
        PngFile(Ihdr(2, 2, 8, 6), Idat(Raw({0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 9, 10, 11, 12, 13, 14, 15, 16}))),
        PngFile(Ihdr(3, 1, 8, 3), palette + Idat(Raw({0, 1, 0, 1}))),
        PngFile(Ihdr(3, 1, 16, 0), Chunk("tRNS", Raw({0x12, 0x34})) + Idat(Raw({0, 0x12, 0x34, 0x56, 0, 0xAB, 0}))),
        PngFile(Ihdr(3, 1, 8, 0, 1), Idat(Raw({0, 10, 0, 30, 0, 20}))),
        EncodePng(5, 3, 3, Bytes(45, 99)),
        KeyedRgbRow(),
    };
    const struct
    {
        EPngPixelOrder order;
        int from[4]; // where each output byte is in red, green, blue, alpha
    } orders[] = {
        {EPngPixelOrder::Rgba, {0, 1, 2, 3}},
        {EPngPixelOrder::Argb, {3, 0, 1, 2}},
        {EPngPixelOrder::Bgra, {2, 1, 0, 3}},
    };
    constexpr size_t kPadding = 8;
    for (const std::string& file : files) {
        const SDecoded plain = Decode(file);
        ASSERT_EQ(plain.error, 0);
        for (const auto& o : orders) {
            SCOPED_TRACE(::testing::Message() << plain.info.width << "x" << plain.info.height << " order "
                                              << static_cast<int>(o.order));
            const size_t rowBytes = size_t(plain.info.width) * 4;
            Bytes memory((rowBytes + kPadding) * plain.info.height, 0xEE);
            int asked = 0;
            CPngDecoder decoder;
            decoder.DecodeInto(reinterpret_cast<const uint8_t*>(file.data()), file.size(), o.order,
                               [&](const SPngInfo& info) {
                                   ++asked;
                                   EXPECT_EQ(info.width, plain.info.width);
                                   EXPECT_EQ(info.height, plain.info.height);
                                   return SPngTarget{memory.data(), rowBytes + kPadding};
                               });
            EXPECT_EQ(decoder.error, 0);
            EXPECT_EQ(asked, 1);
            for (size_t y = 0; y < plain.info.height; ++y) {
                const uint8_t* row = &memory[y * (rowBytes + kPadding)];
                for (size_t x = 0; x < plain.info.width; ++x)
                    for (int b = 0; b < 4; ++b)
                        ASSERT_EQ(row[x * 4 + b], plain.out[(y * plain.info.width + x) * 4 + o.from[b]])
                            << "pixel " << x << "," << y << " byte " << b;
                EXPECT_EQ(Bytes(row + rowBytes, row + rowBytes + kPadding), Bytes(kPadding, 0xEE)) << "row " << y;
            }
        }
    }
}

// The target is asked only for an image that decoded up to its pixels, and
// a target that gives no room stops the decode.
TEST(PngDecoder, ACallersTargetIsAskedOnlyOnceThePixelsAreDue)
{
    struct SCase
    {
        const char* what;
        std::string file;
        bool giveRoom;
        int asked;
        int error;
    };
    const std::string palette = Chunk("PLTE", Raw({10, 20, 30}));
    const SCase cases[] = {
        {"unknown filter", PngFile(Ihdr(2, 3, 8, 0), Idat(Raw({1, 5, 6, 9, 1, 1, 2, 7, 7}))), true, 0, 36},
        {"critical chunk", PngFile(Ihdr(1, 1, 8, 0), Chunk("ZzZz", "abc") + Idat(Raw({0, 5}))), true, 0, 69},
        {"cut file", PngFile(Ihdr(1, 1, 8, 0), Idat(Raw({0, 5}))).substr(0, 40), true, 0, 30},
        {"no room", PngFile(Ihdr(1, 1, 8, 0), Idat(Raw({0, 5}))), false, 1, CPngDecoder::kNoTarget},
        {"palette index past the palette", PngFile(Ihdr(2, 1, 8, 3), palette + Idat(Raw({0, 0, 1}))), true, 1, 46},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes memory(64, 0);
        int asked = 0;
        CPngDecoder decoder;
        decoder.DecodeInto(reinterpret_cast<const uint8_t*>(c.file.data()), c.file.size(), EPngPixelOrder::Bgra,
                           [&](const SPngInfo&) {
                               ++asked;
                               return c.giveRoom ? SPngTarget{memory.data(), 16} : SPngTarget{};
                           });
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(decoder.error, c.error);
    }
}

TEST(PngDecoder, UnknownChunksStopOnlyWhenCritical)
{
    const std::string pixels = Idat(Raw({0, 5}));
    const SDecoded ancillary = Decode(PngFile(Ihdr(1, 1, 8, 0), Chunk("zzZz", "abc") + pixels));
    EXPECT_EQ(ancillary.error, 0);
    EXPECT_EQ(ancillary.out, (Bytes{5, 5, 5, 255}));

    const std::string critical = PngFile(Ihdr(1, 1, 8, 0), Chunk("ZzZz", "abc") + pixels);
    EXPECT_EQ(Decode(critical).error, 69);
    const auto image = Load(critical);
    EXPECT_EQ(image->dataSize, 0);
    EXPECT_TRUE(image->pixels.empty());
    EXPECT_EQ(image->width, 1);
    // A second header is an unknown critical chunk too.
    EXPECT_EQ(Decode(PngFile(Ihdr(1, 1, 8, 0), Ihdr(1, 1, 8, 0) + pixels)).error, 69);
}

TEST(PngDecoder, StoredBlockLengthsMustComplementEachOther)
{
    auto stored = [](int inverse) {
        std::string zlib = Raw({0x78, 0x01, 1, 5, 0, inverse & 0xFF, inverse >> 8, 0, 1, 2, 3, 4});
        return PngFile(Ihdr(2, 2, 8, 0), Chunk("IDAT", zlib));
    };
    const SDecoded good = Decode(stored(65530));
    // The sixth byte is missing (which the decode reports): the second row
    // (Average) is 4, 0 + (4 + 2) / 2.
    EXPECT_EQ(good.error, CPngDecoder::kShortImageData);
    EXPECT_EQ(good.out, (Bytes{1, 1, 1, 255, 2, 2, 2, 255, 4, 4, 4, 255, 3, 3, 3, 255}));
    const SDecoded bad = Decode(stored(65531));
    EXPECT_EQ(bad.error, 21);
    EXPECT_TRUE(bad.out.empty());
}

TEST(PngDecoder, PaletteIndexPastThePaletteFillsUpToIt)
{
    const std::string palette = Chunk("PLTE", Raw({10, 20, 30, 40, 50, 60}));
    const SDecoded eight = Decode(PngFile(Ihdr(3, 1, 8, 3), palette + Idat(Raw({0, 1, 0, 2}))));
    EXPECT_EQ(eight.error, 46);
    EXPECT_EQ(eight.out, (Bytes{40, 50, 60, 255, 10, 20, 30, 255, 0, 0, 0, 0}));

    const SDecoded four = Decode(PngFile(Ihdr(3, 1, 4, 3), palette + Idat(Raw({0, 0x10, 0x70}))));
    EXPECT_EQ(four.error, 47);
    EXPECT_EQ(four.out, (Bytes{40, 50, 60, 255, 10, 20, 30, 255, 0, 0, 0, 0}));

    // Interlaced, 3 x 2 (passes 1, 4, 6 and 7): the fault in the first row
    // leaves it and the whole second row zero past it.
    const SDecoded interlaced =
        Decode(PngFile(Ihdr(3, 2, 8, 3, 1), palette + Idat(Raw({0, 1, 0, 2, 0, 0, 0, 0, 1, 0}))));
    EXPECT_EQ(interlaced.error, 46);
    EXPECT_EQ(interlaced.out, (Bytes{40, 50, 60, 255, 10, 20, 30, 255, 0, 0, 0, 0, //
                                     0,  0,  0,  0,   0,  0,  0,  0,   0, 0, 0, 0}));

    // The reader turns what was filled, and keeps the buffer's size.
    const auto image = Load(PngFile(Ihdr(3, 1, 8, 3), palette + Idat(Raw({0, 1, 0, 2}))));
    EXPECT_EQ(image->pixels, (Bytes{255, 40, 50, 60, 255, 10, 20, 30, 0, 0, 0, 0}));
    EXPECT_EQ(image->dataSize, 12);

    // "PLTE" whose length is no multiple of 3: whole entries count, and
    // "tRNS" sets their alpha.
    const std::string odd = Chunk("PLTE", Raw({1, 2, 3, 4, 5, 6, 7})) + Chunk("tRNS", Raw({9, 8}));
    const SDecoded partial = Decode(PngFile(Ihdr(3, 1, 8, 3), odd + Idat(Raw({0, 0, 1, 2}))));
    EXPECT_EQ(partial.error, 46);
    EXPECT_EQ(partial.out, (Bytes{1, 2, 3, 9, 4, 5, 6, 8, 0, 0, 0, 0}));
}

TEST(PngDecoder, CutFilesAndShortStreamsGiveNoPixels)
{
    const std::string whole = PngFile(Ihdr(4, 4, 8, 0), Idat(std::string(20, '\0')));
    const size_t idatData = 33 + 8;
    const std::string cut = whole.substr(0, idatData + 10);
    EXPECT_EQ(Decode(cut).error, 35);
    EXPECT_EQ(Load(cut)->dataSize, 0);

    // Whole chunks around compressed streams that end early.
    CDeflateBits literal;
    literal.Value(1, 1).Value(1, 2).Fixed('A');
    CDeflateBits lengthAtEnd;
    lengthAtEnd.Value(1, 1).Value(1, 2);
    for (int i = 0; i < 6; ++i)
        lengthAtEnd.Fixed(200);
    lengthAtEnd.Fixed(257);
    ASSERT_EQ(lengthAtEnd.BitCount(), 64u);
    struct SCase
    {
        const char* what;
        std::string zlib;
        int error;
    };
    const SCase cases[] = {
        {"no end code", literal.Zlib(), 10},
        {"a length at the very end", lengthAtEnd.Zlib(), 51},
        {"no block", Raw({0x78, 0x01}), 52},
        {"stored block header cut", Raw({0x78, 0x01, 1, 5, 0, 0xFA}), 52},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = PngFile(Ihdr(4, 4, 8, 0), Chunk("IDAT", c.zlib));
        EXPECT_EQ(Decode(file).error, c.error);
        const auto image = Load(file);
        EXPECT_EQ(image->dataSize, 0);
        EXPECT_EQ(image->width, 4);
    }
}

// A dynamic block of `copies` copies of 258 zeros after one zero literal,
// each copy two bits: DEFLATE's densest form, just under 1032 bytes a byte.
std::string DensestZeros(int copies)
{
    std::vector<int> lengthCodes(19, 0);
    lengthCodes[1] = lengthCodes[2] = 2;
    lengthCodes[18] = 1;
    // Literal 0 and the end code take two bits, length 285 one; one distance
    // code (distance 1) of one bit.
    std::vector<int> literals(286, 0);
    literals[0] = literals[256] = 2;
    literals[285] = 1;
    const std::vector<uint32_t> codes = CanonicalCodes(literals);
    CDeflateBits bits;
    DynamicHeader(bits, true, 286, 1, lengthCodes, {{2}, {18, 127}, {18, 106}, {2}, {18, 17}, {1}, {1}});
    bits.Code(codes[0], 2);
    for (int i = 0; i < copies; ++i)
        bits.Code(codes[285], 1).Code(0, 1);
    bits.Code(codes[256], 2);
    return bits.Zlib() + std::string(4, '\0');
}

// Scanlines that more than DEFLATE's largest expansion of the compressed
// bytes present would have to fill are refused before they are allocated.
TEST(PngDecoder, HeadersThatClaimMoreThanTheDataCanHoldAreRefused)
{
    const std::string onePixel = Idat(Raw({0, 7}));
    struct SCase
    {
        const char* what;
        std::string file;
        int error;
    };
    const SCase cases[] = {
        {"16384 x 16384 RGBA16, empty data", PngFile(Ihdr(16384, 16384, 16, 6), Chunk("IDAT", "")), 53},
        {"2^28 grey pixels from one pixel's data", PngFile(Ihdr(16384, 16384, 8, 0), onePixel), 10},
        {"4096 x 4096 from one pixel's data", PngFile(Ihdr(4096, 4096, 8, 0), onePixel), 10},
        {"interlaced", PngFile(Ihdr(4096, 4096, 8, 0, 1), onePixel), 10},
        {"zero width, 2^28 lines", PngFile(Ihdr(0, 1u << 28, 8, 0), onePixel), CPngDecoder::kZeroSize},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SDecoded decoded = Decode(c.file);
        EXPECT_EQ(decoded.error, c.error);
        EXPECT_TRUE(decoded.out.empty());
        EXPECT_EQ(Load(c.file)->dataSize, 0);
    }

    // The bound is DEFLATE's own: the densest stream fills a line of
    // 1032001 bytes from about a thousand bytes, more than 1000 : 1.
    const std::string dense = DensestZeros(4000);
    const uint32_t width = 1 + 258 * 4000 - 1;
    ASSERT_GT(width + 1, 1000 * (dense.size() - 6));
    const SDecoded decoded = Decode(PngFile(Ihdr(width, 1, 8, 0), Chunk("IDAT", dense)));
    EXPECT_EQ(decoded.error, 0);
    ASSERT_EQ(decoded.out.size(), size_t(width) * 4);
    EXPECT_EQ(static_cast<size_t>(std::count(decoded.out.begin(), decoded.out.end(), 255)), size_t(width));
}

// A width or height of 0 is no image: refused at the header, as libpng
// refuses it, leaving no size in the record.
TEST(PngDecoder, ZeroSizesAreRefusedAtTheHeader)
{
    const std::string pixel = Idat(Raw({0, 0}));
    struct SCase
    {
        uint32_t width, height;
        int interlace;
    };
    const SCase cases[] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 0}, {16777216, 0, 0}, {0, 16777216, 0}, {1, 0, 1}, {0, 1, 1}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " interlace " << c.interlace);
        const std::string file = PngFile(Ihdr(c.width, c.height, 8, 2, c.interlace), pixel);
        const SDecoded decoded = Decode(file);
        EXPECT_EQ(decoded.error, CPngDecoder::kZeroSize);
        EXPECT_TRUE(decoded.out.empty());
        EXPECT_EQ(decoded.info.width, 0u);
        EXPECT_EQ(decoded.info.height, 0u);
        int asked = 0;
        CPngDecoder into;
        into.DecodeInto(reinterpret_cast<const uint8_t*>(file.data()), file.size(), EPngPixelOrder::Bgra,
                        [&](const SPngInfo&) {
                            ++asked;
                            return SPngTarget{};
                        });
        EXPECT_EQ(into.error, CPngDecoder::kZeroSize);
        EXPECT_EQ(asked, 0);
        const auto image = Load(file);
        EXPECT_EQ(image->width, 0);
        EXPECT_EQ(image->dataSize, 0);
    }
}

// A complete stream that holds fewer rows than the image: every pixel comes
// back, the missing rows zero, with an error code of its own, in each form.
TEST(PngDecoder, ImageDataShortOfTheRowsGiveZeroRowsAndTheirOwnCode)
{
    struct SCase
    {
        const char* what;
        std::string file;
        Bytes out;
    };
    const SCase cases[] = {
        {"one of three rows", PngFile(Ihdr(2, 3, 8, 0), Idat(Raw({0, 7, 9}))),
         {7, 7, 7, 255, 9, 9, 9, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255}},
        {"half a row", PngFile(Ihdr(2, 1, 8, 6), Idat(Raw({0, 1, 2, 3, 4, 5}))), {1, 2, 3, 4, 5, 0, 0, 0}},
        {"interlaced, the first pass only", PngFile(Ihdr(2, 2, 8, 0, 1), Idat(Raw({0, 5}))),
         {5, 5, 5, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SDecoded decoded = Decode(c.file);
        EXPECT_EQ(decoded.error, CPngDecoder::kShortImageData);
        EXPECT_EQ(decoded.out, c.out);

        const size_t rowBytes = size_t(decoded.info.width) * 4;
        Bytes memory(rowBytes * decoded.info.height, 0xEE);
        CPngDecoder into;
        into.DecodeInto(reinterpret_cast<const uint8_t*>(c.file.data()), c.file.size(), EPngPixelOrder::Rgba,
                        [&](const SPngInfo&) { return SPngTarget{memory.data(), rowBytes}; });
        EXPECT_EQ(into.error, CPngDecoder::kShortImageData);
        EXPECT_EQ(memory, c.out);

        // The reader keeps the image whole.
        const auto image = Load(c.file);
        EXPECT_EQ(image->dataSize, static_cast<int>(c.out.size()));
    }
}

std::string WithIhdrByte(size_t at, int value)
{
    std::string file = PngFile(Ihdr(1, 1, 8, 0), Idat(Raw({0, 0})));
    file[at] = static_cast<char>(value);
    return file;
}

TEST(PngDecoder, ErrorCodes)
{
    const std::string pixel = Idat(Raw({0, 0}));
    const std::string grey = Ihdr(1, 1, 8, 0);
    const std::string palette = Chunk("PLTE", Raw({1, 2, 3}));

    // Dynamic block headers: code-length codes {1: 2, 16: 2, 17: 2, 18: 2}
    // with 257 literal and 1 distance lengths.
    std::vector<int> four(19, 0);
    four[1] = four[16] = four[17] = four[18] = 2;
    const std::vector<SLengthSymbol> upTo256 = {{18, 127}, {18, 107}, {1}};
    auto dynamic = [&](std::vector<SLengthSymbol> symbols, const std::vector<int>& lengths) {
        CDeflateBits bits;
        DynamicHeader(bits, true, 257, 1, lengths, symbols);
        return bits.Zlib() + std::string(8, '\0');
    };
    auto after256 = [&](SLengthSymbol last) {
        std::vector<SLengthSymbol> symbols = upTo256;
        symbols.push_back(last);
        return dynamic(symbols, four);
    };
    // Too many nodes for an incomplete code: nineteen codes of 7 bits.
    const std::vector<int> sevens(19, 7);
    std::vector<int> oversubscribed(19, 0);
    oversubscribed[0] = oversubscribed[1] = oversubscribed[18] = 1;
    // 256 zeros, then one distance length: the end code gets no length.
    const std::string zeroEnd = dynamic({{18, 127}, {18, 108}, {1}}, four);
    // Extra bits of a repeat beyond the data: header, three short zero runs
    // and a long-run code that ends on the last byte.
    std::vector<int> runs(19, 0);
    runs[18] = 1;
    runs[16] = runs[17] = 2;
    CDeflateBits repeatAtEnd;
    DynamicHeader(repeatAtEnd, true, 257, 1, runs, {{17}, {17}, {17}}, 5);
    repeatAtEnd.Code(0, 1);
    ASSERT_EQ(repeatAtEnd.BitCount(), 48u);
    CDeflateBits distance30;
    distance30.Value(1, 1).Value(1, 2).Fixed(0).Fixed(257).Code(30, 5);
    CDeflateBits blockType3;
    blockType3.Value(1, 1).Value(3, 2);

    struct SCase
    {
        const char* what;
        std::string file;
        int error;
    };
    const SCase cases[] = {
        {"empty", "", 48},
        {"28 bytes", PngFile(grey, pixel).substr(0, 28), 27},
        {"signature", WithIhdrByte(1, 'p'), 28},
        {"first chunk", WithIhdrByte(12, 'i'), 29},
        {"colour type 5", PngFile(Ihdr(1, 1, 8, 5), pixel), 31},
        {"compression method", WithIhdrByte(26, 1), 32},
        {"filter method", WithIhdrByte(27, 1), 33},
        {"interlace method", WithIhdrByte(28, 2), 34},
        {"depth 16 palette", PngFile(Ihdr(1, 1, 16, 3), pixel), 37},
        {"depth 4 colour", PngFile(Ihdr(1, 1, 4, 2), pixel), 37},
        {"depth 3 grey", PngFile(Ihdr(1, 1, 3, 0), pixel), 37},
        {"no room for a chunk", Signature() + grey + std::string("\0\0\0\0IE", 6), 30},
        {"no end chunk", Signature() + grey + pixel, 30},
        {"chunk past the end", Signature() + grey + BigEndian32(100) + "IDAT" + std::string(40, '\0'), 35},
        {"chunk length", Signature() + grey + BigEndian32(0x80000000u) + "IDAT" + std::string(40, '\0'), 63},
        {"palette of 257", PngFile(Ihdr(1, 1, 8, 3), Chunk("PLTE", std::string(771, '\1')) + pixel), 38},
        {"alpha before palette", PngFile(Ihdr(1, 1, 8, 3), Chunk("tRNS", "\1") + palette + pixel), 39},
        {"more alpha than entries", PngFile(Ihdr(1, 1, 8, 3), palette + Chunk("tRNS", "\1\2") + pixel), 39},
        {"grey key of 1 byte", PngFile(grey, Chunk("tRNS", "\1") + pixel), 40},
        {"colour key of 2 bytes", PngFile(Ihdr(1, 1, 8, 2), Chunk("tRNS", Raw({0, 1})) + pixel), 41},
        {"key with alpha", PngFile(Ihdr(1, 1, 8, 6), Chunk("tRNS", Raw({0, 1})) + pixel), 42},
        {"one zlib byte", PngFile(grey, Chunk("IDAT", "\x78")), 53},
        {"zlib check", PngFile(grey, Chunk("IDAT", Raw({0x78, 0x02, 1, 0, 0, 0xFF, 0xFF}))), 24},
        {"zlib method", PngFile(grey, Chunk("IDAT", Raw({0x79, 0x18, 1, 0, 0, 0xFF, 0xFF}))), 25},
        {"zlib window", PngFile(grey, Chunk("IDAT", Raw({0x88, 0x1C, 1, 0, 0, 0xFF, 0xFF}))), 25},
        {"zlib dictionary", PngFile(grey, Chunk("IDAT", Raw({0x78, 0x20, 1, 0, 0, 0xFF, 0xFF}))), 26},
        {"block type 3", PngFile(grey, Chunk("IDAT", blockType3.Zlib() + std::string(4, '\0'))), 20},
        {"stored past the data", PngFile(grey, Chunk("IDAT", Raw({0x78, 0x01, 1, 9, 0, 0xF6, 0xFF, 1}))), 23},
        {"distance code 30", PngFile(grey, Chunk("IDAT", distance30.Zlib() + std::string(4, '\0'))), 18},
        {"dynamic header at the end", PngFile(grey, Chunk("IDAT", Raw({0x78, 0x01, 0x05}))), 49},
        {"repeat past the lengths", PngFile(grey, Chunk("IDAT", after256({16, 0}))), 13},
        {"short zeros past the lengths", PngFile(grey, Chunk("IDAT", after256({17, 0}))), 14},
        {"long zeros past the lengths", PngFile(grey, Chunk("IDAT", dynamic({{18, 127}, {18, 127}}, four))), 15},
        {"repeat bits at the end", PngFile(grey, Chunk("IDAT", repeatAtEnd.Zlib())), 50},
        {"end code without length", PngFile(grey, Chunk("IDAT", zeroEnd)), 64},
        {"over-subscribed", PngFile(grey, Chunk("IDAT", dynamic({{1}}, oversubscribed))), 55},
        {"too many nodes", PngFile(grey, Chunk("IDAT", dynamic({{1}}, sevens))), 55},
        {"filter type 5", PngFile(grey, Idat(Raw({5, 0}))), 36},
        {"too many pixels", PngFile(Ihdr(1 << 15, (1 << 13) + 1, 8, 0), pixel), CPngDecoder::kTooManyPixels},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Decode(c.file).error, c.error);
    }
    // Header refusals leave no size in the record.
    const SDecoded refused = Decode(PngFile(Ihdr(3, 2, 3, 0), pixel));
    EXPECT_EQ(refused.info.width, 0u);
    EXPECT_EQ(refused.info.height, 0u);
    EXPECT_EQ(Load(PngFile(Ihdr(3, 2, 3, 0), pixel))->width, 0);
}

TEST(PngDecoder, CodesThatLeaveTheTree)
{
    // Literal code with only the end code (length 1, code 0): a 1 bit meets
    // no symbol.
    std::vector<int> lengths(19, 0);
    lengths[0] = lengths[1] = 2;
    lengths[18] = 1;
    CDeflateBits bits;
    DynamicHeader(bits, true, 257, 1, lengths, {{18, 127}, {18, 106}, {0}, {1}, {1}});
    bits.Code(1, 1);
    const std::string file = PngFile(Ihdr(1, 1, 8, 0), Chunk("IDAT", bits.Zlib() + std::string(4, '\0')));
    EXPECT_EQ(Decode(file).error, 11);
}

TEST(PngDecoder, UnfilteringStopsAtAnUnknownFilterWithTheRowsBeforeIt)
{
    const SDecoded rows = Decode(PngFile(Ihdr(2, 3, 8, 0), Idat(Raw({1, 5, 6, 9, 1, 1, 2, 7, 7}))));
    EXPECT_EQ(rows.error, 36);
    EXPECT_EQ(rows.out, (Bytes{5, 11, 0, 0, 0, 0}));

    // No pixels: refused at the header, before any filter byte is read.
    const SDecoded empty = Decode(PngFile(Ihdr(0, 3, 8, 2), Idat(Raw({0, 2, 7}))));
    EXPECT_EQ(empty.error, CPngDecoder::kZeroSize);
    EXPECT_TRUE(empty.out.empty());
    for (int colorType : {0, 2, 3, 4, 6}) {
        const SDecoded none = Decode(PngFile(Ihdr(0, 3, 8, colorType), Idat(Raw({0, 2, 4}))));
        EXPECT_EQ(none.error, CPngDecoder::kZeroSize) << colorType;
        EXPECT_TRUE(none.out.empty()) << colorType;
    }

    // Packed rows of 3 bits each, one after the other.
    const SDecoded packed = Decode(PngFile(Ihdr(3, 2, 1, 0), Idat(Raw({0, 0xA0, 7, 0xE0}))));
    EXPECT_EQ(packed.error, 36);
    EXPECT_EQ(packed.out, (Bytes{0xA0}));
}

TEST(PngDecoder, StreamsThatReachBeforeTheStartOrFallShort)
{
    // A copy from before the first byte reads zeros.
    CDeflateBits before;
    before.Value(1, 1).Value(1, 2).Fixed(0).Fixed(257).Code(4, 5).Value(1, 1).Fixed(9).Fixed(256);
    const SDecoded copied = Decode(PngFile(Ihdr(4, 1, 8, 0), Chunk("IDAT", before.Zlib() + std::string(4, '\0'))));
    EXPECT_EQ(copied.error, 0);
    EXPECT_EQ(copied.out, (Bytes{0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9, 255}));

    // Too little data: the missing bytes count as zeros, and the decode says so.
    const SDecoded shortData = Decode(PngFile(Ihdr(2, 2, 8, 0), Idat(Raw({0, 7}))));
    EXPECT_EQ(shortData.error, CPngDecoder::kShortImageData);
    EXPECT_EQ(shortData.out, (Bytes{7, 7, 7, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255}));

    // More data than the scanlines need: the rest is dropped.
    const SDecoded longData = Decode(PngFile(Ihdr(1, 1, 8, 0), Idat(Raw({0, 7, 1, 2, 3, 4, 5}))));
    EXPECT_EQ(longData.error, 0);
    EXPECT_EQ(longData.out, (Bytes{7, 7, 7, 255}));

    // A repeat of the previous length as the first code length repeats 0.
    std::vector<int> lengths(19, 0);
    lengths[1] = 1;
    lengths[16] = lengths[18] = 2;
    CDeflateBits first16;
    DynamicHeader(first16, true, 257, 1, lengths, {{16, 0}, {1}, {18, 127}, {18, 103}, {1}, {1}});
    // Literal 3 has code 0, the end code 1: the bytes 3, 3 unfilter (Average,
    // no neighbours) to 3.
    first16.Code(0, 1).Code(0, 1).Code(1, 1);
    const SDecoded repeated = Decode(PngFile(Ihdr(1, 1, 8, 0), Chunk("IDAT", first16.Zlib() + std::string(4, '\0'))));
    EXPECT_EQ(repeated.error, 0);
    EXPECT_EQ(repeated.out, (Bytes{3, 3, 3, 255}));
}

// A fixed-code copy of `length` bytes from `distance` back, with its extra bits.
void FixedCopy(CDeflateBits& bits, int length, int distance)
{
    static const int kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                        31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                         2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static const int kDistanceBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                          33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                          1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    int l = 28;
    while (kLengthBase[l] > length)
        --l;
    int d = 29;
    while (kDistanceBase[d] > distance)
        --d;
    bits.Fixed(257 + l).Value(length - kLengthBase[l], kLengthExtra[l]);
    bits.Code(d, 5).Value(distance - kDistanceBase[d], d < 4 ? 0 : d / 2 - 1);
}

// Copies from every short distance and of many lengths (overlapping their
// own output, reaching the end of the scanlines exactly, or running past
// them) repeat the bytes before them.
TEST(PngDecoder, CopiesRepeatTheBytesTheyReachBackTo)
{
    for (int distance = 1; distance <= 40; ++distance) {
        for (const int length : {3, 4, 7, 8, 9, 15, 16, 17, 31, 33, 100, 257, 258}) {
            for (const int cut : {0, 1, 5}) {
                if (cut >= length)
                    continue;
                SCOPED_TRACE(::testing::Message() << distance << " back, " << length << " long, " << cut << " cut");
                Bytes row;
                CDeflateBits bits;
                bits.Value(1, 1).Value(1, 2).Fixed(0);
                for (int i = 0; i < distance; ++i) {
                    row.push_back(static_cast<uint8_t>(37 * i + 11));
                    bits.Fixed(row.back());
                }
                FixedCopy(bits, length, distance);
                bits.Fixed(256);
                for (int i = 0; i < length; ++i)
                    row.push_back(row[row.size() - distance]);
                row.resize(row.size() - cut);
                const SDecoded decoded =
                    Decode(PngFile(Ihdr(static_cast<uint32_t>(row.size()), 1, 8, 0), Chunk("IDAT", bits.Zlib())));
                ASSERT_EQ(decoded.error, 0);
                ASSERT_EQ(decoded.out.size(), row.size() * 4);
                for (size_t x = 0; x < row.size(); ++x)
                    ASSERT_EQ(decoded.out[4 * x], row[x]) << x;
            }
        }
    }
}

// Images written by another encoder (filters, dynamic codes, long copies)
// come back unchanged.
TEST(PngDecoder, ImagesFromAnotherEncoderComeBackUnchanged)
{
    std::mt19937 random(7);
    struct SSize
    {
        int width, height;
    };
    for (const SSize size : {SSize{1, 1}, SSize{7, 5}, SSize{33, 17}, SSize{300, 200}}) {
        for (int channels = 1; channels <= 4; ++channels) {
            SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height << " " << channels);
            Bytes pixels(static_cast<size_t>(size.width) * size.height * channels);
            for (size_t i = 0; i < pixels.size(); ++i) {
                // Smooth areas with noise, so that every filter and copies appear.
                const size_t x = (i / channels) % size.width;
                pixels[i] = static_cast<uint8_t>(x * 3 + (i % channels) * 40 + (random() % 8 == 0 ? random() : 0));
            }
            const std::string file = EncodePng(size.width, size.height, channels, pixels);
            const SDecoded decoded = Decode(file);
            ASSERT_EQ(decoded.error, 0);
            ASSERT_EQ(decoded.out.size(), static_cast<size_t>(size.width) * size.height * 4);
            for (size_t p = 0; p < static_cast<size_t>(size.width) * size.height; ++p) {
                const uint8_t* in = &pixels[p * channels];
                const uint8_t* out = &decoded.out[p * 4];
                const bool grey = channels <= 2;
                const uint8_t expected[4] = {in[0], grey ? in[0] : in[1], grey ? in[0] : in[2],
                                             channels == 2 ? in[1] : (channels == 4 ? in[3] : uint8_t(255))};
                ASSERT_EQ(Bytes(out, out + 4), Bytes(expected, expected + 4)) << p;
            }
        }
    }
}

} // namespace
} // namespace Kelvo
