// The per-frame statistics record: 49 consecutive 32-bit words that readers
// copy whole, so its layout is fixed.
#pragma once

#include <cstdint>

namespace Kelvo {

// The device resource manager's own counters for one kind of resource.
struct SDeviceResourceStats
{
    std::uint32_t words[11] = {};
};

struct SCountAndBytes
{
    std::uint32_t count = 0;
    std::uint32_t bytes = 0;
};

struct SRendererFrameStats
{
    // Low byte: the device statistics below were filled at the last frame's end.
    std::uint32_t deviceStatsValid = 0;
    SCountAndBytes texturesUsed;
    SCountAndBytes texturesAlive;
    SCountAndBytes vertexBuffersUsed;
    SCountAndBytes vertexBuffersAlive;
    SCountAndBytes indexBuffersUsed;
    SCountAndBytes indexBuffersAlive;
    SDeviceResourceStats deviceTextures;
    SDeviceResourceStats deviceVertexBuffers;
    SDeviceResourceStats deviceIndexBuffers;
    std::uint32_t textureCacheBudget = 33554432;
    std::uint32_t textureCacheBytes = 0;
    std::uint32_t textureCacheCount = 0;
};

static_assert(sizeof(SRendererFrameStats) == 49 * sizeof(std::uint32_t));

} // namespace Kelvo
