#include "minigames/library/collection_a/RotatingIconsMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/MapObjectsOfType.h"
#include "widgets/WidgetImage.h"

#include <algorithm>

namespace Kelvo {

namespace {

constexpr float kIconFlightSeconds = 1.0f;
// A straight flight whose value is its duration.
constexpr int kFlightByDuration = 0;

} // namespace

// ---- the icon ----

KELVO_REGISTER_CLASS(CRotatingIcon, 0)

bool CRotatingIcon::DeclareClass(CClassDeclaration<CRotatingIcon>& c)
{
    using C = CRotatingIcon;
    c.Field<&C::m_GoodTexture>("Good Texture")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter)
        .Describe("Name of the image file to be used as a texture when icon is on a correct position.");
    c.Field<&C::m_BadTexture>("Bad Texture")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter)
        .Describe("Name of the image file to be used as a texture when icon is not on a correct position.");
    return true;
}

void CRotatingIcon::SetCorrect(bool correct)
{
    m_Correct = correct;
    m_Refresh = true;
}

void CRotatingIcon::ShowStandingTexture()
{
    SetTextureName(m_Correct ? m_GoodTexture : m_BadTexture);
}

void CRotatingIcon::Update(float seconds)
{
    CPanel::Update(seconds);
    if (!m_Refresh)
        return;
    if (IsFlying()) {
        SetTextureName(m_BadTexture);
        return;
    }
    ShowStandingTexture();
    m_Refresh = false;
}

void CRotatingIcon::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CPanel::OnPropertyChanged(field);
    if (IsField<&CRotatingIcon::m_GoodTexture>(field) || IsField<&CRotatingIcon::m_BadTexture>(field))
        ShowStandingTexture();
}

// ---- the stop point ----

KELVO_REGISTER_CLASS(CRotationStopPoint, 0)

bool CRotationStopPoint::DeclareClass(CClassDeclaration<CRotationStopPoint>& c)
{
    using C = CRotationStopPoint;
    c.Field<&C::m_RotatingIcon>("Rotating Icon").Describe("RotatingIcon object that should be placed here at start.");
    c.Field<&C::m_CorrectIcon>("Correct Icon")
        .Describe("Correct RotatingIcon object that should be placed here to finish the minigame.");
    return true;
}

bool CRotationStopPoint::IsCorrect() const
{
    return m_CorrectIcon.Get() == m_RotatingIcon.Get();
}

void CRotationStopPoint::SetIcon(const std::shared_ptr<CRotatingIcon>& icon)
{
    if (!icon)
        return;
    m_RotatingIcon = reference_ptr<CRotatingIcon>(icon);
    icon->StartFlight(icon->GetPosition(), GetPosition(), kIconFlightSeconds, false, kFlightByDuration);
    icon->SetCorrect(IsCorrect());
}

void CRotationStopPoint::PlaceCorrectIcon()
{
    m_RotatingIcon = m_CorrectIcon;
    if (std::shared_ptr<CRotatingIcon> icon = m_RotatingIcon.Get()) {
        icon->SetPosition(GetPosition());
        icon->SetCorrect(true);
    }
}

void CRotationStopPoint::OnLoad()
{
    CPathpoint::OnLoad();
    if (std::shared_ptr<CRotatingIcon> icon = m_RotatingIcon.Get()) {
        icon->SetCorrect(IsCorrect());
        icon->SetPosition(GetPosition());
    }
}

// ---- the button ----

KELVO_REGISTER_CLASS(CRotateButton, 0)

bool CRotateButton::DeclareClass(CClassDeclaration<CRotateButton>& c)
{
    using C = CRotateButton;
    constexpr const char* kStopPointText = "Connected RotationStopPoint object controlled by this button.";
    c.Field<&C::m_StopPoint0>("Stop Point 0").Describe(kStopPointText);
    c.Field<&C::m_StopPoint1>("Stop Point 1").Describe(kStopPointText);
    c.Field<&C::m_StopPoint2>("Stop Point 2").Describe(kStopPointText);
    c.Field<&C::m_StopPoint3>("Stop Point 3").Describe(kStopPointText);
    return true;
}

void CRotateButton::OnClick(int32_t, const vec2&)
{
    std::shared_ptr<CRotatingIconsMinigame> minigame = m_Minigame.lock();
    if (!minigame || minigame->IsAnyIconFlying())
        return;
    const std::shared_ptr<CRotationStopPoint> points[] = {m_StopPoint0.Get(), m_StopPoint1.Get(), m_StopPoint2.Get(),
                                                          m_StopPoint3.Get()};
    if (std::any_of(std::begin(points), std::end(points), [](const auto& point) { return !point; }))
        return;
    std::shared_ptr<CRotatingIcon> last = points[3]->GetIcon();
    for (int k = 3; k > 0; --k)
        points[k]->SetIcon(points[k - 1]->GetIcon());
    points[0]->SetIcon(last);
}

// ---- the minigame ----

KELVO_REGISTER_CLASS(CRotatingIconsMinigame, 0)

bool CRotatingIconsMinigame::DeclareClass(CClassDeclaration<CRotatingIconsMinigame>&)
{
    return true;
}

void CRotatingIconsMinigame::InitMinigame()
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    m_StopPoints = FindMapObjectsOfType<CRotationStopPoint>(map);
    m_Icons = FindMapObjectsOfType<CRotatingIcon>(map);
    m_Buttons = FindMapObjectsOfType<CRotateButton>(map);
    auto self = std::static_pointer_cast<CRotatingIconsMinigame>(GetSelf());
    for (const auto& button : m_Buttons)
        button->SetMinigame(self);
}

bool CRotatingIconsMinigame::IsAnyIconFlying() const
{
    return std::any_of(m_Icons.begin(), m_Icons.end(), [](const auto& icon) { return icon->IsFlying(); });
}

void CRotatingIconsMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    // Only in play: the finish takes the buttons' input away.
    if (!IsActive() || IsFinished() || IsAnyIconFlying())
        return;
    if (std::all_of(m_StopPoints.begin(), m_StopPoints.end(), [](const auto& point) { return point->IsCorrect(); }))
        FinishMinigame();
}

void CRotatingIconsMinigame::FinishMinigame()
{
    for (const auto& button : m_Buttons)
        button->SetNoInput(true);
    CBaseMinigame::FinishMinigame();
}

void CRotatingIconsMinigame::PerformSkip()
{
    for (const auto& icon : m_Icons)
        if (icon->IsFlying())
            icon->FinishAnimations();
    for (const auto& point : m_StopPoints)
        point->PlaceCorrectIcon();
    FinishMinigame();
}

void CRotatingIconsMinigame::Destroy()
{
    m_StopPoints.clear();
    m_Icons.clear();
    m_Buttons.clear();
    CBaseMinigame::Destroy();
}

} // namespace Kelvo
