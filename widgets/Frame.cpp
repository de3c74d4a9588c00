#include "widgets/Frame.h"

#include "core/base/MatrixMath.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/DropDownList.h"
#include "graphics/interface/IGfxRenderer.h"
#include "widgets/FrameDecorator.h"
#include "widgets/Panel.h"
#include "widgets/WidgetImage.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CFrame, 0)

namespace {

constexpr int32_t kFramePieceBlendMode = 1;
constexpr int32_t kFrameBackgroundBlendMode = 0;
constexpr const char* kFrameImageDescription = "Name of the image file to be used as a texture.";

constexpr std::array<const char*, CFrame::PIECE_COUNT> kFrameTextureNames{
    "Top Edge Texture",         "Bottom Edge Texture",       "Left Edge Texture",
    "Right Edge Texture",       "Top Left Corner Texture",   "Top Right Corner Texture",
    "Bottom Left Corner Texture", "Bottom Right Corner Texture"};
constexpr std::array<const char*, CFrame::PIECE_COUNT> kFrameSizeNames{
    "Top Edge Size",         "Bottom Edge Size",       "Left Edge Size",         "Right Edge Size",
    "Top Left Corner Size",  "Top Right Corner Size",  "Bottom Left Corner Size", "Bottom Right Corner Size"};

std::shared_ptr<CDropDownList> DecoratorListProvider()
{
    return ClassNameChoices("CFrameDecorator");
}

// A length that is not positive, or not a number, gives 0.
float FrameLength(float length)
{
    return length > 0.0f ? length : 0.0f;
}

} // namespace

template <size_t... Pieces>
void CFrame::DeclarePieces(CClassDeclaration<CFrame>& c, std::index_sequence<Pieces...>)
{
    auto declare = [&]<size_t Piece>(std::integral_constant<size_t, Piece>) {
        c.Field<kTextures[Piece]>(kFrameTextureNames[Piece])
            .EditAs(FIELD_FLAG_FILE_NAME)
            .FileFilter(kWidgetImageFilter)
            .Describe(kFrameImageDescription);
        c.Field<kSizes[Piece]>(kFrameSizeNames[Piece]).Flags(FIELD_FLAG_MARKED);
    };
    (declare(std::integral_constant<size_t, Pieces>{}), ...);
}

bool CFrame::DeclareClass(CClassDeclaration<CFrame>& c)
{
    using C = CFrame;
    c.Group("Graphics");
    c.Field<&C::m_Margin>("Margin");
    DeclarePieces(c, std::make_index_sequence<PIECE_COUNT>{});
    c.Field<&C::m_BackgroundTexture>("Background Texture")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter)
        .Describe(kFrameImageDescription);
    // Listed like an action list, but the editor offers decorators.
    SetFieldTag(c.Type()->AddField(SetFieldFlags(CreateEventField("Graphics", "Frame Decorators"), FIELD_FLAG_EVENT)),
                reinterpret_cast<uintptr_t>(&DecoratorListProvider));
    c.Group("");
    return true;
}

CFrame::CFrame() = default;

CFrame::~CFrame() = default;

size_t CFrame::PieceOfTextureField(const std::shared_ptr<CClassField>& field)
{
    size_t piece = PIECE_COUNT;
    [&]<size_t... Pieces>(std::index_sequence<Pieces...>) {
        ((IsField<kTextures[Pieces]>(field) ? (piece = Pieces, true) : false) || ...);
    }(std::make_index_sequence<PIECE_COUNT>{});
    return piece;
}

void CFrame::ConfigureImage(std::shared_ptr<IGfxImage2D>& image, const std::string& texture, int32_t blendMode)
{
    if (texture.empty()) {
        if (image) {
            RemoveGfxObject(image);
            image.reset();
        }
        return;
    }
    if (!image)
        image = CreateImage2D();
    if (!image)
        return;
    image->SetImage(texture);
    image->SetBlendMode(blendMode);
    image->SetColor(GetGlobalColor());
    image->SetVisible(IsVisibleInTree());
}

void CFrame::LoadPiece(size_t piece, bool takeSize)
{
    if (piece >= PIECE_COUNT)
        return;
    std::shared_ptr<IGfxImage2D>& image = m_Pieces[piece];
    ConfigureImage(image, GetPieceTexture(piece), kFramePieceBlendMode);
    if (!image)
        return;
    vec2& size = this->*kSizes[piece];
    // Written without notification: the size follows the picture.
    if (takeSize)
        size = {image->GetSourceWidth(), image->GetSourceHeight()};
    image->SetScale(size.x, size.y);
}

void CFrame::LoadPieces()
{
    for (size_t piece = 0; piece < PIECE_COUNT; ++piece)
        LoadPiece(piece, false);
}

void CFrame::LoadBackground()
{
    ConfigureImage(m_Background, m_BackgroundTexture, kFrameBackgroundBlendMode);
}

void CFrame::Layout()
{
    const float w = GetWidth();
    const float h = GetHeight();
    auto size = [this](EPiece piece) { return GetPieceSize(piece); };
    struct SPlace
    {
        vec2 position;
        vec2 scale;
    };
    // Edges reach 2 pixels under both neighbouring corners, which are drawn above them and hide the joins.
    const std::array<SPlace, PIECE_COUNT> places{{
        {{size(PIECE_TOP_LEFT_CORNER).x - 2.0f, 0.0f},
         {w - size(PIECE_TOP_LEFT_CORNER).x - size(PIECE_TOP_RIGHT_CORNER).x + 4.0f, size(PIECE_TOP_EDGE).y}},
        {{size(PIECE_BOTTOM_LEFT_CORNER).x - 2.0f, h - size(PIECE_BOTTOM_EDGE).y},
         {w - size(PIECE_BOTTOM_LEFT_CORNER).x - size(PIECE_BOTTOM_RIGHT_CORNER).x + 4.0f, size(PIECE_BOTTOM_EDGE).y}},
        {{0.0f, size(PIECE_TOP_LEFT_CORNER).y - 2.0f},
         {size(PIECE_LEFT_EDGE).x, h - size(PIECE_TOP_LEFT_CORNER).y - size(PIECE_BOTTOM_LEFT_CORNER).y + 4.0f}},
        {{w - size(PIECE_RIGHT_EDGE).x, size(PIECE_TOP_RIGHT_CORNER).y - 2.0f},
         {size(PIECE_RIGHT_EDGE).x, h - size(PIECE_TOP_RIGHT_CORNER).y - size(PIECE_BOTTOM_RIGHT_CORNER).y + 4.0f}},
        {{0.0f, 0.0f}, size(PIECE_TOP_LEFT_CORNER)},
        {{w - size(PIECE_TOP_RIGHT_CORNER).x, 0.0f}, size(PIECE_TOP_RIGHT_CORNER)},
        {{0.0f, h - size(PIECE_BOTTOM_LEFT_CORNER).y}, size(PIECE_BOTTOM_LEFT_CORNER)},
        {{w - size(PIECE_BOTTOM_RIGHT_CORNER).x, h - size(PIECE_BOTTOM_RIGHT_CORNER).y},
         size(PIECE_BOTTOM_RIGHT_CORNER)},
    }};
    for (size_t piece = 0; piece < PIECE_COUNT; ++piece) {
        if (!m_Pieces[piece])
            continue;
        m_Pieces[piece]->SetTransform(CreateTranslationMatrix(places[piece].position.x, places[piece].position.y, 0.0f));
        m_Pieces[piece]->SetScale(places[piece].scale.x, places[piece].scale.y);
    }
    if (m_Background) {
        m_Background->SetTransform(CreateTranslationMatrix(m_Margin.x, m_Margin.y, 0.0f));
        m_Background->SetScale(FrameLength(w - 2.0f * m_Margin.x), FrameLength(h - 2.0f * m_Margin.y));
    }
    ApplyDecorators();
}

void CFrame::ApplyDecorators()
{
    const std::shared_ptr<CClassField>& field = GetTypeInfo()->FindField("Frame Decorators", "Graphics");
    std::shared_ptr<CFrame> self = SelfAs<CFrame>();
    if (!field || !self)
        return;
    std::shared_ptr<CHierarchyObjectCollection> listed =
        FindObjectsByNamePrefixOfType(self, field, CFrameDecorator::GetStaticTypeInfo());
    if (!listed)
        return;
    for (const std::shared_ptr<CHierarchyObject>& object : listed->GetObjects())
        if (auto decorator = std::dynamic_pointer_cast<CFrameDecorator>(object))
            decorator->PlaceTarget(self);
}

bool CFrame::FitToSize(float width, float height)
{
    SetWidth(std::max(width + 2.0f * m_Margin.x, 0.0f));
    SetHeight(std::max(height + 2.0f * m_Margin.y, 0.0f));
    // Setting the same place again refreshes the transform, which places the decorated targets.
    SetPosition(GetPosition());
    return true;
}

bool CFrame::FitToObject(const std::shared_ptr<CHierarchyObject2D>& object)
{
    if (!object)
        return false;
    return FitToSize(object->GetWidth(), object->GetHeight());
}

void CFrame::PreloadResources(bool fromFile)
{
    CWidget::PreloadResources(fromFile);
    if (fromFile)
        return;
    LoadPieces();
    LoadBackground();
    Layout();
}

void CFrame::OnLoad()
{
    CWidget::OnLoad();
    LoadPieces();
    LoadBackground();
    Layout();
}

void CFrame::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CWidget::OnPropertyChanged(field);
    using C = CFrame;
    if (IsField<&C::m_Width>(field) || IsField<&C::m_Height>(field) || IsField<&C::m_Margin>(field)) {
        Layout();
    } else if (IsField<&C::m_BackgroundTexture>(field)) {
        LoadBackground();
        Layout();
    } else if (const size_t piece = PieceOfTextureField(field); piece < PIECE_COUNT) {
        LoadPiece(piece, true);
        Layout();
    }
}

void CFrame::RenumberGfxObjects(bool changed)
{
    CWidget::RenumberGfxObjects(changed);
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IGfxRenderer> renderer = core ? core->GetRenderer() : nullptr;
    if (!renderer)
        return;
    // Background below the edges, corners above them.
    if (m_Background)
        m_Background->SetRenderOrder(renderer->NextObjectId());
    for (const std::shared_ptr<IGfxImage2D>& piece : m_Pieces)
        if (piece)
            piece->SetRenderOrder(renderer->NextObjectId());
}

void CFrame::OnTransformChanged()
{
    CWidget::OnTransformChanged();
    ApplyDecorators();
}

void CFrame::ConfigureEditorFields()
{
    SetNoInputForClass(*this, "CFrame");
}

} // namespace Kelvo
