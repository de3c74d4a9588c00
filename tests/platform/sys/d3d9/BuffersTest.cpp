#include "platform/sys/d3d9/Buffers.h"
#include "tests/platform/sys/d3d9/D3D9TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Kelvo::D3D9Tests {
namespace {

using Buffers = D3D9Test;

TEST_F(Buffers, LockRangesAndOneLockAtATime)
{
    MakeDevice(16, 16);
    IDirect3DVertexBuffer9* vertices = nullptr;
    ASSERT_EQ(m_Device->CreateVertexBuffer(100, D3DUSAGE_WRITEONLY, 0x142, D3DPOOL_MANAGED, &vertices, nullptr), D3D_OK);
    D3DVERTEXBUFFER_DESC desc;
    ASSERT_EQ(vertices->GetDesc(&desc), D3D_OK);
    EXPECT_EQ(desc.Size, 100u);
    EXPECT_EQ(desc.FVF, 0x142u);
    EXPECT_EQ(desc.Usage, D3DUSAGE_WRITEONLY);

    struct Case
    {
        UINT offset;
        UINT size;
        bool locks;
    };
    for (const Case& c : {Case{0, 0, true}, Case{40, 60, true}, Case{40, 61, false}, Case{100, 0, true},
             Case{101, 0, false}, Case{0, 100, true}}) {
        void* data = nullptr;
        EXPECT_EQ(vertices->Lock(c.offset, c.size, &data, 0) == D3D_OK, c.locks) << c.offset << "+" << c.size;
        if (c.locks) {
            EXPECT_EQ(vertices->Unlock(), D3D_OK);
        }
    }
    void* first = nullptr;
    void* second = nullptr;
    ASSERT_EQ(vertices->Lock(0, 0, &first, 0), D3D_OK);
    std::memset(first, 0xAB, 100);
    EXPECT_EQ(vertices->Lock(0, 0, &second, 0), D3DERR_INVALIDCALL);
    uint64_t before = vertices->Version();
    EXPECT_EQ(vertices->Unlock(), D3D_OK);
    EXPECT_EQ(vertices->Unlock(), D3DERR_INVALIDCALL);
    EXPECT_GT(vertices->Version(), before) << "written";
    EXPECT_EQ(vertices->Bytes()[99], 0xAB);
    ASSERT_EQ(vertices->Lock(10, 4, &second, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(static_cast<uint8_t*>(second) - static_cast<uint8_t*>(first), 10);
    before = vertices->Version();
    vertices->Unlock();
    EXPECT_EQ(vertices->Version(), before) << "read only";
    EXPECT_EQ(vertices->Release(), 0u);

    IDirect3DIndexBuffer9* indices = nullptr;
    EXPECT_EQ(m_Device->CreateIndexBuffer(20, D3DUSAGE_WRITEONLY, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &indices, nullptr),
        D3DERR_INVALIDCALL);
    EXPECT_EQ(m_Device->CreateIndexBuffer(0, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices, nullptr),
        D3DERR_INVALIDCALL);
    ASSERT_EQ(m_Device->CreateIndexBuffer(20, D3DUSAGE_WRITEONLY, D3DFMT_INDEX32, D3DPOOL_MANAGED, &indices, nullptr),
        D3D_OK);
    D3DINDEXBUFFER_DESC indexDesc;
    ASSERT_EQ(indices->GetDesc(&indexDesc), D3D_OK);
    EXPECT_EQ(indexDesc.Format, D3DFMT_INDEX32);
    EXPECT_EQ(indexDesc.Size, 20u);
    EXPECT_EQ(indices->Release(), 0u);
}

TEST_F(Buffers, DefaultPoolBuffersHoldUpAReset)
{
    MakeDevice(16, 16);
    IDirect3DIndexBuffer9* indices = nullptr;
    ASSERT_EQ(m_Device->CreateIndexBuffer(20, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &indices, nullptr),
        D3D_OK);
    IDirect3DVertexBuffer9* vertices = nullptr;
    ASSERT_EQ(m_Device->CreateVertexBuffer(64, 0, 0, D3DPOOL_MANAGED, &vertices, nullptr), D3D_OK);
    D3DPRESENT_PARAMETERS params = WindowedParams(m_Window, 16, 16);
    EXPECT_EQ(m_Device->Reset(&params), D3DERR_INVALIDCALL);
    indices->Release();
    EXPECT_EQ(m_Device->Reset(&params), D3D_OK) << "managed buffers stay";
    vertices->Release();
}

} // namespace
} // namespace Kelvo::D3D9Tests
