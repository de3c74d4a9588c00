#include "game/zoom/ZoomSwitcher.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/EventCallInfo.h"
#include "game/items/Item.h"
#include "game/objects/ObjectHighlightSettings.h"
#include "game/zoom/ZoomContent.h"
#include "game/zoom/ZoomScenes.h"
#include "graphics/interface/IGfxObject.h"
#include "logic/actions/ActionLogic.h"
#include "platform/input/ICursor.h"
#include "platform/input/InputServiceAccess.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CZoomSwitcher, 0)

namespace {

// Fade times at or below this take one step of at least this length.
constexpr float kShortestFade = 0.0001f;

const SHighlightSettings* GlowSettings()
{
    std::shared_ptr<CObjectHighlightSettings> settings = CObjectHighlightSettings::GetInstance();
    return settings ? &settings->GetZoomSwitcherSettings() : nullptr;
}

} // namespace

bool CZoomSwitcher::DeclareClass(CClassDeclaration<CZoomSwitcher>& c)
{
    using C = CZoomSwitcher;
    DeclareListField(c.Type(), "Conditions", ConditionListTag());
    c.EventField("OnCloseUp");
    c.Field<&C::m_Target>("Target").Describe("Select the ZoomContent object which this switcher should open.");
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_GLIMMER_OFF_AFTER_VISIT>("Turn off glimmering after visit");
    c.Function("UseOnObject", &C::UseOnObjectWithItem);
    return true;
}

CZoomSwitcher::CZoomSwitcher()
{
    m_ObjectFlags &= ~OBJECT_FLAG_GLIMMER_OFF_AFTER_VISIT;
}

CZoomSwitcher::~CZoomSwitcher() = default;

// ---- opening ----

reference_ptr<CZoomContent> CZoomSwitcher::GetTargetContent()
{
    return m_Target;
}

bool CZoomSwitcher::CheckConditions()
{
    return CheckConditionList("Conditions", true);
}

bool CZoomSwitcher::IsActive()
{
    if (!CGameObject::IsActive() || !CheckConditions())
        return false;
    std::shared_ptr<CZoomContent> content = m_Target.Get();
    return content && !content->IsExpired();
}

void CZoomSwitcher::ShowTarget(const std::shared_ptr<CZoomContent>& content)
{
    std::shared_ptr<CRttiClass> keep = LockSelf();
    if ((m_ObjectFlags & OBJECT_FLAG_GLIMMER_OFF_AFTER_VISIT) != 0)
        SetGlimmeringEnabled(false);
    SEventCallInfo call;
    call.m_Sender = keep;
    content->Show(call);
    FireActionList("OnCloseUp");
}

void CZoomSwitcher::OpenZoomContent()
{
    std::shared_ptr<CZoomContent> content = m_Target.Get();
    if (!content || content->IsVisibleInTree())
        return;
    ShowTarget(content);
}

bool CZoomSwitcher::TryOpen()
{
    if (!CheckConditions() || !IsActive())
        return false;
    // A switcher below an open close-up waits; one inside it works.
    if (IsZoomOpen() && !IsInOpenZoom())
        return false;
    OpenZoomContent();
    return true;
}

void CZoomSwitcher::OnClick(int32_t kind, const vec2& position)
{
    std::shared_ptr<CRttiClass> keep = LockSelf();
    CGameObject::OnClick(kind, position);
    if (kind == CLICK_LEFT || kind == CLICK_TOUCH)
        TryOpen();
}

void CZoomSwitcher::UseOnObject(const std::shared_ptr<CHierarchyObject>& item)
{
    if (item)
        TryOpen();
}

void CZoomSwitcher::UseOnObjectWithItem(const std::shared_ptr<CItem>& item)
{
    UseOnObject(item);
}

bool CZoomSwitcher::UseItem(const std::shared_ptr<CHierarchyObject>& item)
{
    return item && TryOpen();
}

// ---- hover ----

void CZoomSwitcher::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CGameObject::OnMouseEnter(sender, position);
    if (IsActive()) {
        if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
            cursor->SetCursorById(kCursorPriority, GetHoverCursor());
    }
    const SHighlightSettings* settings = GlowSettings();
    if (!settings || !settings->m_Enabled || GetTextureName().empty())
        return;
    if (m_GlowImage) {
        m_GlowState = GLOW_FADING_IN;
        return;
    }
    m_GlowImage = CreateImage2D();
    if (!m_GlowImage)
        return;
    m_GlowImage->SetBlendMode(2);
    m_GlowImage->SetImage(GetTextureName());
    m_GlowImage->SetScale(GetWidth(), GetHeight());
    m_GlowImage->SetColor(color{0.0f, 0.0f, 0.0f, 1.0f});
    m_GlowImage->SetVisible(true);
    m_GlowState = GLOW_FADING_IN;
}

void CZoomSwitcher::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CGameObject::OnMouseLeave(sender, position);
    if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
        cursor->SetCursor(kCursorPriority, "");
    if (m_GlowImage)
        m_GlowState = GLOW_FADING_OUT;
}

// ---- update and glow ----

void CZoomSwitcher::Update(float seconds)
{
    CGameObject::Update(seconds);
    if (CGameObject::IsActive() && CheckConditions()) {
        std::shared_ptr<CZoomContent> content = m_Target.Get();
        // A content that ran out takes its switcher with it.
        if (content && content->IsExpired())
            Deactivate();
    }
    const SHighlightSettings* settings = GlowSettings();
    if (!settings)
        return;
    if (m_GlowState == GLOW_FADING_IN) {
        m_GlowLevel += seconds / std::max(settings->m_FadeInTime, kShortestFade);
        if (m_GlowLevel >= 1.0f) {
            m_GlowLevel = 1.0f;
            m_GlowState = GLOW_STEADY;
        }
    } else if (m_GlowState == GLOW_FADING_OUT) {
        m_GlowLevel -= seconds / std::max(settings->m_FadeOutTime, kShortestFade);
        if (m_GlowLevel <= 0.0f) {
            m_GlowLevel = 0.0f;
            m_GlowState = GLOW_STEADY;
        }
    }
    ApplyGlowColor();
}

void CZoomSwitcher::ApplyGlowColor()
{
    const SHighlightSettings* settings = GlowSettings();
    if (!m_GlowImage || !settings)
        return;
    color tint = GetGlobalColor();
    tint.a = m_GlowLevel * settings->m_Intensity * tint.a;
    m_GlowImage->SetColor(tint);
}

void CZoomSwitcher::ApplyColorToGfxObjects()
{
    CGameObject::ApplyColorToGfxObjects();
    ApplyGlowColor();
}

void CZoomSwitcher::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CGameObject::OnPropertyChanged(field);
    if (m_GlowImage && IsSizeField(field))
        m_GlowImage->SetScale(GetWidth(), GetHeight());
}

void CZoomSwitcher::Destroy()
{
    CGameObject::Destroy();
    m_Target.Reset();
}

} // namespace Kelvo
