#include "minigames/library/minigames_x/CipherRotateField.h"

#include "core/base/MatrixMath.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/library/minigames_x/CipherSymbols.h"
#include "minigames/library/minigames_x/LibraryServices.h"
#include "widgets/WidgetImage.h"
#include "widgets/input/Cursor.h"

#include <utility>

namespace Kelvo {

KELVO_REGISTER_CLASS(CCipherRotateField, 0)

template <int I>
std::string* CCipherRotateField::TextureField(CRttiClass* object)
{
    return &static_cast<CCipherRotateField*>(object)->m_Textures[I];
}

bool CCipherRotateField::DeclareClass(CClassDeclaration<CCipherRotateField>& c)
{
    using C = CCipherRotateField;
    c.Field<&C::m_BlendMode>("Alpha Blend Mode")
        .Flags(FIELD_FLAG_EDITOR_HINT)
        .Describe("The texture will blend with the background using the selected method.");
    c.Field<&C::m_ImageColor>("Image Color")
        .Describe("The color value which the texture pixels will be multiplied by. White skips multiplication.");
    c.Field<&C::TextureField<0>>("Texture 0")
        .Flags(FIELD_FLAG_FILE_NAME)
        .Describe("Name of the image file to be used as a texture for slot 0.")
        .FileFilter(kWidgetImageFilter);
    c.Field<&C::TextureField<1>>("Texture 1")
        .Flags(FIELD_FLAG_FILE_NAME)
        .Describe("Name of the image file to be used as a texture for slot 1.")
        .FileFilter(kWidgetImageFilter);
    c.Field<&C::TextureField<2>>("Texture 2")
        .Flags(FIELD_FLAG_FILE_NAME)
        .Describe("Name of the image file to be used as a texture for slot 2.")
        .FileFilter(kWidgetImageFilter);
    c.Field<&C::TextureField<3>>("Texture 3")
        .Flags(FIELD_FLAG_FILE_NAME)
        .Describe("Name of the image file to be used as a texture for slot 3.")
        .FileFilter(kWidgetImageFilter);
    c.Field<&C::TextureField<4>>("Texture 4")
        .Flags(FIELD_FLAG_FILE_NAME)
        .Describe("Name of the image file to be used as a texture for slot 4.")
        .FileFilter(kWidgetImageFilter);
    c.Field<&C::m_Cursor>("Cursor").Flags(FIELD_FLAG_EDITOR_HINT).Tag(0);
    c.Field<&C::m_InitialPosition>("Initial position");
    c.Field<&C::m_SolutionPosition>("Solution position");
    c.Field<&C::m_SymbolCount>("Symbol count");
    c.Field<&C::m_Current>("current").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Target>("target").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_LoadedFromSave>("Loaded From Save").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_SwitchTime>("Switch time");
    c.Field<&C::m_SwitchSound>("Switch sound");
    c.EventField("OnCorrectSymbolSet");
    c.EventField("OnWrongSymbolSet");
    c.Function("Solve", &C::Solve);
    c.Trigger("OnSolved");
    return true;
}

CCipherRotateField::CCipherRotateField() = default;

CCipherRotateField::~CCipherRotateField() = default;

int32_t CCipherRotateField::GetSymbolCount() const
{
    return UsedCipherSymbolCount(m_SymbolCount, kMaxSymbols);
}

color CCipherRotateField::ImageTint()
{
    return m_ImageColor * GetGlobalColor();
}

void CCipherRotateField::RefreshSymbols()
{
    const int32_t count = GetSymbolCount();
    for (int k = 0; k < 2; ++k) {
        std::shared_ptr<IGfxImage2D>& image = m_Images[static_cast<size_t>(k)];
        const std::string& name = m_Textures[static_cast<size_t>(WrapCipherSymbol(m_Current + k, count))];
        if (!ApplyWidgetImage(*this, image, name, m_BlendMode, ImageTint()) || !image)
            continue;
        // A new image: the next symbol starts with no height.
        image->SetScale(GetWidth(), k == 0 ? GetHeight() : 0.0f);
        image->SetRenderOrder(GetRenderIndex() + k + 1);
        image->SetVisible(IsVisibleInTree());
        image->SetTransform(matrix4::Identity());
    }
}

void CCipherRotateField::OnClick(int32_t kind, const vec2& position)
{
    CWidget::OnClick(kind, position);
    if ((kind != CLICK_LEFT && kind != CLICK_TOUCH) || m_Switching != 0)
        return;
    if (m_Current == m_SolutionPosition)
        FireActionList("OnWrongSymbolSet");
    m_Target = WrapCipherSymbol(m_Target + 1, GetSymbolCount());
    PlayLibrarySound(m_SwitchSound);
    m_Switching = 1;
    m_StepTime = 0.0f;
}

void CCipherRotateField::EndRoll()
{
    m_Switching = 0;
    m_StepTime = m_SwitchTime;
    if (m_Images[0])
        m_Images[0]->SetScale(GetWidth(), GetHeight());
    if (m_Images[1])
        m_Images[1]->SetScale(GetWidth(), 0.0f);
    m_Current = m_Target;
    RefreshSymbols();
    for (const auto& image : m_Images)
        if (image)
            image->SetTexCoords({0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f});
    if (m_Current == m_SolutionPosition) {
        FireActionList("OnCorrectSymbolSet");
        FireTrigger("OnSolved");
    }
}

void CCipherRotateField::Update(float seconds)
{
    CWidget::Update(seconds);
    if (m_Switching != 1)
        return;
    m_StepTime += seconds;
    // A switch time of 0 or less (or none) ends the roll at once.
    if (!(m_SwitchTime > 0.0f) || m_StepTime > m_SwitchTime) {
        EndRoll();
        return;
    }
    if (!m_Images[0] || !m_Images[1])
        return;
    const float t = m_StepTime / m_SwitchTime;
    const float width = GetWidth();
    const float height = GetHeight();
    m_Images[0]->SetScale(width, (1.0f - t) * height);
    m_Images[1]->SetScale(width, t * height);
    m_Images[1]->SetTransform(MatrixTranslation(vec3{0.0f, (1.0f - t) * height, 0.0f}));
}

bool CCipherRotateField::IsBusy(float& key)
{
    return m_Switching != 0 || CWidget::IsBusy(key);
}

void CCipherRotateField::FinishAnimations()
{
    CWidget::FinishAnimations();
    if (m_Switching != 0)
        EndRoll();
}

void CCipherRotateField::Solve()
{
    m_Target = m_Current = m_SolutionPosition;
    RefreshSymbols();
    FireActionList("OnCorrectSymbolSet");
    FireTrigger("OnSolved");
}

void CCipherRotateField::OnLoad()
{
    CWidget::OnLoad();
    TakeCipherStart(*this, m_LoadedFromSave, m_InitialPosition, GetSymbolCount(), m_Current, m_Target);
    RefreshSymbols();
}

void CCipherRotateField::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CWidget::OnMouseEnter(sender, position);
    if (m_Cursor != 0)
        RequestLibraryCursor(CursorNameById(m_Cursor));
}

void CCipherRotateField::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CWidget::OnMouseLeave(sender, position);
    if (m_Cursor != 0)
        WithdrawLibraryCursor();
}

bool CCipherRotateField::IsSymbolTextureField(const std::shared_ptr<CClassField>& field)
{
    return [&]<size_t... I>(std::index_sequence<I...>) {
        return (IsField<&CCipherRotateField::TextureField<static_cast<int>(I)>>(field) || ...);
    }(std::make_index_sequence<kMaxSymbols>{});
}

void CCipherRotateField::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CWidget::OnPropertyChanged(field);
    if (!field)
        return;
    if (IsSizeField(field)) {
        for (const auto& image : m_Images)
            if (image) {
                image->SetScale(GetWidth(), GetHeight());
                image->SetTransform(matrix4::Identity());
            }
    } else if (IsField<&CCipherRotateField::m_BlendMode>(field)) {
        for (const auto& image : m_Images)
            if (image)
                image->SetBlendMode(m_BlendMode);
    } else if (IsField<&CCipherRotateField::m_ImageColor>(field)) {
        for (const auto& image : m_Images)
            if (image)
                image->SetColor(ImageTint());
    } else if (IsSymbolTextureField(field)) {
        RefreshSymbols();
    } else if (IsField<&CCipherRotateField::m_InitialPosition>(field) ||
               IsField<&CCipherRotateField::m_SymbolCount>(field)) {
        if (IsInToolsMap()) {
            m_Current = m_InitialPosition;
            RefreshSymbols();
        }
    }
}

void CCipherRotateField::OnVisibilityChanged()
{
    CWidget::OnVisibilityChanged();
    const bool visible = IsVisibleInTree();
    for (const auto& image : m_Images)
        if (image)
            image->SetVisible(visible);
}

} // namespace Kelvo
