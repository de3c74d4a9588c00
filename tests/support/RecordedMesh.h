// A custom mesh that keeps what was last written into it. A rebuild starts the
// vertices afresh; an update writes them again from the first, keeping the
// texture coordinates it does not rewrite, as a real mesh's update does.
#pragma once

#include "graphics/GfxObject.h"
#include "graphics/interface/IGfxObject.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

class CRecordedMesh : public CGfxObject, public IGfxCustom2D
{
public:
    bool SetVisible(bool visible) override
    {
        m_Visible = visible;
        return true;
    }
    const color& GetColor() override { return m_Color; }
    bool SetColor(const color& tint) override
    {
        m_Color = tint;
        return true;
    }
    int32_t GetBlendMode() override { return m_BlendMode; }
    bool SetBlendMode(int32_t mode) override
    {
        m_BlendMode = mode;
        return true;
    }
    bool SetRenderOrder(int32_t order) override
    {
        m_Order = order;
        return true;
    }
    bool Begin(int32_t) override
    {
        m_Cursor = 0;
        m_Positions.clear();
        m_TexCoords.clear();
        m_TexCoords2.clear();
        m_Quads.clear();
        ++m_Builds;
        return true;
    }
    bool End() override { return true; }
    bool BeginUpdate() override
    {
        m_Cursor = 0;
        m_Quads.clear();
        return true;
    }
    bool EndUpdate() override { return true; }
    void AddVertex(float x, float y) override
    {
        if (m_Cursor < m_Positions.size()) {
            m_Positions[m_Cursor] = {x, y};
        } else {
            m_Positions.push_back({x, y});
            m_TexCoords.emplace_back();
            m_TexCoords2.emplace_back();
        }
        ++m_Cursor;
    }
    void AddColor(const color&) override {}
    void AddTexCoord(float u, float v) override
    {
        if (m_Cursor > 0)
            m_TexCoords[m_Cursor - 1] = {u, v};
    }
    void AddTexCoord2(float u, float v) override
    {
        if (m_Cursor > 0)
            m_TexCoords2[m_Cursor - 1] = {u, v};
    }
    void AddIndex(int32_t) override {}
    void AddQuad(int32_t a, int32_t b, int32_t c, int32_t d) override { m_Quads.push_back({a, b, c, d}); }
    void SetPrimitiveCount(uint32_t count) override { m_Primitives = count; }
    bool SetTexture(const std::string& name) override
    {
        m_Texture = name;
        return true;
    }
    bool SetSecondTexture(const std::string& name) override
    {
        m_SecondTexture = name;
        return true;
    }
    bool SetDrawFlagB(bool on) override
    {
        m_DrawFlagB = on;
        return true;
    }

    // Hidden until shown, so a test sees that the code under test shows it.
    bool m_Visible = false;
    color m_Color;
    int32_t m_BlendMode = 0;
    int32_t m_Order = -1;
    size_t m_Cursor = 0;
    int m_Builds = 0;
    uint32_t m_Primitives = 0;
    std::vector<vec2> m_Positions;
    std::vector<vec2> m_TexCoords;
    std::vector<vec2> m_TexCoords2;
    std::vector<std::array<int32_t, 4>> m_Quads;
    std::string m_Texture;
    std::string m_SecondTexture;
    bool m_DrawFlagB = false;
};

} // namespace Kelvo::test
