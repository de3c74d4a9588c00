#include "minigames/library/collection_b/GearsAndStoryMinigame.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/ImageSlot.h"
#include "minigames/framework/MapObjectsOfType.h"
#include "platform/input/ICursor.h"
#include "widgets/WidgetImage.h"
#include "widgets/input/Cursor.h"

#include <algorithm>

namespace Kelvo {

namespace {

constexpr float kGearPi = 3.1415927f;

int32_t ClampedImageNumber(int32_t number)
{
    return std::clamp(number, 0, CStoryPartGAS::kImageCount - 1);
}

// The image a roll from this one lands on: after the last comes the first.
int32_t NextImageNumber(int32_t number)
{
    const int32_t current = ClampedImageNumber(number);
    return current + 1 >= CStoryPartGAS::kImageCount ? 0 : current + 1;
}

} // namespace

// ---- the gear ----

KELVO_REGISTER_CLASS(CGearGAS, 0)

bool CGearGAS::DeclareClass(CClassDeclaration<CGearGAS>& c)
{
    using C = CGearGAS;
    c.Field<&C::m_ActiveTexture>("Active Texture")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter)
        .Describe("Name of the image file to be used as a texture when gear is active");
    c.Field<&C::m_ActiveOverTexture>("Active and Cursor Over Texture")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter)
        .Describe("Name of the image file to be used as a texture when gear is active and mouse cursor is over it");
    c.Field<&C::m_NotActiveTexture>("Not Active Texture")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter)
        .Describe("Name of the image file to be used as a texture when gear is not active");
    c.Field<&C::m_Cursor>("Cursor").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_RotationAngle>("Rotation angle").Describe("Rotation angle expressed in degrees");
    c.Field<&C::m_ConnectedGears>("Connected Gears");
    c.Field<&C::m_StoryPart>("Connected Story Part");
    c.Field<&C::m_Active>("Active State").Flags(FIELD_FLAG_MARKED);
    return true;
}

CGearGAS::CGearGAS() = default;

CGearGAS::~CGearGAS() = default;

void CGearGAS::SetTextures(const std::string& active, const std::string& over, const std::string& inactive)
{
    m_ActiveTexture = active;
    m_ActiveOverTexture = over;
    m_NotActiveTexture = inactive;
}

void CGearGAS::SetStoryPart(const std::shared_ptr<CStoryPartGAS>& part)
{
    m_StoryPart = reference_ptr<CStoryPartGAS>(part);
}

float CGearGAS::TurnRadians() const
{
    return m_RotationAngle * kGearPi / 180.0f;
}

void CGearGAS::Turn()
{
    std::vector<const CGearGAS*> turned;
    TurnOnce(turned);
}

// The list of gears already reached ends cycles also for gears whose angle
// is 0 or less, which never count as turning.
void CGearGAS::TurnOnce(std::vector<const CGearGAS*>& turned)
{
    if (!m_Active || IsTurning() || std::find(turned.begin(), turned.end(), this) != turned.end())
        return;
    turned.push_back(this);
    m_RemainingTurn = TurnRadians();
    if (std::shared_ptr<CStoryPartGAS> part = m_StoryPart.Get())
        part->StartRoll();
    // A copy: a handler may edit the list.
    const std::vector<reference_ptr<CGearGAS>> connected = m_ConnectedGears;
    for (const reference_ptr<CGearGAS>& entry : connected)
        if (std::shared_ptr<CGearGAS> gear = entry.Get())
            gear->TurnOnce(turned);
}

void CGearGAS::SetEngaged(bool on)
{
    m_Active = on;
    SetTextureName(on ? m_ActiveTexture : m_NotActiveTexture);
}

void CGearGAS::ShowStateTexture(bool reload)
{
    const std::string& name = m_Active ? m_ActiveTexture : m_NotActiveTexture;
    if (reload && GetTextureName() == name)
        LoadTexture();
    else
        SetTextureName(name);
}

void CGearGAS::Update(float seconds)
{
    if (!IsTurning())
        return;
    const float step = std::min(TurnRadians() * seconds, m_RemainingTurn);
    m_RemainingTurn -= step;
    RotateBy(step);
}

bool CGearGAS::IsBusy(float& key)
{
    return IsTurning() || CPanel::IsBusy(key);
}

void CGearGAS::FinishAnimations()
{
    CPanel::FinishAnimations();
    if (!IsTurning())
        return;
    RotateBy(m_RemainingTurn);
    m_RemainingTurn = 0.0f;
}

void CGearGAS::OnLoad()
{
    CPanel::OnLoad();
    ShowStateTexture(true);
}

void CGearGAS::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CPanel::OnMouseEnter(sender, position);
    if (!m_Active || m_Cursor == 0)
        return;
    IMesk* core = GetMeskInstance();
    if (std::shared_ptr<ICursor> cursor = core ? core->GetCursor() : nullptr)
        cursor->SetCursor(kCursorPriority, CursorNameById(m_Cursor));
    SetTextureName(m_ActiveOverTexture);
}

void CGearGAS::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CPanel::OnMouseLeave(sender, position);
    if (m_Cursor != 0) {
        IMesk* core = GetMeskInstance();
        if (std::shared_ptr<ICursor> cursor = core ? core->GetCursor() : nullptr)
            cursor->SetCursor(kCursorPriority, std::string());
    }
    ShowStateTexture(false);
}

void CGearGAS::OnClick(int32_t kind, const vec2& position)
{
    if (!m_Active)
        return;
    CPanel::OnClick(kind, position);
    if (kind == CLICK_LEFT || kind == CLICK_TOUCH)
        Turn();
}

// ---- the gear button ----

KELVO_REGISTER_CLASS(CGearButtonGAS, 0)

bool CGearButtonGAS::DeclareClass(CClassDeclaration<CGearButtonGAS>& c)
{
    using C = CGearButtonGAS;
    c.Field<&C::m_Gear>("Connected Gear");
    return true;
}

CGearButtonGAS::CGearButtonGAS() = default;

CGearButtonGAS::~CGearButtonGAS() = default;

void CGearButtonGAS::OnClick(int32_t kind, const vec2& position)
{
    CButton::OnClick(kind, position);
    std::shared_ptr<CGearGAS> gear = m_Gear.Get();
    if (kind != CLICK_LEFT || !gear)
        return;
    const bool was = gear->IsEngaged();
    for (const std::shared_ptr<CGearGAS>& other : FindMapObjectsOfType<CGearGAS>(GetHierarchy()))
        other->SetEngaged(true);
    gear->SetEngaged(!was);
}

// ---- the story picture ----

KELVO_REGISTER_CLASS(CStoryPartGAS, 0)

bool CStoryPartGAS::DeclareClass(CClassDeclaration<CStoryPartGAS>& c)
{
    using C = CStoryPartGAS;
    c.Field<&C::m_BlendMode>("Alpha Blend Mode")
        .Flags(FIELD_FLAG_EDITOR_HINT)
        .Describe("The texture will blend with the background using the selected method.");
    c.Field<&C::m_ImageColor>("Image Color")
        .Describe("The color value which the texture pixels will be multiplied by. White skips multiplication.");
    c.Field<&C::m_StartNumber>("Start texture number");
    c.Field<&C::m_CorrectNumber>("Correct texture number");
    c.Field<&C::m_Texture0>("Texture 0")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter)
        .Describe("Name of the image file to be used as a texture for slot 0.");
    c.Field<&C::m_Texture1>("Texture 1")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter)
        .Describe("Name of the image file to be used as a texture for slot 1.");
    c.Field<&C::m_Texture2>("Texture 2")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter)
        .Describe("Name of the image file to be used as a texture for slot 2.");
    c.Field<&C::m_Texture3>("Texture 3")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter)
        .Describe("Name of the image file to be used as a texture for slot 3.");
    return true;
}

CStoryPartGAS::CStoryPartGAS() = default;

CStoryPartGAS::~CStoryPartGAS() = default;

template <class Self>
auto& CStoryPartGAS::TextureField(Self& self, int32_t number)
{
    switch (ClampedImageNumber(number)) {
    case 1:
        return self.m_Texture1;
    case 2:
        return self.m_Texture2;
    case 3:
        return self.m_Texture3;
    default:
        return self.m_Texture0;
    }
}

const std::string& CStoryPartGAS::TextureOf(int32_t number) const
{
    return TextureField(*this, number);
}

void CStoryPartGAS::SetTexture(int32_t number, const std::string& name)
{
    TextureField(*this, number) = name;
}

void CStoryPartGAS::SetSlot(std::shared_ptr<IGfxImage2D>& slot, const std::string& name)
{
    UpdateImageSlot(*this, slot, name, m_BlendMode, m_ImageColor);
}

void CStoryPartGAS::ShowImage(int32_t number)
{
    SetSlot(m_ImageCurrent, TextureOf(number));
    SetSlot(m_ImageNext, TextureOf(number));
}

void CStoryPartGAS::StartRoll()
{
    if (!(m_RollProgress > 0.0f))
        m_RollProgress = 1.0f;
}

void CStoryPartGAS::ShowCorrectImage()
{
    m_RollProgress = 0.0f;
    m_StartNumber = m_CorrectNumber;
    ShowImage(m_StartNumber);
}

bool CStoryPartGAS::IsRolling() const
{
    // A roll needs both images; without one it waits where it is.
    return !TextureOf(ClampedImageNumber(m_StartNumber)).empty() &&
           !TextureOf(NextImageNumber(m_StartNumber)).empty() && m_RollProgress > 0.0f;
}

bool CStoryPartGAS::IsBusy(float& key)
{
    return IsRolling() || CWidget::IsBusy(key);
}

void CStoryPartGAS::FinishAnimations()
{
    CWidget::FinishAnimations();
    if (!IsRolling())
        return;
    m_RollProgress = 0.0f;
    m_StartNumber = NextImageNumber(m_StartNumber);
    ShowImage(m_StartNumber);
}

void CStoryPartGAS::Update(float seconds)
{
    CWidget::Update(seconds);
    if (!IsRolling())
        return;
    const int32_t current = ClampedImageNumber(m_StartNumber);
    const int32_t next = NextImageNumber(m_StartNumber);
    m_RollProgress -= std::min(seconds, m_RollProgress);
    SetSlot(m_ImageCurrent, TextureOf(current));
    SetSlot(m_ImageNext, TextureOf(next));
    LayOutImageRoll(m_ImageCurrent, m_ImageNext, GetWidth(), GetHeight(), m_RollProgress);
    if (!(m_RollProgress > 0.0f))
        m_StartNumber = next;
}

void CStoryPartGAS::OnLoad()
{
    CWidget::OnLoad();
    if (m_StartNumber != ClampedImageNumber(m_StartNumber))
        m_StartNumber = 0;
    if (m_CorrectNumber != ClampedImageNumber(m_CorrectNumber))
        m_CorrectNumber = 0;
    ShowImage(m_StartNumber);
}

void CStoryPartGAS::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CWidget::OnPropertyChanged(field);
    if (IsField<&CStoryPartGAS::m_StartNumber>(field)) {
        if (m_StartNumber != ClampedImageNumber(m_StartNumber)) {
            m_StartNumber = ClampedImageNumber(m_StartNumber);
            NotifyPropertyChanged(field);
            return;
        }
        ShowImage(m_StartNumber);
    } else if (IsField<&CStoryPartGAS::m_CorrectNumber>(field)) {
        if (m_CorrectNumber != ClampedImageNumber(m_CorrectNumber)) {
            m_CorrectNumber = ClampedImageNumber(m_CorrectNumber);
            NotifyPropertyChanged(field);
        }
    }
}

// ---- the minigame ----

KELVO_REGISTER_CLASS(CGearsAndStoryMinigame, 0)

bool CGearsAndStoryMinigame::DeclareClass(CClassDeclaration<CGearsAndStoryMinigame>&)
{
    return true;
}

CGearsAndStoryMinigame::CGearsAndStoryMinigame() = default;

CGearsAndStoryMinigame::~CGearsAndStoryMinigame() = default;

void CGearsAndStoryMinigame::InitMinigame()
{
    m_StoryParts.clear();
    for (const std::shared_ptr<CStoryPartGAS>& part : FindMapObjectsOfType<CStoryPartGAS>(GetHierarchy()))
        m_StoryParts.push_back(part);
}

void CGearsAndStoryMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    if (IsInToolsMap() || !IsActive() || m_StoryParts.empty())
        return;
    for (const std::weak_ptr<CStoryPartGAS>& entry : m_StoryParts) {
        std::shared_ptr<CStoryPartGAS> part = entry.lock();
        if (part && part->GetStartNumber() != part->GetCorrectNumber())
            return;
    }
    FinishMinigame();
}

void CGearsAndStoryMinigame::Destroy()
{
    m_StoryParts.clear();
    CBaseMinigame::Destroy();
}

void CGearsAndStoryMinigame::PerformSkip()
{
    for (const std::weak_ptr<CStoryPartGAS>& entry : m_StoryParts)
        if (std::shared_ptr<CStoryPartGAS> part = entry.lock())
            part->ShowCorrectImage();
    FinishMinigame();
}

} // namespace Kelvo
