#include "platform/sys/d3d9/Buffers.h"
#include "platform/sys/d3d9/Texture.h"
#include "tests/platform/sys/d3d9/D3D9TestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace Kelvo::D3D9Tests {
namespace {

using Threads = D3D9Test;

TEST_F(Threads, TextureReleasedElsewhereIsDeletedOnTheContextsThread)
{
    MakeDevice(16, 16);
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(m_Device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    GLuint name = texture->SyncGl();
    ASSERT_NE(name, 0u);
    TakeGlDeletionThreads();

    std::thread other([texture] { EXPECT_EQ(texture->Release(), 0u); });
    other.join();
    EXPECT_TRUE(TakeGlDeletionThreads().empty()) << "nothing deleted off the context's thread";
    EXPECT_TRUE(glIsTexture(name));

    // The next call that needs the context deletes it here.
    ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0), D3D_OK);
    std::vector<std::thread::id> deleted = TakeGlDeletionThreads();
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0], std::this_thread::get_id());
    EXPECT_FALSE(glIsTexture(name));
}

TEST_F(Threads, OpenGLWorkFromAnotherThreadIsRefusedAndMemoryWorkIsNot)
{
    MakeDevice(16, 16);
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(m_Device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    IDirect3DDevice9* device = m_Device;
    std::thread other([device, texture] {
        EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0), D3DERR_INVALIDCALL);
        EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
        IDirect3DTexture9* made = nullptr;
        EXPECT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &made, nullptr),
            D3DERR_INVALIDCALL);
        // Locks work on memory; the upload waits for the context's thread.
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
        static_cast<uint8_t*>(locked.pBits)[0] = 0x5A;
        EXPECT_EQ(texture->UnlockRect(0), D3D_OK);
        IDirect3DVertexBuffer9* buffer = nullptr;
        ASSERT_EQ(device->CreateVertexBuffer(64, D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &buffer, nullptr), D3D_OK);
        buffer->Release();
    });
    other.join();
    std::vector<uint8_t> pixels = ReadGlTextureLevel(texture, 0);
    ASSERT_EQ(pixels.size(), 64u);
    EXPECT_EQ(pixels[0], 0x5A);
    texture->Release();
}

TEST_F(Threads, ManyThreadsLockAndReleaseTogether)
{
    MakeDevice(16, 16);
    std::vector<IDirect3DTexture9*> textures(8, nullptr);
    for (IDirect3DTexture9*& texture : textures)
        ASSERT_EQ(m_Device->CreateTexture(16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    std::vector<std::thread> workers;
    for (IDirect3DTexture9* texture : textures) {
        workers.emplace_back([texture] {
            for (int round = 0; round < 20; ++round) {
                D3DLOCKED_RECT locked{};
                if (texture->LockRect(0, &locked, nullptr, 0) == D3D_OK)
                    texture->UnlockRect(0);
            }
            texture->Release();
        });
    }
    for (int round = 0; round < 20; ++round)
        m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    for (std::thread& worker : workers)
        worker.join();
    m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    EXPECT_EQ(TakeGlDeletionThreads().size(), 8u);
}

} // namespace
} // namespace Kelvo::D3D9Tests
