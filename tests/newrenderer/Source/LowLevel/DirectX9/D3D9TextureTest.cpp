// Textures of the Direct3D 9 back end: every file kind it reads, made and
// updated textures, the texture cache, and render textures with a backup.
#include "tests/newrenderer/Source/LowLevel/DirectX9/D3D9RendererTestSupport.h"

#include "newrenderer/Source/LowLevel/DirectX9/D3D9Texture.h"
#include "newrenderer/Source/LowLevel/MatrixBuilders.h"
#include "newrenderer/Source/TextureFiles/EngineTexture.h"
#include "newrenderer/Source/TextureFiles/Etc1Decoder.h"
#include "newrenderer/Source/TextureFiles/PixelConverters.h"
#include "platform/sys/d3d9/Texture.h"
#include "tests/newrenderer/Source/TextureFiles/TextureFileBuilders.h"
#include "tests/support/GfxFilesCore.h"
#include "tests/support/StbImage.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>

namespace Kelvo::D3D9RendererTests {
namespace {

using Kelvo::Test::Bytes;

// The bytes a texture level holds, rows packed at rowBytes.
Bytes LevelBytes(ITexture& texture, UINT level, std::uint32_t rowBytes, std::uint32_t rows)
{
    auto* d3d = dynamic_cast<cD3D9Texture*>(&texture);
    if (!d3d || !d3d->GetD3DTexture())
        return {};
    D3DLOCKED_RECT locked{};
    if (Failed(d3d->GetD3DTexture()->LockRect(level, &locked, nullptr, D3DLOCK_READONLY)))
        return {};
    Bytes bytes(std::size_t(rowBytes) * rows);
    for (std::uint32_t row = 0; row < rows; ++row)
        std::memcpy(bytes.data() + std::size_t(row) * rowBytes,
            static_cast<const std::uint8_t*>(locked.pBits) + std::size_t(row) * locked.Pitch, rowBytes);
    d3d->GetD3DTexture()->UnlockRect(level);
    return bytes;
}

Bytes Tail(const Bytes& file, std::size_t offset)
{
    return Bytes(file.begin() + static_cast<std::ptrdiff_t>(offset), file.end());
}

Bytes Container(const Bytes& source, bool compress,
                bool (*convert)(const std::shared_ptr<CGfxStream>&, bool, std::vector<std::uint8_t>&))
{
    Bytes out;
    EXPECT_TRUE(convert(Kelvo::Test::View(source), compress, out));
    return out;
}

Test::DdsSpec Dds(std::uint32_t width, std::uint32_t height, const char* code)
{
    Kelvo::Test::DdsSpec spec;
    spec.width = width;
    spec.height = height;
    spec.code = code;
    return spec;
}

Test::DdsSpec Dds32(std::uint32_t width, std::uint32_t height)
{
    Kelvo::Test::DdsSpec spec = Dds(width, height, "");
    spec.pixelFlags = 0x41;
    spec.flags = 0x100F;
    return spec;
}

Test::PvrSpec Pvr(std::uint32_t type, std::uint32_t bits)
{
    Kelvo::Test::PvrSpec spec;
    spec.width = 8;
    spec.height = 4;
    spec.type = type;
    spec.bitsPerPixel = bits;
    return spec;
}

Bytes Converted(bool (*convert)(std::uint32_t, std::uint32_t, const std::uint8_t*, std::size_t, std::uint8_t*),
                std::uint32_t width, std::uint32_t height, const Bytes& source)
{
    Bytes out(std::size_t(width) * height * 4);
    EXPECT_TRUE(convert(width, height, source.data(), source.size(), out.data()));
    return out;
}

Bytes RgbaPixels(std::uint32_t width, std::uint32_t height)
{
    Bytes pixels = Kelvo::Test::Pattern(std::size_t(width) * height * 4, 3);
    return pixels;
}

Bytes BgraPixels(std::uint32_t width, std::uint32_t height)
{
    Bytes bytes = RgbaPixels(width, height);
    for (std::size_t i = 0; i < bytes.size(); i += 4)
        std::swap(bytes[i], bytes[i + 2]);
    return bytes;
}

// A PNG file of RgbaPixels; with emptyIdat, a valid empty "IDAT" chunk (its
// checksum included) comes before the image data, as some writers leave one.
Bytes Png(std::uint32_t width, std::uint32_t height, bool emptyIdat)
{
    const std::string png = Kelvo::Test::EncodePng(int(width), int(height), 4, RgbaPixels(width, height));
    Bytes bytes(png.begin(), png.end());
    if (emptyIdat) {
        const std::string type = "IDAT";
        const auto found = std::search(bytes.begin(), bytes.end(), type.begin(), type.end());
        EXPECT_NE(found, bytes.end());
        const Bytes empty = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
        bytes.insert(found - 4, empty.begin(), empty.end());
    }
    return bytes;
}

struct LoadCase
{
    const char* name;
    std::function<Bytes()> file;
    std::uint32_t format;
    std::uint32_t width, height;
    // Level 0's expected bytes and its packed row length.
    std::function<Bytes()> expected;
    std::uint32_t rowBytes, rows;
    // Lossy sources compare within this.
    int tolerance = 0;
};

Bytes Blocks(const char* code, std::uint32_t width, std::uint32_t height)
{
    return Tail(Kelvo::Test::MakeDds(Dds(width, height, code)), 128);
}

Bytes Pixels32(std::uint32_t width, std::uint32_t height)
{
    return Tail(Kelvo::Test::MakeDds(Dds32(width, height)), 128);
}

std::vector<LoadCase> LoadCases()
{
    using namespace Test;
    std::vector<LoadCase> cases = {
        {"DdsDxt1", [] { return MakeDds(Dds(16, 8, "DXT1")); }, 3, 16, 8, [] { return Blocks("DXT1", 16, 8); }, 32, 2},
        {"DdsDxt3", [] { return MakeDds(Dds(16, 8, "DXT3")); }, 5, 16, 8, [] { return Blocks("DXT3", 16, 8); }, 64, 2},
        {"DdsDxt5", [] { return MakeDds(Dds(16, 8, "DXT5")); }, 7, 16, 8, [] { return Blocks("DXT5", 16, 8); }, 64, 2},
        {"DdsArgb", [] { return MakeDds(Dds32(8, 4)); }, 0, 8, 4, [] { return Pixels32(8, 4); }, 32, 4},
        // A width that is no multiple of 4: the file's rows are width x 4 bytes.
        {"DdsArgbOddWidth", [] { return MakeDds(Dds32(6, 4)); }, 0, 6, 4, [] { return Pixels32(6, 4); }, 24, 4},
        {"Pvr4444", [] { return MakePvr(Pvr(16, 16), 8 * 4 * 2); }, 0, 8, 4,
            [] { return Converted(ExpandRgba4444, 8, 4, Pattern(64)); }, 32, 4},
        {"Pvr8888", [] { return MakePvr(Pvr(18, 32), 8 * 4 * 4); }, 0, 8, 4,
            [] {
                Bytes bytes = Pattern(128);
                for (std::size_t i = 0; i < bytes.size(); i += 4)
                    std::swap(bytes[i], bytes[i + 2]);
                return bytes;
            },
            32, 4},
        {"PvrA8", [] { return MakePvr(Pvr(22, 8), 8 * 4); }, 0, 8, 4,
            [] {
                Bytes bytes;
                for (std::uint8_t alpha : Pattern(32))
                    bytes.insert(bytes.end(), {0xFF, 0xFF, 0xFF, alpha});
                return bytes;
            },
            32, 4},
        {"Pkm", [] { return MakePkm(8, 4); }, 0, 8, 4,
            [] { return Converted(ConvertEtc1ToArgb, 8, 4, Pattern(32)); }, 32, 4},
        {"Png", [] { return Png(8, 4, false); }, 0, 8, 4, [] { return BgraPixels(8, 4); }, 32, 4},
        {"PngWithAnEmptyIdat", [] { return Png(8, 4, true); }, 0, 8, 4, [] { return BgraPixels(8, 4); }, 32, 4},
        {"Jpeg", [] {
                const std::string jpeg = EncodeJpeg(8, 8, Solid(8, 8, {200, 100, 50}));
                return Bytes(jpeg.begin(), jpeg.end());
            },
            0, 8, 8, [] { return Kelvo::Test::Bytes(Solid(8, 8, {50, 100, 200, 255})); }, 32, 8, 3},
    };
    // Containers from each writer, plain and with LZ4 levels.
    for (bool compress : {false, true}) {
        cases.push_back({compress ? "ContainerDxt5Lz4" : "ContainerDxt5",
            [compress] { return Container(MakeDds(Dds(16, 8, "DXT5")), compress, ConvertDdsToEngineTexture); }, 7, 16,
            8, [] { return Blocks("DXT5", 16, 8); }, 64, 2});
        cases.push_back({compress ? "ContainerArgbLz4" : "ContainerArgb",
            [compress] { return Container(MakeDds(Dds32(8, 4)), compress, ConvertDdsToEngineTexture); }, 0, 8, 4,
            [] { return Pixels32(8, 4); }, 32, 4});
        cases.push_back({compress ? "ContainerArgbOddWidthLz4" : "ContainerArgbOddWidth",
            [compress] { return Container(MakeDds(Dds32(6, 4)), compress, ConvertDdsToEngineTexture); }, 0, 6, 4,
            [] { return Pixels32(6, 4); }, 24, 4});
        cases.push_back({compress ? "ContainerPvrLz4" : "ContainerPvr",
            [compress] { return Container(MakePvr(Pvr(16, 16), 64), compress, ConvertPvrToEngineTexture); }, 0, 8, 4,
            [] { return Converted(ExpandRgba4444, 8, 4, Pattern(64)); }, 32, 4});
        cases.push_back({compress ? "ContainerPkmLz4" : "ContainerPkm",
            [compress] { return Container(MakePkm(8, 4), compress, ConvertEtcToEngineTexture); }, 0, 8, 4,
            [] { return Converted(ConvertEtc1ToArgb, 8, 4, Pattern(32)); }, 32, 4});
    }
    return cases;
}

class D3D9TextureTest : public D3D9RendererTest
{
protected:
    Kelvo::Test::GfxFilesCore m_Files;
};

TEST_F(D3D9TextureTest, EveryFileKindLoadsItsPixels)
{
    auto renderer = MakeReady();
    for (const LoadCase& c : LoadCases()) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string(c.name) + ".tex";
        m_Files.Put(name, c.file());
        std::shared_ptr<ITexture> texture = renderer->LoadTexture(name);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->GetFormat(), c.format);
        EXPECT_EQ(texture->GetWidth(), c.width);
        EXPECT_EQ(texture->GetHeight(), c.height);
        EXPECT_TRUE(texture->IsCached());
        EXPECT_EQ(texture->GetName(), name);
        const Bytes expected = c.expected();
        const Bytes actual = LevelBytes(*texture, 0, c.rowBytes, c.rows);
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            ASSERT_NEAR(actual[i], expected[i], c.tolerance) << "byte " << i;
    }
}

TEST_F(D3D9TextureTest, LoadedPicturesReachOpenGl)
{
    auto renderer = MakeReady();
    for (const LoadCase& c : LoadCases()) {
        if (c.format != 0 || c.tolerance != 0)
            continue;
        SCOPED_TRACE(c.name);
        m_Files.Put("d.tex", c.file());
        auto texture = renderer->LoadTexture("d.tex");
        ASSERT_TRUE(texture);
        EXPECT_EQ(ReadGlTextureLevel(dynamic_cast<cD3D9Texture&>(*texture).GetD3DTexture(), 0), c.expected());
        texture.reset();
        renderer->ClearTextureCache();
    }
}

// A reference decode of DXT1, DXT3 and DXT5 blocks into blue, green, red,
// alpha rows, with the usual endpoint expansion (low bits filled, so 31
// gives 255) that graphics hardware applies.
Bytes DecodedBlocks(std::uint32_t format, const Bytes& blocks, std::uint32_t width, std::uint32_t height)
{
    const std::size_t blockBytes = format == 3 ? 8 : 16;
    const auto expand = [](std::uint32_t c) {
        const std::uint32_t r = c >> 11, g = (c >> 5) & 63, b = c & 31;
        return std::array<int, 3>{int(b << 3 | b >> 2), int(g << 2 | g >> 4), int(r << 3 | r >> 2)};
    };
    Bytes out(std::size_t(width) * height * 4);
    const std::uint8_t* block = blocks.data();
    for (std::uint32_t by = 0; by < height / 4; ++by) {
        for (std::uint32_t bx = 0; bx < width / 4; ++bx, block += blockBytes) {
            int alpha[16];
            std::fill(std::begin(alpha), std::end(alpha), 255);
            if (format == 5) {
                for (int i = 0; i < 16; ++i)
                    alpha[i] = ((block[i / 2] >> (4 * (i % 2))) & 15) * 17;
            } else if (format == 7) {
                const int a0 = block[0], a1 = block[1];
                int table[8] = {a0, a1};
                for (int i = 2; i < 8; ++i)
                    table[i] = a0 > a1 ? ((8 - i) * a0 + (i - 1) * a1) / 7
                        : i < 6 ? ((6 - i) * a0 + (i - 1) * a1) / 5 : i == 6 ? 0 : 255;
                std::uint64_t bits = 0;
                for (int i = 0; i < 6; ++i)
                    bits |= std::uint64_t(block[2 + i]) << (8 * i);
                for (int i = 0; i < 16; ++i)
                    alpha[i] = table[(bits >> (3 * i)) & 7];
            }
            const std::uint8_t* colour = format == 3 ? block : block + 8;
            const std::uint32_t c0 = colour[0] | colour[1] << 8, c1 = colour[2] | colour[3] << 8;
            const auto a = expand(c0), b = expand(c1);
            std::array<int, 3> table[4] = {a, b};
            const bool threeColours = format == 3 && c0 <= c1;
            for (int ch = 0; ch < 3; ++ch) {
                table[2][ch] = threeColours ? (a[ch] + b[ch]) / 2 : (2 * a[ch] + b[ch]) / 3;
                table[3][ch] = threeColours ? 0 : (a[ch] + 2 * b[ch]) / 3;
            }
            const std::uint32_t indices = colour[4] | colour[5] << 8 | colour[6] << 16 | std::uint32_t(colour[7]) << 24;
            for (std::uint32_t i = 0; i < 16; ++i) {
                const std::uint32_t index = (indices >> (2 * i)) & 3;
                std::uint8_t* p = &out[((by * 4 + i / 4) * width + bx * 4 + i % 4) * 4];
                for (int ch = 0; ch < 3; ++ch)
                    p[ch] = std::uint8_t(table[index][ch]);
                p[3] = std::uint8_t(threeColours && index == 3 ? 0 : alpha[i]);
            }
        }
    }
    return out;
}

struct TexturedVertex
{
    float x, y, z;
    std::uint32_t diffuse;
    float u, v;
};

// Draws `texture` one texel to one pixel at the top left of `target` (cleared
// to black) with point sampling, and reads the target back as blue, green,
// red, x rows of the target's width. Render targets keep no alpha, so the
// alpha pass draws white weighted by the texture's alpha instead of the colours.
Bytes DrawOneToOne(IRenderer& renderer, const std::shared_ptr<IRenderTarget>& target, std::uint32_t targetSize,
                   const std::shared_ptr<ITexture>& texture, bool alphaPass)
{
    renderer.SetRenderTarget(target);
    // Pixel coordinates, shifted half a pixel so that edges fall between
    // pixels and texel centres on pixel centres, the way 2D is drawn.
    matrix4 projection;
    BuildOrthoProjection(projection, float(targetSize), float(targetSize), -1.0f, 1.0f);
    renderer.SetProjTransform(projection);
    renderer.SetViewTransform(matrix4());
    renderer.SetWorldTransform(matrix4());
    renderer.EnableHalfPixelOffset(true);
    renderer.EnableAlphaBlend(alphaPass);
    renderer.SetSrcBlend(BlendFactor::SrcAlpha);
    renderer.SetDstBlend(BlendFactor::Zero);
    renderer.EnableZBuffer(false);
    renderer.SetMinFilter(0, TextureFilter::Point);
    renderer.SetMagFilter(0, TextureFilter::Point);
    renderer.SetStageConstColor(0, color(1, 1, 1, 1));
    renderer.SetColorArg(0, 0, alphaPass ? StageArg::Constant : StageArg::Texture);
    renderer.SetColorOp(0, StageOp::SelectArg1);
    renderer.SetAlphaArg(0, 0, StageArg::Texture);
    renderer.SetAlphaOp(0, StageOp::SelectArg1);
    renderer.SetTexture(0, texture);
    renderer.SetClearColor(color(0, 0, 0, 0));

    const float right = float(texture->GetWidth());
    const float bottom = float(texture->GetHeight());
    const TexturedVertex quad[6] = {{0, 0, 0, 0xFFFFFFFF, 0, 0}, {right, 0, 0, 0xFFFFFFFF, 1, 0},
        {right, bottom, 0, 0xFFFFFFFF, 1, 1}, {0, 0, 0, 0xFFFFFFFF, 0, 0}, {right, bottom, 0, 0xFFFFFFFF, 1, 1},
        {0, bottom, 0, 0xFFFFFFFF, 0, 1}};
    auto buffer = renderer.CreateVertexBuffer(renderer.CreateVertexDef(VF_POSITION | VF_DIFFUSE | VF_TEXCOORD1), 6);
    if (!buffer || !buffer->Write(0, 6, quad))
        return {};
    renderer.SetVertexBuffer(buffer);
    if (!renderer.BeginScene())
        return {};
    renderer.Clear(true, false);
    renderer.Render(PrimitiveType::TriangleList);
    renderer.EndScene();
    renderer.SetTexture(0, {});
    renderer.SetRenderTarget(renderer.GetMainRenderWindow());

    Bytes pixels(std::size_t(targetSize) * targetSize * 4);
    if (!target->ReadPixels(pixels.data(), static_cast<std::uint32_t>(pixels.size())))
        return {};
    return pixels;
}

TEST_F(D3D9TextureTest, EveryFileKindDrawsItsPixelsOneToOne)
{
    constexpr std::uint32_t kTarget = 16;
    auto renderer = MakeReady();
    auto target = renderer->CreateRenderTexture(kTarget, kTarget, "drawn");
    ASSERT_TRUE(target);
    for (const LoadCase& c : LoadCases()) {
        SCOPED_TRACE(c.name);
        // One name each: a texture drawn in the last frame stays cached.
        const std::string name = std::string(c.name) + ".tex";
        m_Files.Put(name, c.file());
        auto texture = renderer->LoadTexture(name);
        ASSERT_TRUE(texture);
        const bool blocks = c.format != 0;
        const Bytes expected = blocks ? DecodedBlocks(c.format, c.expected(), c.width, c.height) : c.expected();
        // Block formats are decoded by the graphics driver, which may round
        // the interpolated colours differently from the CPU decode.
        const int tolerance = blocks ? 1 : c.tolerance;
        for (const bool alphaPass : {false, true}) {
            SCOPED_TRACE(alphaPass ? "alpha" : "colour");
            const Bytes drawn = DrawOneToOne(*renderer, target, kTarget, texture, alphaPass);
            ASSERT_EQ(drawn.size(), std::size_t(kTarget) * kTarget * 4);
            for (std::uint32_t y = 0; y < kTarget; ++y) {
                for (std::uint32_t x = 0; x < kTarget; ++x) {
                    for (std::uint32_t channel = 0; channel < 3; ++channel) {
                        const int actual = drawn[(std::size_t(y) * kTarget + x) * 4 + channel];
                        const std::size_t source = (std::size_t(y) * c.width + x) * 4 + (alphaPass ? 3 : channel);
                        const int want = x < c.width && y < c.height ? expected[source] : 0;
                        ASSERT_NEAR(actual, want, tolerance) << "pixel " << x << "," << y << " channel " << channel;
                    }
                }
            }
        }
    }
}

TEST_F(D3D9TextureTest, PaddedPitchesKeepRowsApart)
{
    SetD3D9PitchPadding(12);
    auto renderer = MakeReady();
    m_Files.Put("a.dds", Kelvo::Test::MakeDds(Dds32(8, 4)));
    auto texture = renderer->LoadTexture("a.dds");
    ASSERT_TRUE(texture);
    EXPECT_EQ(LevelBytes(*texture, 0, 32, 4), Pixels32(8, 4));
}

TEST_F(D3D9TextureTest, MipChainsFillEveryLevel)
{
    auto renderer = MakeReady();
    Kelvo::Test::DdsSpec spec = Dds(16, 16, "DXT1");
    spec.flags |= 0x20000;
    spec.mipMapCount = 3;
    const std::size_t chain = 128 + 32 + 8;
    m_Files.Put("m.dds", Kelvo::Test::MakeDds(spec, chain));
    auto texture = renderer->LoadTexture("m.dds");
    ASSERT_TRUE(texture);
    EXPECT_EQ(dynamic_cast<cD3D9Texture&>(*texture).GetLevelCount(), 3);
    EXPECT_EQ(texture->GetDataSize(), chain);
    const Bytes data = Tail(Kelvo::Test::MakeDds(spec, chain), 128);
    EXPECT_EQ(LevelBytes(*texture, 2, 8, 1), Bytes(data.begin() + 160, data.end()));
}

// A file that cannot hold every level its header names is refused before a
// texture and its levels are made for it.
TEST_F(D3D9TextureTest, LevelsTheFileCannotHoldAreFoundBeforeAnyTextureIsMade)
{
    auto renderer = MakeReady();
    Kelvo::Test::DdsSpec chain = Dds(16, 16, "DXT1");
    chain.flags |= 0x20000;
    chain.mipMapCount = 3;
    // Levels of 128, 32 and 8 bytes: the last one is cut.
    m_Files.Put("cut_chain.dds", Kelvo::Test::MakeDds(chain, 128 + 32 + 4));
    // A container naming two levels that stores one.
    Bytes container = Container(Kelvo::Test::MakeDds(Dds(16, 8, "DXT5")), false, ConvertDdsToEngineTexture);
    container[22] = 2;
    m_Files.Put("one_of_two.kvtf", container);
    for (const char* name : {"cut_chain.dds", "one_of_two.kvtf"}) {
        SCOPED_TRACE(name);
        EnableD3D9CallLog(true);
        EXPECT_FALSE(renderer->LoadTexture(name));
        EXPECT_EQ(CountCalls(TakeD3D9CallLog(), "CreateTexture"), 0);
        EnableD3D9CallLog(false);
    }
    // Whole, both load.
    m_Files.Put("chain.dds", Kelvo::Test::MakeDds(chain, 128 + 32 + 8));
    EXPECT_TRUE(renderer->LoadTexture("chain.dds"));
    container[22] = 1;
    m_Files.Put("one.kvtf", container);
    EXPECT_TRUE(renderer->LoadTexture("one.kvtf"));
}

// A container's first level record follows its 28-byte header whatever the
// header-size field says: one whose field says 32 or 64 loads as the 28 one
// does. The loader used to read the level at the field's offset and made no
// texture.
TEST_F(D3D9TextureTest, AContainersFirstLevelIsReadAt28WhateverItsHeaderSizeSays)
{
    auto renderer = MakeReady();
    const Bytes container = Container(Kelvo::Test::MakeDds(Dds(16, 8, "DXT5")), false, ConvertDdsToEngineTexture);
    m_Files.Put("plain.kvtf", container);
    std::shared_ptr<ITexture> plain = renderer->LoadTexture("plain.kvtf");
    ASSERT_TRUE(plain);
    for (const std::uint8_t field : {28, 32, 64}) {
        SCOPED_TRACE(static_cast<int>(field));
        Bytes said = container;
        said[12] = field;
        const std::string name = "said" + std::to_string(field) + ".kvtf";
        m_Files.Put(name, said);
        std::shared_ptr<ITexture> texture = renderer->LoadTexture(name);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->GetWidth(), 16);
        EXPECT_EQ(LevelBytes(*texture, 0, 64, 2), LevelBytes(*plain, 0, 64, 2));
    }
}

// A texture file cut at any length makes no texture at all, rather than one
// with rows or levels left unfilled; the whole file loads.
TEST_F(D3D9TextureTest, AFileCutAtAnyLengthMakesNoTexture)
{
    auto renderer = MakeReady();
    Kelvo::Test::DdsSpec chain = Dds(16, 16, "DXT5");
    chain.flags |= 0x20000;
    chain.mipMapCount = 2;
    const struct
    {
        const char* m_Name;
        Bytes m_Whole;
    } files[] = {
        {"chain.dds", Kelvo::Test::MakeDds(chain, 256 + 64)},
        {"argb.dds", Kelvo::Test::MakeDds(Dds32(6, 4))},
        {"container.kvtf", Container(Kelvo::Test::MakeDds(Dds(16, 8, "DXT5")), false, ConvertDdsToEngineTexture)},
    };
    for (const auto& file : files) {
        for (std::size_t length = 0; length < file.m_Whole.size(); ++length) {
            SCOPED_TRACE(std::string(file.m_Name) + " cut to " + std::to_string(length) + " bytes");
            const std::string name = "cut" + std::to_string(length) + "_" + file.m_Name;
            m_Files.Put(name, Bytes(file.m_Whole.begin(), file.m_Whole.begin() + static_cast<std::ptrdiff_t>(length)));
            EnableD3D9CallLog(true);
            EXPECT_FALSE(renderer->LoadTexture(name));
            EXPECT_EQ(CountCalls(TakeD3D9CallLog(), "CreateTexture"), 0);
            EnableD3D9CallLog(false);
        }
        m_Files.Put(file.m_Name, file.m_Whole);
        EXPECT_TRUE(renderer->LoadTexture(file.m_Name)) << file.m_Name;
    }
}

TEST_F(D3D9TextureTest, RefusedFilesFallThroughOrFail)
{
    D3DCAPS9 caps = DefaultD3D9Caps();
    caps.TextureCaps |= D3DPTEXTURECAPS_POW2;
    SetD3D9Caps(caps);
    auto renderer = MakeReady();
    ASSERT_FALSE(renderer->IsNonPow2Supported());

    m_Files.Put("npot.dds", Kelvo::Test::MakeDds(Dds(8, 6, "DXT5")));
    EXPECT_FALSE(renderer->LoadTexture("npot.dds"));

    Kelvo::Test::DdsSpec noAlpha = Dds32(8, 4);
    noAlpha.pixelFlags = 0x40;
    m_Files.Put("noalpha.dds", Kelvo::Test::MakeDds(noAlpha));
    EXPECT_FALSE(renderer->LoadTexture("noalpha.dds"));
    Kelvo::Test::DdsSpec swapped = Dds32(8, 4);
    std::swap(swapped.masks[0], swapped.masks[2]);
    m_Files.Put("swapped.dds", Kelvo::Test::MakeDds(swapped));
    EXPECT_FALSE(renderer->LoadTexture("swapped.dds"));

    // A container one byte short of its total is no container; the DDS
    // reader then finds nothing it knows either.
    Bytes container = Container(Kelvo::Test::MakeDds(Dds(16, 8, "DXT5")), false, ConvertDdsToEngineTexture);
    Kelvo::Test::PutWord(container, 8, static_cast<std::uint32_t>(container.size()) - 1);
    m_Files.Put("short.kvtf", container);
    cD3D9Texture probe;
    EXPECT_FALSE(probe.LoadEngineTexture("short.kvtf", true));
    EXPECT_FALSE(probe.LoadFromFile("short.kvtf"));

    Bytes shortDds = Kelvo::Test::MakeDds(Dds(16, 8, "DXT5"));
    shortDds.pop_back();
    m_Files.Put("cut.dds", shortDds);
    EXPECT_FALSE(renderer->LoadTexture("cut.dds"));
}

TEST_F(D3D9TextureTest, DdsStreamsAreRecognisedWithoutMoving)
{
    auto renderer = MakeReady();
    cD3D9Texture texture;
    const Bytes blocks = Kelvo::Test::MakeDds(Dds(16, 8, "DXT1"));
    auto stream = Kelvo::Test::View(blocks);
    EXPECT_TRUE(texture.IsDDSStream(stream));
    EXPECT_EQ(stream->Tell(), 0u);
    const Bytes pixels = Kelvo::Test::MakeDds(Dds32(8, 4));
    EXPECT_FALSE(texture.IsDDSStream(Kelvo::Test::View(pixels))) << "32-bit files are not block streams";
    const Bytes cut(blocks.begin(), blocks.begin() + 100);
    EXPECT_FALSE(texture.IsDDSStream(Kelvo::Test::View(cut)));
    EXPECT_FALSE(texture.LoadPvr("any", true));
    EXPECT_FALSE(texture.LoadPkm("any", true));
}

TEST_F(D3D9TextureTest, TruncatedFilesFailCleanly)
{
    auto renderer = MakeReady();
    const std::vector<Bytes> files = {Kelvo::Test::MakeDds(Dds(16, 8, "DXT1")), Kelvo::Test::MakeDds(Dds32(8, 4)),
        Kelvo::Test::MakePvr(Pvr(18, 32), 128), Kelvo::Test::MakePkm(8, 4),
        Container(Kelvo::Test::MakeDds(Dds(16, 8, "DXT5")), true, ConvertDdsToEngineTexture),
        Container(Kelvo::Test::MakePvr(Pvr(16, 16), 64), false, ConvertPvrToEngineTexture)};
    for (const Bytes& file : files) {
        for (std::size_t length = 0; length < file.size(); length += 3) {
            m_Files.Put("cut", Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length)));
            cD3D9Texture texture;
            if (texture.LoadFromFile("cut")) {
                ADD_FAILURE() << "a file cut to " << length << " of " << file.size() << " bytes loaded";
            }
            EXPECT_EQ(texture.GetD3DTexture(), nullptr);
        }
    }
}

TEST_F(D3D9TextureTest, CreatedTexturesRoundToPowersOfTwoWhenNeeded)
{
    D3DCAPS9 caps = DefaultD3D9Caps();
    caps.TextureCaps |= D3DPTEXTURECAPS_POW2;
    SetD3D9Caps(caps);
    auto renderer = MakeReady();
    std::vector<std::uint32_t> pixels(8 * 6, 0x11223344);
    auto texture = renderer->CreateTexture(8, 6, pixels.data(), 0);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetWidth(), 8);
    EXPECT_EQ(texture->GetHeight(), 8);
    EXPECT_EQ(texture->GetDataSize(), 256u);
    const Bytes level = LevelBytes(*texture, 0, 32, 6);
    EXPECT_EQ(level, Bytes(reinterpret_cast<const std::uint8_t*>(pixels.data()),
                         reinterpret_cast<const std::uint8_t*>(pixels.data()) + 8 * 6 * 4));
    EXPECT_EQ(texture->GetName().rfind("##DYN##RES##", 0), 0u);
    EXPECT_FALSE(renderer->CreateTexture(8, 8, nullptr, 3)) << "only 32-bit and alpha textures are made";
    auto alpha = renderer->CreateTexture(4, 4, nullptr, 2);
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->GetDataSize(), 16u);
}

TEST_F(D3D9TextureTest, LocksAndUpdates)
{
    auto renderer = MakeReady();
    m_Files.Put("b.dds", Kelvo::Test::MakeDds(Dds(16, 8, "DXT5")));
    auto blocks = renderer->LoadTexture("b.dds");
    ASSERT_TRUE(blocks);
    std::uint16_t pitch = 0;
    EXPECT_EQ(blocks->Lock(pitch), nullptr);

    auto texture = renderer->CreateTexture(4, 4, nullptr, 0);
    ASSERT_TRUE(texture);
    void* pixels = texture->Lock(pitch);
    ASSERT_NE(pixels, nullptr);
    EXPECT_GE(pitch, 16);
    EXPECT_EQ(texture->Lock(pitch), nullptr) << "already locked";
    std::memset(pixels, 0x5A, 16);
    EXPECT_TRUE(texture->Unlock());
    EXPECT_FALSE(texture->Unlock());

    auto& d3d = dynamic_cast<cD3D9Texture&>(*texture);
    const std::vector<std::uint32_t> wrong(8 * 4, 0xFFFFFFFF);
    EXPECT_FALSE(d3d.UpdateData(wrong.data(), 8, 4));
    EXPECT_TRUE(Logged("Wrong texture size passed to UpdateData")) << ::testing::PrintToString(m_Lines);
    EXPECT_EQ(LevelBytes(*texture, 0, 16, 1), Bytes(16, 0x5A)) << "left as it was";
    std::vector<std::uint32_t> fresh(16);
    for (std::uint32_t i = 0; i < 16; ++i)
        fresh[i] = 0xFF000000u | i;
    EXPECT_TRUE(d3d.UpdateData(fresh.data(), 4, 4));
    const Bytes level = LevelBytes(*texture, 0, 16, 4);
    EXPECT_EQ(std::memcmp(level.data(), fresh.data(), 64), 0);
}

TEST_F(D3D9TextureTest, ReleasedFileTexturesComeBackFromTheCache)
{
    auto renderer = MakeReady();
    m_Files.Put("c.dds", Kelvo::Test::MakeDds(Dds(16, 8, "DXT1")));
    auto first = renderer->LoadTexture("c.dds");
    ASSERT_TRUE(first);
    ITexture* address = first.get();
    EXPECT_EQ(renderer->LoadTexture("c.dds"), first) << "a live texture is answered at once";
    first.reset();
    m_Files.files->File("c.dds").clear();
    auto again = renderer->LoadTexture("c.dds");
    ASSERT_TRUE(again);
    EXPECT_EQ(again.get(), address) << "the parked texture, without reading the file";
    EXPECT_EQ(again->GetFormat(), 3u);

    const int before = CountLiveD3D9Objects();
    auto made = renderer->CreateTexture(4, 4, nullptr, 0);
    ASSERT_TRUE(made);
    EXPECT_GT(CountLiveD3D9Objects(), before);
    made.reset();
    EXPECT_EQ(CountLiveD3D9Objects(), before) << "made textures are destroyed at once";
}

TEST_F(D3D9TextureTest, RenderTexturesAreNamedAndRefuseLiveNames)
{
    auto renderer = MakeReady();
    auto texture = renderer->CreateTexture(4, 4, nullptr, 0);
    ASSERT_TRUE(texture);
    EXPECT_FALSE(renderer->CreateRenderTexture(16, 16, texture->GetName()));
    auto unnamed = renderer->CreateRenderTexture(16, 16, "");
    ASSERT_TRUE(unnamed);
    EXPECT_EQ(unnamed->GetTexture()->GetName().rfind("##DYN##RES##", 0), 0u);
    EXPECT_EQ(unnamed->GetResourceType(), ResourceKind::RenderTexture);
    auto named = renderer->CreateRenderTexture(16, 16, "scene");
    ASSERT_TRUE(named);
    EXPECT_EQ(renderer->FindResourceByName("scene"), named->GetTexture());
    EXPECT_FALSE(named->GetTexture()->IsDynamic()) << "a render target does not outlive the device";
}

TEST_F(D3D9TextureTest, TheBackupHoldsTheLastSceneThroughAReset)
{
    auto renderer = MakeReady();
    auto target = renderer->CreateRenderTexture(16, 16, "scene");
    ASSERT_TRUE(target);
    auto drawn = target->GetTexture();
    ASSERT_TRUE(target->EnableBackup(true));
    auto backup = target->GetTexture();
    ASSERT_NE(backup, drawn);
    EXPECT_EQ(renderer->FindResourceByName("scene"), backup);

    renderer->SetRenderTarget(target);
    renderer->SetClearColor(color(1, 0, 0, 0));
    ASSERT_TRUE(renderer->BeginScene());
    renderer->Clear(true, false);
    ASSERT_TRUE(renderer->EndScene());
    renderer->SetRenderTarget(renderer->GetMainRenderWindow());

    const Bytes red = Kelvo::Test::Bytes(Kelvo::Test::Solid(16, 16, {0, 0, 255, 255}));
    EXPECT_EQ(LevelBytes(*backup, 0, 64, 16), red) << "opaque red";

    ScriptCooperativeLevel({D3DERR_DEVICENOTRESET});
    ASSERT_TRUE(renderer->BeginScene());
    ASSERT_TRUE(renderer->EndScene());
    EXPECT_EQ(target->GetTexture(), backup);
    EXPECT_EQ(LevelBytes(*backup, 0, 64, 16), red) << "kept through the reset";
    auto* surfaceOwner = dynamic_cast<cD3D9RenderTexture*>(target.get());
    ASSERT_TRUE(surfaceOwner);
    EXPECT_TRUE(surfaceOwner->GetColorSurface()) << "the render target was made again";

    ASSERT_TRUE(target->EnableBackup(false));
    EXPECT_EQ(target->GetTexture(), drawn);
    EXPECT_EQ(renderer->FindResourceByName("scene"), drawn);
    renderer->SetRenderTarget({});
}

} // namespace
} // namespace Kelvo::D3D9RendererTests

namespace Kelvo::D3D9RendererTests {
namespace {

TEST_F(D3D9TextureTest, AResizedRenderTextureRemakesItsBackup)
{
    auto renderer = MakeReady();
    auto target = renderer->CreateRenderTexture(16, 16, "resized");
    ASSERT_TRUE(target);
    ASSERT_TRUE(target->EnableBackup(true));
    auto small = target->GetTexture();
    EXPECT_TRUE(target->EnableBackup(true)) << "no change";
    EXPECT_EQ(target->GetTexture(), small);
    ASSERT_TRUE(target->Resize(32, 32));
    EXPECT_EQ(target->GetWidth(), 32);
    auto large = target->GetTexture();
    ASSERT_NE(large, small);
    EXPECT_EQ(large->GetWidth(), 32);
    EXPECT_EQ(renderer->FindResourceByName("resized"), large);
    EXPECT_FALSE(target->Resize(0, 32));
}

} // namespace
} // namespace Kelvo::D3D9RendererTests
