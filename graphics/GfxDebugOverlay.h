// The developer overlay drawn above the game: short texts placed at a point,
// centred on one or stacked in a column, the lines asked for this frame as
// one mesh, and the grey strip against which constant blending is judged.
// Its drawables live in the renderer's default scene, so they show on every
// overlay target; texts and lines are asked for anew every frame.
#pragma once

#include "core/base/MathTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class IGfxCustom2D;
class IGfxRenderer;
class IGfxText2D;

class CGfxDebugOverlay
{
public:
    // Both coordinates at this value: the text goes into the default column.
    static constexpr std::uint16_t kDefaultPosition = 0xFFFF;
    // Further texts of a frame are dropped.
    static constexpr std::int32_t kMaxTexts = 80;
    static constexpr std::int32_t kTextRenderOrder = 65100;
    static constexpr std::int32_t kTextLayer = 15;
    static constexpr std::int32_t kLineRenderOrder = 100;
    static constexpr float kColumnStart = 10.0f;
    static constexpr std::int32_t kGreySwatches = 15;
    static constexpr float kSwatchWidth = 50.0f;
    static constexpr float kSwatchHeight = 15.0f;
    // Each swatch is this much darker than the one before, as a picture drawn
    // once under constant blending.
    static constexpr float kGreyStep = 0.87f;

    struct SText
    {
        std::uint16_t m_X = kDefaultPosition;
        std::uint16_t m_Y = kDefaultPosition;
        std::shared_ptr<IGfxText2D> m_Text;
    };

    struct SLine
    {
        vec2 m_From;
        vec2 m_To;
        color m_Color;
    };

    // The renderer makes the drawables and holds the default scene.
    explicit CGfxDebugOverlay(IGfxRenderer& renderer) : m_Renderer(renderer) {}
    CGfxDebugOverlay(const CGfxDebugOverlay&) = delete;
    CGfxDebugOverlay& operator=(const CGfxDebugOverlay&) = delete;

    // x and y both kDefaultPosition ask for the default column.
    void DrawTextAt(const std::string& text, const color& colour, std::uint16_t x, std::uint16_t y);
    void DrawTextCentered(const vec2& position, const std::string& text, const color& colour);
    void DrawLine(const vec2& from, const vec2& to, const color& colour);
    // Forgets the queued lines and restarts the count of texts of this frame.
    void ClearLines();

    // Once a frame, before the rest of the overlay: stacks the column texts,
    // hides the texts nobody asked for and restarts the count.
    void LayoutTexts();
    // Once a frame: this frame's lines become the line mesh, or it is hidden.
    void UpdateLines();
    // Built on first need.
    void ShowGreyStrip(bool show);
    // The device is going away: every drawable is dropped, made again on need.
    void Release();

    const std::vector<SText>& GetTexts() const { return m_Texts; }
    std::int32_t GetUsedTexts() const { return m_UsedTexts; }
    const std::vector<SLine>& GetLines() const { return m_Lines; }
    std::shared_ptr<IGfxCustom2D> GetLineMesh() const { return m_LineMesh; }
    std::shared_ptr<IGfxCustom2D> GetGreyStrip() const { return m_GreyStrip; }

private:
    // The next pooled entry of this frame, made when the pool is short, shown
    // with the text in the colour; null when the frame has all its texts or
    // there is no default scene.
    SText* TakeText(const std::string& text, const color& colour);
    void BuildLineMesh();
    void BuildGreyStrip();

    IGfxRenderer& m_Renderer;
    std::vector<SText> m_Texts;
    std::int32_t m_UsedTexts = 0;
    std::vector<SLine> m_Lines;
    std::shared_ptr<IGfxCustom2D> m_LineMesh;
    std::shared_ptr<IGfxCustom2D> m_GreyStrip;
};

} // namespace Kelvo
