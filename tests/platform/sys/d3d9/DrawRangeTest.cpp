#include "platform/sys/d3d9/DrawRanges.h"
#include "platform/sys/d3d9/VertexLayout.h"
#include "tests/platform/sys/d3d9/DrawTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Kelvo::D3D9Tests {
namespace {

TEST(DrawRanges, VerticesPerPrimitiveType)
{
    struct Case
    {
        D3DPRIMITIVETYPE type;
        UINT primitives;
        std::optional<uint64_t> vertices;
    };
    const Case cases[] = {
        {D3DPT_POINTLIST, 5, 5},
        {D3DPT_LINELIST, 3, 6},
        {D3DPT_LINESTRIP, 3, 4},
        {D3DPT_TRIANGLELIST, 2, 6},
        {D3DPT_TRIANGLESTRIP, 2, 4},
        {D3DPT_TRIANGLEFAN, 3, 5},
        {D3DPT_TRIANGLELIST, 0, std::nullopt},
        {0, 1, std::nullopt},
        {7, 1, std::nullopt},
        {D3DPT_TRIANGLELIST, 0xFFFFFFFFu, uint64_t(0xFFFFFFFFu) * 3},
    };
    for (const Case& test : cases)
        EXPECT_EQ(VerticesForPrimitives(test.type, test.primitives), test.vertices)
            << "type " << test.type << " count " << test.primitives;
}

TEST(DrawRanges, WholeVerticesInAStream)
{
    struct Case
    {
        uint64_t bytes, offset, stride, size, vertices;
    };
    const Case cases[] = {
        {120, 0, 24, 24, 5},
        {119, 0, 24, 24, 4},
        {120, 24, 24, 24, 4},
        {100, 0, 32, 24, 3}, // the last vertex needs only its own 24 bytes
        {120, 121, 24, 24, 0},
        {10, 0, 24, 24, 0},
        {120, 0, 0, 24, 0},
    };
    for (const Case& test : cases)
        EXPECT_EQ(VerticesInStream(test.bytes, test.offset, test.stride, test.size), test.vertices)
            << test.bytes << " bytes from " << test.offset << ", stride " << test.stride;
}

TEST(DrawRanges, IndexValuesWithinTheirRange)
{
    const uint16_t small[] = {0, 1, 2, 5, 3};
    const auto* bytes16 = reinterpret_cast<const uint8_t*>(small);
    EXPECT_TRUE(IndicesWithin(bytes16, 0, 3, false, 0, 3));
    EXPECT_FALSE(IndicesWithin(bytes16, 0, 4, false, 0, 5)) << "5 is at the end of [0, 5)";
    EXPECT_TRUE(IndicesWithin(bytes16, 0, 5, false, 0, 6));
    EXPECT_FALSE(IndicesWithin(bytes16, 0, 3, false, 1, 5)) << "0 is below the lowest";
    EXPECT_TRUE(IndicesWithin(bytes16, 1, 4, false, 1, 5));
    const uint32_t large[] = {7, 0x80000000u};
    const auto* bytes32 = reinterpret_cast<const uint8_t*>(large);
    EXPECT_TRUE(IndicesWithin(bytes32, 0, 1, true, 7, 1));
    EXPECT_FALSE(IndicesWithin(bytes32, 0, 2, true, 7, 1));
}

TEST(VertexLayouts, OffsetsFollowTheFormatsOrder)
{
    std::optional<VertexLayout> plain = DecodeFvf(D3DFVF_XYZ);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->size, 12u);
    EXPECT_EQ(plain->diffuse, VertexLayout::kNone);
    EXPECT_EQ(plain->texCoordSets, 0u);

    std::optional<VertexLayout> full =
        DecodeFvf(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX2);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->normal, 12u);
    EXPECT_EQ(full->diffuse, 24u);
    EXPECT_EQ(full->specular, 28u);
    EXPECT_EQ(full->texCoordSets, 2u);
    EXPECT_EQ(full->texCoords[0], 32u);
    EXPECT_EQ(full->texCoords[1], 40u);
    EXPECT_EQ(full->size, 48u);

    std::optional<VertexLayout> engine = DecodeFvf(kTestFvf);
    ASSERT_TRUE(engine);
    EXPECT_EQ(engine->size, sizeof(TestVertex));

    const DWORD refused[] = {0, D3DFVF_XYZRHW | D3DFVF_DIFFUSE, D3DFVF_XYZ | 0x900, D3DFVF_XYZ | D3DFVF_TEX1 | 0x30000};
    for (DWORD fvf : refused)
        EXPECT_FALSE(DecodeFvf(fvf)) << std::hex << fvf;
}

using DrawChecks = D3D9DrawTest;

constexpr D3DCOLOR kUntouched = 0xFF000000;

// True when the back buffer still holds only the cleared colour.
bool NothingDrawn(IDirect3DDevice9* device)
{
    Image image = ReadBackBufferImage(device);
    return ImageMatches(image, [](UINT, UINT) { return kUntouched; }, 0, "nothing_drawn", false);
}

TEST_F(DrawChecks, DrawPrimitiveStaysInsideTheVertexBuffer)
{
    MakeDrawDevice(4, 4);
    std::vector<TestVertex> six = Quad(0, 0, 4, 4, 0xFFFFFFFF);
    std::vector<TestVertex> five(six.begin(), six.begin() + 5);
    IDirect3DVertexBuffer9* shortBuffer = MakeVertexBuffer(m_Device, five);
    IDirect3DVertexBuffer9* fullBuffer = MakeVertexBuffer(m_Device, six);
    const UINT stride = sizeof(TestVertex);
    struct Case
    {
        const char* name;
        IDirect3DVertexBuffer9* buffer;
        UINT offset;
        UINT stride;
        D3DPRIMITIVETYPE type;
        UINT first;
        UINT count;
        HRESULT result;
    };
    const Case cases[] = {
        {"two triangles in five vertices", shortBuffer, 0, stride, D3DPT_TRIANGLELIST, 0, 2, D3DERR_INVALIDCALL},
        {"one triangle from vertex 3 of five", shortBuffer, 0, stride, D3DPT_TRIANGLELIST, 3, 1, D3DERR_INVALIDCALL},
        {"offset pushes the last vertex out", fullBuffer, stride, stride, D3DPT_TRIANGLELIST, 0, 2,
            D3DERR_INVALIDCALL},
        {"first vertex far past the end", fullBuffer, 0, stride, D3DPT_TRIANGLELIST, 0xFFFFFFFEu, 1,
            D3DERR_INVALIDCALL},
        {"count that overflows 32 bits", fullBuffer, 0, stride, D3DPT_TRIANGLELIST, 0, 0x55555556u,
            D3DERR_INVALIDCALL},
        {"stride shorter than the format", fullBuffer, 0, stride - 4, D3DPT_TRIANGLELIST, 0, 1, D3DERR_INVALIDCALL},
        {"no primitives", fullBuffer, 0, stride, D3DPT_TRIANGLELIST, 0, 0, D3DERR_INVALIDCALL},
        {"unknown primitive type", fullBuffer, 0, stride, 9, 0, 1, D3DERR_INVALIDCALL},
        {"no stream", nullptr, 0, 0, D3DPT_TRIANGLELIST, 0, 1, D3DERR_INVALIDCALL},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, kUntouched, 1.0f, 0), D3D_OK);
        ASSERT_EQ(m_Device->SetStreamSource(0, test.buffer, test.offset, test.stride), D3D_OK);
        EXPECT_EQ(m_Device->DrawPrimitive(test.type, test.first, test.count), test.result);
        EXPECT_TRUE(NothingDrawn(m_Device));
    }
    // Six vertices hold the two triangles.
    ASSERT_EQ(m_Device->SetStreamSource(0, fullBuffer, 0, stride), D3D_OK);
    EXPECT_EQ(m_Device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
    EXPECT_TRUE(ImageMatches(ReadBackBufferImage(m_Device), [](UINT, UINT) { return 0xFFFFFFFFu; }, 0, "six_drawn"));
    shortBuffer->Release();
    fullBuffer->Release();
}

TEST_F(DrawChecks, DrawIndexedPrimitiveStaysInsideBothBuffersAndTheIndexRange)
{
    MakeDrawDevice(4, 4);
    std::vector<TestVertex> corners = Quad(0, 0, 4, 4, 0xFFFFFFFF);
    // Top-left, top-right, bottom-left, bottom-right.
    IDirect3DVertexBuffer9* vertices = MakeVertexBuffer(m_Device, {corners[0], corners[1], corners[2], corners[5]});
    IDirect3DIndexBuffer9* indices = MakeIndexBuffer(m_Device, {0, 1, 2, 2, 1, 3, 0, 1, 4});
    ASSERT_EQ(m_Device->SetStreamSource(0, vertices, 0, sizeof(TestVertex)), D3D_OK);
    ASSERT_EQ(m_Device->SetIndices(indices), D3D_OK);
    struct Case
    {
        const char* name;
        INT base;
        UINT minIndex;
        UINT numVertices;
        UINT startIndex;
        UINT count;
    };
    const Case cases[] = {
        {"an index at NumVertices", 0, 0, 3, 0, 2},
        {"index 4 past the four vertices", 0, 0, 5, 6, 1},
        {"indices past the index buffer", 0, 0, 4, 6, 2},
        {"base vertex pushes vertices out", 1, 0, 4, 0, 2},
        {"base vertex below zero", -1, 0, 4, 0, 2},
        {"an index below MinVertexIndex", 0, 1, 3, 0, 2},
        {"no vertices", 0, 0, 0, 0, 2},
        {"start index far past the end", 0, 0, 4, 0xFFFFFFF0u, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, kUntouched, 1.0f, 0), D3D_OK);
        EXPECT_EQ(m_Device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, test.base, test.minIndex, test.numVertices,
                      test.startIndex, test.count),
            D3DERR_INVALIDCALL);
        EXPECT_TRUE(NothingDrawn(m_Device));
    }
    ASSERT_EQ(m_Device->SetIndices(nullptr), D3D_OK);
    EXPECT_EQ(m_Device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2), D3DERR_INVALIDCALL) << "no indices";

    ASSERT_EQ(m_Device->SetIndices(indices), D3D_OK);
    EXPECT_EQ(m_Device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2), D3D_OK);
    EXPECT_TRUE(ImageMatches(ReadBackBufferImage(m_Device), [](UINT, UINT) { return 0xFFFFFFFFu; }, 0, "indexed"));
    indices->Release();
    vertices->Release();
}

TEST_F(DrawChecks, IndexedDrawAddsTheBaseVertex)
{
    MakeDrawDevice(4, 4);
    std::vector<TestVertex> red = Quad(0, 0, 4, 4, 0xFFFF0000);
    std::vector<TestVertex> green = Quad(0, 0, 4, 4, 0xFF00FF00);
    IDirect3DVertexBuffer9* vertices =
        MakeVertexBuffer(m_Device, {red[0], red[1], red[2], red[5], green[0], green[1], green[2], green[5]});
    IDirect3DIndexBuffer9* indices = MakeIndexBuffer(m_Device, {0, 1, 2, 2, 1, 3});
    ASSERT_EQ(m_Device->SetStreamSource(0, vertices, 0, sizeof(TestVertex)), D3D_OK);
    ASSERT_EQ(m_Device->SetIndices(indices), D3D_OK);
    EXPECT_EQ(m_Device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 4, 0, 4, 0, 2), D3D_OK);
    EXPECT_TRUE(ImageMatches(ReadBackBufferImage(m_Device), [](UINT, UINT) { return 0xFF00FF00u; }, 0, "base_vertex"));
    indices->Release();
    vertices->Release();
}

TEST_F(DrawChecks, LineListsDrawTheirLines)
{
    MakeDrawDevice(8, 8);
    ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, kUntouched, 1.0f, 0), D3D_OK);
    // Horizontal lines through the centres of rows 1 and 5, from the left edge to the right.
    auto point = [](float x, float y) { return TestVertex{x, y, 0, 0xFFFFFFFF, 0, 0}; };
    IDirect3DVertexBuffer9* vertices =
        MakeVertexBuffer(m_Device, {point(0, 1.5f), point(8, 1.5f), point(0, 5.5f), point(8, 5.5f)});
    ASSERT_EQ(m_Device->SetStreamSource(0, vertices, 0, sizeof(TestVertex)), D3D_OK);
    // With the half-pixel view offset the lines run through pixel centres at y 1 and 5.
    ASSERT_EQ(m_Device->DrawPrimitive(D3DPT_LINELIST, 0, 2), D3D_OK);
    EXPECT_TRUE(ImageMatches(ReadBackBufferImage(m_Device),
        [](UINT, UINT y) { return y == 1 || y == 5 ? 0xFFFFFFFFu : kUntouched; }, 0, "line_list", false));
    vertices->Release();
}

TEST_F(DrawChecks, DrawsNeedASceneAFormatTheLayerDrawsAndTheirOwnDevicesBuffers)
{
    MakeDrawDevice(4, 4);
    IDirect3DVertexBuffer9* vertices = MakeVertexBuffer(m_Device, Quad(0, 0, 4, 4, 0xFFFFFFFF));
    ASSERT_EQ(m_Device->SetStreamSource(0, vertices, 0, sizeof(TestVertex)), D3D_OK);
    ASSERT_EQ(m_Device->EndScene(), D3D_OK);
    EXPECT_EQ(m_Device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3DERR_INVALIDCALL);
    ASSERT_EQ(m_Device->BeginScene(), D3D_OK);
    ASSERT_EQ(m_Device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE), D3D_OK);
    EXPECT_EQ(m_Device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3DERR_INVALIDCALL);
    ASSERT_EQ(m_Device->SetFVF(kTestFvf), D3D_OK);
    EXPECT_EQ(m_Device->SetStreamSource(1, vertices, 0, sizeof(TestVertex)), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_Device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);

    // A buffer that goes away unbinds itself.
    vertices->Release();
    EXPECT_EQ(m_Device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3DERR_INVALIDCALL);
}

TEST_F(DrawChecks, ThirtyTwoBitIndicesDrawAndAreChecked)
{
    MakeDrawDevice(4, 4);
    std::vector<TestVertex> corners = Quad(0, 0, 4, 4, 0xFF00FFFF);
    IDirect3DVertexBuffer9* vertices = MakeVertexBuffer(m_Device, {corners[0], corners[1], corners[2], corners[5]});
    const uint32_t values[] = {0, 1, 2, 2, 1, 3, 0x10003};
    IDirect3DIndexBuffer9* indices = nullptr;
    ASSERT_EQ(m_Device->CreateIndexBuffer(sizeof values, D3DUSAGE_WRITEONLY, D3DFMT_INDEX32, D3DPOOL_MANAGED, &indices,
                  nullptr),
        D3D_OK);
    void* data = nullptr;
    ASSERT_EQ(indices->Lock(0, 0, &data, 0), D3D_OK);
    std::memcpy(data, values, sizeof values);
    indices->Unlock();
    ASSERT_EQ(m_Device->SetStreamSource(0, vertices, 0, sizeof(TestVertex)), D3D_OK);
    ASSERT_EQ(m_Device->SetIndices(indices), D3D_OK);
    ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, kUntouched, 1.0f, 0), D3D_OK);
    // 0x10003 would be vertex 3 if the indices were read as 16 bits.
    EXPECT_EQ(m_Device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 4, 1), D3DERR_INVALIDCALL);
    EXPECT_TRUE(NothingDrawn(m_Device));
    EXPECT_EQ(m_Device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2), D3D_OK);
    EXPECT_TRUE(ImageMatches(ReadBackBufferImage(m_Device), [](UINT, UINT) { return 0xFF00FFFFu; }, 0, "index32"));
    indices->Release();
    vertices->Release();
}

} // namespace
} // namespace Kelvo::D3D9Tests
