// A recording renderer whose image drawables also keep their texture
// rectangle, and whose running numbers count up from 100.
#pragma once

#include "tests/widgets/input/RecordingRenderer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo::test {

class CTexRectDrawable : public CRecordedDrawable
{
public:
    bool SetTexRect(float left, float top, float right, float bottom) override
    {
        m_TexRect = {left, top, right, bottom};
        return true;
    }
    std::array<float, 4> m_TexRect{};
};

class CTexRectRenderer : public CRecordingRenderer
{
public:
    std::shared_ptr<IGfxImage2D> CreateImage2D() override
    {
        auto drawable = std::make_shared<CTexRectDrawable>();
        drawable->m_SourceWidth = m_SourceSize.x;
        drawable->m_SourceHeight = m_SourceSize.y;
        m_TexRectDrawables.push_back(drawable);
        return drawable;
    }
    std::int32_t NextObjectId() override { return m_NextId++; }
    std::vector<std::shared_ptr<CTexRectDrawable>> m_TexRectDrawables;
    std::int32_t m_NextId = 100;
    // The pixel size new drawables report for their pictures.
    vec2 m_SourceSize;
};

} // namespace Kelvo::test
