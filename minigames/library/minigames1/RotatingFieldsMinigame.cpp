#include "minigames/library/minigames1/RotatingFieldsMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/AncestorLink.h"
#include "minigames/framework/ImageSlot.h"
#include "widgets/WidgetImage.h"

#include <algorithm>

namespace Kelvo {

namespace {

// A multiplier of 0 or less would never end a turn.
constexpr float kSlowestSpeed = 0.01f;

} // namespace

// ---- the lock button ----

KELVO_REGISTER_CLASS(CLockButton, 0)

bool CLockButton::DeclareClass(CClassDeclaration<CLockButton>&)
{
    return true;
}

void CLockButton::Lock()
{
    SetNoInput(true);
    ApplyStateTexture(UpImageSlot(), GetTextureDown());
    ApplyStateTexture(OverImageSlot(), GetTextureDown());
}

void CLockButton::Unlock()
{
    ApplyStateTexture(UpImageSlot(), GetTextureUp());
    ApplyStateTexture(OverImageSlot(), GetTextureOver());
    SetNoInput(false);
}

// ---- the field ----

KELVO_REGISTER_CLASS(CRotatingField, 0)

bool CRotatingField::DeclareClass(CClassDeclaration<CRotatingField>& c)
{
    using C = CRotatingField;
    c.Field<&C::m_BlendMode>("Alpha Blend Mode")
        .Flags(FIELD_FLAG_EDITOR_HINT)
        .Describe("The texture will blend with the background using the selected method.");
    c.Field<&C::m_ImageColor>("Image Color")
        .Describe("The color value which the texture pixels will be multiplied by. White skips multiplication.");
    c.Field<&C::m_StartTexture>("Start texture number");
    c.Field<&C::m_CorrectTexture>("Correct texture number");
    c.Field<&C::m_ButtonToLock>("Button to lock");
    c.Field<&C::m_Textures>("Textures")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter)
        .Describe("Name of the image files to be used as textures.");
    c.Function("StartRotation", &C::StartRotation);
    return true;
}

CRotatingField::CRotatingField() = default;

CRotatingField::~CRotatingField() = default;

std::shared_ptr<CRotatingFieldsMinigame> CRotatingField::GetMinigame()
{
    return KeptAncestorOfClass(m_Minigame, *this);
}

void CRotatingField::StartRotation()
{
    std::shared_ptr<CRotatingFieldsMinigame> minigame = GetMinigame();
    if (!minigame || !minigame->IsActive() || m_Progress > 0.0f)
        return;
    m_Progress = 1.0f;
    if (std::shared_ptr<CLockButton> button = m_ButtonToLock.Get())
        button->Lock();
}

void CRotatingField::SetFieldImage(std::shared_ptr<IGfxImage2D>& image, const std::string& textureName)
{
    UpdateImageSlot(*this, image, textureName, m_BlendMode, m_ImageColor);
}

void CRotatingField::ShowTextureAt(uint32_t index)
{
    if (index >= m_Textures.size())
        return;
    SetFieldImage(m_CurrentImage, m_Textures[index]);
    SetFieldImage(m_NextImage, m_Textures[index]);
}

void CRotatingField::ShowCorrectTexture()
{
    const bool turning = m_Progress > 0.0f;
    m_Progress = 0.0f;
    m_StartTexture = m_CorrectTexture;
    ShowTextureAt(m_StartTexture);
    if (!turning)
        return;
    // A turn cut short would leave the picture split where the roll stopped,
    // and its button locked for good.
    LayOutTurn(0.0f);
    if (std::shared_ptr<CLockButton> button = m_ButtonToLock.Get())
        button->Unlock();
}

bool CRotatingField::CanTurn() const
{
    const size_t count = m_Textures.size();
    const uint32_t current = m_StartTexture;
    const uint32_t next = current + 1 >= count ? 0 : current + 1;
    return current < count && next < count && !m_Textures[current].empty() && !m_Textures[next].empty();
}

void CRotatingField::Update(float seconds)
{
    CWidget::Update(seconds);
    if (!CanTurn() || !(m_Progress > 0.0f))
        return;
    float speed = 1.0f;
    if (std::shared_ptr<CRotatingFieldsMinigame> minigame = GetMinigame())
        speed = minigame->GetSpeedMultiplier() > 0.0f ? minigame->GetSpeedMultiplier() : kSlowestSpeed;
    Turn(speed * seconds);
}

void CRotatingField::Turn(float amount)
{
    const uint32_t current = m_StartTexture;
    const uint32_t next = current + 1 >= m_Textures.size() ? 0 : current + 1;
    m_Progress -= std::min(amount, m_Progress);
    SetFieldImage(m_CurrentImage, m_Textures[current]);
    SetFieldImage(m_NextImage, m_Textures[next]);
    LayOutTurn(m_Progress);
    if (m_Progress > 0.0f)
        return;
    // Stored as the field's value without a change report: the images already show it.
    m_StartTexture = next;
    if (std::shared_ptr<CLockButton> button = m_ButtonToLock.Get())
        button->Unlock();
}

bool CRotatingField::IsBusy(float& key)
{
    return (m_Progress > 0.0f && CanTurn()) || CWidget::IsBusy(key);
}

void CRotatingField::FinishAnimations()
{
    CWidget::FinishAnimations();
    if (m_Progress > 0.0f && CanTurn())
        Turn(m_Progress);
}

void CRotatingField::LayOutTurn(float t)
{
    LayOutImageRoll(m_CurrentImage, m_NextImage, m_Width, m_Height, t);
}

void CRotatingField::OnLoad()
{
    CWidget::OnLoad();
    ShowTextureAt(m_StartTexture);
}

void CRotatingField::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CWidget::OnPropertyChanged(field);
    if (IsField<&CRotatingField::m_StartTexture>(field))
        ShowTextureAt(m_StartTexture);
}

void CRotatingField::Destroy()
{
    SetFieldImage(m_CurrentImage, std::string());
    SetFieldImage(m_NextImage, std::string());
    CWidget::Destroy();
}

// ---- the minigame ----

KELVO_REGISTER_CLASS(CRotatingFieldsMinigame, 0)

bool CRotatingFieldsMinigame::DeclareClass(CClassDeclaration<CRotatingFieldsMinigame>& c)
{
    using C = CRotatingFieldsMinigame;
    c.Function("CheckSolution", &C::CheckSolution);
    c.Function("DisableAllButtons", &C::DisableAllButtons);
    c.Function("EnableAllButtons", &C::EnableAllButtons);
    c.Field<&C::m_CheckButton>("Check Button");
    c.Field<&C::m_SpeedMultiplier>("Speed multiplier");
    c.Field<&C::m_LoadedFromSave>("loadedfromsave").Flags(FIELD_FLAG_MARKED);
    c.EventField("OnWrongSolution");
    return true;
}

CRotatingFieldsMinigame::CRotatingFieldsMinigame() = default;

CRotatingFieldsMinigame::~CRotatingFieldsMinigame() = default;

void CRotatingFieldsMinigame::InitMinigame()
{
    m_Fields.clear();
    CollectWeakDescendants(m_Fields, *this);
    m_LockButtons.clear();
    CollectWeakDescendants(m_LockButtons, *this);
    if (!m_LoadedFromSave) {
        m_LoadedFromSave = true;
        return;
    }
    // A saved game may have been stored while a field turned: the turn is
    // gone, so its button must not stay locked.
    for (const auto& kept : m_LockButtons)
        if (std::shared_ptr<CLockButton> button = kept.lock())
            button->Unlock();
    if (std::shared_ptr<CWidget> check = m_CheckButton.Get())
        check->SetNoInput(false);
}

void CRotatingFieldsMinigame::CheckSolution()
{
    if (!IsActive())
        return;
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    if (m_Fields.empty()) {
        FireActionList("OnWrongSolution");
        return;
    }
    for (const auto& kept : m_Fields) {
        std::shared_ptr<CRotatingField> field = kept.lock();
        if (!field)
            continue;
        if (field->IsRotating() || field->GetCurrentTexture() != field->GetCorrectTexture()) {
            FireActionList("OnWrongSolution");
            return;
        }
    }
    FinishMinigame();
}

void CRotatingFieldsMinigame::SetButtonsNoInput(bool on)
{
    for (const auto& kept : m_LockButtons)
        if (std::shared_ptr<CLockButton> button = kept.lock())
            button->SetNoInput(on);
    if (std::shared_ptr<CWidget> check = m_CheckButton.Get())
        check->SetNoInput(on);
}

void CRotatingFieldsMinigame::DisableAllButtons()
{
    SetButtonsNoInput(true);
}

void CRotatingFieldsMinigame::EnableAllButtons()
{
    SetButtonsNoInput(false);
}

void CRotatingFieldsMinigame::PerformSkip()
{
    for (const auto& kept : m_Fields)
        if (std::shared_ptr<CRotatingField> field = kept.lock())
            field->ShowCorrectTexture();
    FinishMinigame();
}

void CRotatingFieldsMinigame::Destroy()
{
    m_Fields.clear();
    m_LockButtons.clear();
    CBaseMinigame::Destroy();
}

} // namespace Kelvo
