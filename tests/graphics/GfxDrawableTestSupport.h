// What the wide image, particle emitter and chart tests stand on: a renderer
// facade on the null back end, a recording back end that also records
// indexed draws, and reading back what a drawable wrote into its blocks.
#pragma once

#include "graphics/GfxIndexBufferManager.h"
#include "graphics/GfxRenderer.h"
#include "graphics/GfxVertexBufferManager.h"
#include "newrenderer/Source/LowLevel/RendererResources.h"
#include "tests/graphics/Gfx2DTestSupport.h"
#include "tests/graphics/GfxImage2DTestSupport.h"
#include "tests/graphics/GfxImageTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace Kelvo::Test {

// The index range of one indexed draw; its states are the draw's entry in
// `draws` at the same place.
struct SIndexedDraw
{
    std::uint32_t vertexCount = 0, firstIndex = 0;
    std::shared_ptr<IIndexBuffer> indices;
};

class IndexedDrawRecorder : public DrawRecordingRenderer
{
public:
    // Not initialised, so that it stays out of the back-end slot the
    // facade's own back end holds; it only keeps and records states, of the
    // two stages drawables use.
    IndexedDrawRecorder() { m_StageCount = 2; }

    bool SetIndexBuffer(const std::shared_ptr<IIndexBuffer>& buffer) override
    {
        m_Indices = buffer;
        return DrawRecordingRenderer::SetIndexBuffer(buffer);
    }
    // Recorded as a draw from the base vertex with the primitive count.
    void RenderIndexed(PrimitiveType type, std::uint32_t baseVertex, std::uint32_t vertexCount,
                       std::uint32_t firstIndex, std::uint32_t primitives) override
    {
        Render(type, baseVertex, primitives);
        indexed.push_back({vertexCount, firstIndex, m_Indices});
    }

    std::vector<SIndexedDraw> indexed;

private:
    std::shared_ptr<IIndexBuffer> m_Indices;
};

// The vertices a block holds, as the null back end keeps them.
template <class Vertex>
std::vector<Vertex> ReadVertices(const CGfxVertexBlock& block)
{
    const std::shared_ptr<IVertexBuffer> buffer = block.GetBuffer();
    if (!buffer || buffer->GetStride() != sizeof(Vertex))
        return {};
    const void* bytes = buffer->Lock(std::uint32_t(block.GetFirst()), std::uint32_t(block.GetCount()));
    if (!bytes)
        return {};
    std::vector<Vertex> vertices(std::size_t(block.GetCount()));
    std::memcpy(vertices.data(), bytes, vertices.size() * sizeof(Vertex));
    buffer->Unlock();
    return vertices;
}

inline std::vector<std::uint16_t> ReadIndices(const CGfxIndexBlock& block)
{
    const std::shared_ptr<IIndexBuffer> buffer = block.GetBuffer();
    const std::uint16_t* indices =
        buffer ? buffer->Lock16(std::uint32_t(block.GetFirst()), std::uint32_t(block.GetCount())) : nullptr;
    if (!indices)
        return {};
    std::vector<std::uint16_t> copy(indices, indices + block.GetCount());
    buffer->Unlock();
    return copy;
}

// A facade on the null back end, with files in memory and the atlas stand-in.
class GfxDrawableTest : public GfxTests::GfxImage2DTest
{
protected:
    void SetUp() override
    {
        GfxImage2DTest::SetUp();
        facade = StartRenderer(-1);
        ASSERT_TRUE(facade);
    }
    void TearDown() override
    {
        facade.reset();
        GfxImage2DTest::TearDown();
    }

    void PutPng(const std::string& name, int width, int height) { m_Files.Put(name, MakePng(width, height)); }
    void AddAtlasEntry(const std::string& name, int width, int height, AtlasRect rect = {0, 0, 1, 1})
    {
        m_Atlas->Add(name, {"atlas/page.png", rect, false, width, height, width, height});
    }

    std::shared_ptr<CGfxRenderer> facade;
    std::shared_ptr<IndexedDrawRecorder> recorder = std::make_shared<IndexedDrawRecorder>();
};

} // namespace Kelvo::Test
