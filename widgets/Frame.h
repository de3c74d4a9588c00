// A widget that draws a border of any size from four edges and four corners
// around an optional background. Corners keep their own size, edges stretch
// along the frame, the background fills the frame less a margin. Decorators
// listed under the frame keep other objects on its corners whenever it is
// laid out or moves.
#pragma once

#include "widgets/Widget.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

namespace Kelvo {

class CFrame : public CWidget
{
    KELVO_DECLARE_CLASS(CFrame, CWidget)

public:
    enum EPiece : size_t
    {
        PIECE_TOP_EDGE,
        PIECE_BOTTOM_EDGE,
        PIECE_LEFT_EDGE,
        PIECE_RIGHT_EDGE,
        PIECE_TOP_LEFT_CORNER,
        PIECE_TOP_RIGHT_CORNER,
        PIECE_BOTTOM_LEFT_CORNER,
        PIECE_BOTTOM_RIGHT_CORNER,
        PIECE_COUNT,
    };

    CFrame();
    ~CFrame() override;

    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void RenumberGfxObjects(bool changed) override;
    void OnTransformChanged() override;
    // Frames take no input by default in the editor.
    virtual void ConfigureEditorFields();

    void LoadPieces();
    // With takeSize the piece's size becomes its picture's size first.
    void LoadPiece(size_t piece, bool takeSize);
    void LoadBackground();
    void Layout();
    void ApplyDecorators();
    // The frame's inner size plus the margin on both sides; always true.
    bool FitToSize(float width, float height);
    // Fits the frame around the object; false without one.
    bool FitToObject(const std::shared_ptr<CHierarchyObject2D>& object);

    const std::string& GetPieceTexture(size_t piece) const { return this->*kTextures[piece]; }
    const vec2& GetPieceSize(size_t piece) const { return this->*kSizes[piece]; }
    const vec2& GetMargin() const { return m_Margin; }
    const std::shared_ptr<IGfxImage2D>& GetPieceImage(size_t piece) const { return m_Pieces[piece]; }
    const std::shared_ptr<IGfxImage2D>& GetBackgroundImage() const { return m_Background; }

private:
    template <size_t... Pieces>
    static void DeclarePieces(CClassDeclaration<CFrame>& c, std::index_sequence<Pieces...>);
    // The piece whose texture field this is; PIECE_COUNT for other fields.
    static size_t PieceOfTextureField(const std::shared_ptr<CClassField>& field);
    // Makes or drops the drawable for the texture and gives it everything but its place.
    void ConfigureImage(std::shared_ptr<IGfxImage2D>& image, const std::string& texture, int32_t blendMode);

    vec2 m_Margin{0.0f, 0.0f};
    std::string m_TopEdgeTexture;
    std::string m_BottomEdgeTexture;
    std::string m_LeftEdgeTexture;
    std::string m_RightEdgeTexture;
    std::string m_TopLeftCornerTexture;
    std::string m_TopRightCornerTexture;
    std::string m_BottomLeftCornerTexture;
    std::string m_BottomRightCornerTexture;
    vec2 m_TopEdgeSize{0.0f, 0.0f};
    vec2 m_BottomEdgeSize{0.0f, 0.0f};
    vec2 m_LeftEdgeSize{0.0f, 0.0f};
    vec2 m_RightEdgeSize{0.0f, 0.0f};
    vec2 m_TopLeftCornerSize{0.0f, 0.0f};
    vec2 m_TopRightCornerSize{0.0f, 0.0f};
    vec2 m_BottomLeftCornerSize{0.0f, 0.0f};
    vec2 m_BottomRightCornerSize{0.0f, 0.0f};
    std::string m_BackgroundTexture;

    std::array<std::shared_ptr<IGfxImage2D>, PIECE_COUNT> m_Pieces;
    std::shared_ptr<IGfxImage2D> m_Background;

    static constexpr std::array<std::string CFrame::*, PIECE_COUNT> kTextures{
        &CFrame::m_TopEdgeTexture,         &CFrame::m_BottomEdgeTexture,     &CFrame::m_LeftEdgeTexture,
        &CFrame::m_RightEdgeTexture,       &CFrame::m_TopLeftCornerTexture,  &CFrame::m_TopRightCornerTexture,
        &CFrame::m_BottomLeftCornerTexture, &CFrame::m_BottomRightCornerTexture};
    static constexpr std::array<vec2 CFrame::*, PIECE_COUNT> kSizes{
        &CFrame::m_TopEdgeSize,         &CFrame::m_BottomEdgeSize,     &CFrame::m_LeftEdgeSize,
        &CFrame::m_RightEdgeSize,       &CFrame::m_TopLeftCornerSize,  &CFrame::m_TopRightCornerSize,
        &CFrame::m_BottomLeftCornerSize, &CFrame::m_BottomRightCornerSize};
};

} // namespace Kelvo
