#include "minigames/framework/MinigameObject.h"

#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/objects/ObjectHighlightSettings.h"
#include "graphics/interface/IGfxRenderer.h"

#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CMinigameObject, 0)

std::weak_ptr<CTriggerDef> CMinigameObject::s_ExpectedGesturesEvent;

namespace {

// The pulse runs one half sine period a second, from half to full opacity.
constexpr float kPi = 3.1415927f;

std::shared_ptr<IGfxRenderer> CurrentRenderer()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetRenderer() : nullptr;
}

} // namespace

bool CMinigameObject::DeclareClass(CClassDeclaration<CMinigameObject>& c)
{
    using C = CMinigameObject;
    c.Field<&C::m_RenderAfterChildren>("Render after children");
    c.Field<&C::m_OverCursor>("Over cursor").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_HideOverCursorWithEmptyTexture>("Hide over cursor with empty texture");
    c.Field<&C::m_AutoMoveOnTop>("Auto MOve On Top");
    c.Field<&C::m_PositionSaved>("Position saved").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_IndexSavedX>("Index saved X").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_IndexSavedY>("Index saved Y").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_State0>("State 0").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_State1>("State 1").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_TextureCopy>("Texture copy").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_AllowTap>("Allow Tap").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_AllowDrag>("Allow Drag").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_AllowGrab>("Allow Grab").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_HideCursorOnGrab>("Hide cursor on grab").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_MoveWithDrag>("Move with drag").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_DragWithOffset>("Drag with offset");
    c.Field<&C::m_DragDefaultRenderGroup>("Drag default rendergroup").Flags(FIELD_FLAG_MARKED);
    c.Trigger("OnRotationEnd");
    c.EventField("OnFirstTouch");
    s_ExpectedGesturesEvent = c.Trigger("OnGetExpectedGestures");
    return true;
}

CMinigameObject::CMinigameObject() = default;

CMinigameObject::~CMinigameObject() = default;

// ---- storage ----

void CMinigameObject::SetSavedIndices(int32_t x, int32_t y)
{
    m_IndexSavedX = x;
    m_IndexSavedY = y;
}

void CMinigameObject::GetSavedIndices(int32_t& x, int32_t& y) const
{
    x = m_IndexSavedX;
    y = m_IndexSavedY;
}

unsigned CMinigameObject::SetStateFlag(unsigned index, bool value)
{
    if (index == 0)
        m_State0 = value;
    else if (index == 1)
        m_State1 = value;
    return index;
}

bool CMinigameObject::GetStateFlag(unsigned index, bool& value) const
{
    if (index > 1)
        return false;
    value = index == 0 ? m_State0 : m_State1;
    return value;
}

// ---- texture ----

const std::string& CMinigameObject::GetEffectiveTextureName() const
{
    return HasNoTexture() ? m_TextureCopy : GetTextureName();
}

void CMinigameObject::RestoreDefaultTexture()
{
    if (HasNoTexture())
        SetTextureName(m_TextureCopy);
}

void CMinigameObject::ClearTexture()
{
    SetTextureName(std::string());
}

void CMinigameObject::SetTextureName(const std::string& name)
{
    CLogicObject::SetTextureName(name);
    if (!name.empty())
        m_TextureCopy = name;
}

void CMinigameObject::OnLoad()
{
    CLogicObject::OnLoad();
    if (!HasNoTexture())
        m_TextureCopy = GetTextureName();
}

// ---- input switches ----

void CMinigameObject::EnableInput()
{
    SetNoInput(false);
}

void CMinigameObject::DisableInput()
{
    SetNoInput(true);
}

bool CMinigameObject::CanInteract()
{
    return IsVisibleInTree() && !HasNoTexture();
}

bool CMinigameObject::IsActive()
{
    return CanInteract() && BlocksInput() && IsInputEnabled();
}

// ---- highlight ----

void CMinigameObject::SetState(bool on)
{
    if (on == m_Highlighted)
        return;
    if (on) {
        if (HasNoTexture())
            return;
        std::shared_ptr<CObjectHighlightSettings> settings = CObjectHighlightSettings::GetInstance();
        if (settings && !settings->GetMinigameObjectSettings().m_Enabled)
            return;
    }
    m_Highlighted = on;
    if (on && !m_Overlay) {
        m_Overlay = CreateImage2D();
        if (m_Overlay) {
            m_Overlay->SetBlendMode(kOverlayBlendMode);
            m_Overlay->SetImage(GetTextureName());
            m_Overlay->SetScale(m_Width, m_Height);
            // The first pulse step gives the real colour.
            m_Overlay->SetColor(color{0.0f, 0.0f, 0.0f, 1.0f});
        }
    }
    if (m_Overlay)
        m_Overlay->SetVisible(on && IsVisibleInTree());
    m_PulsePhase = 0.0f;
}

void CMinigameObject::Update(float seconds)
{
    CLogicObject::Update(seconds);
    if (!m_Highlighted || !m_Overlay)
        return;
    m_PulsePhase += seconds;
    m_PulsePhase -= std::floor(m_PulsePhase);
    std::shared_ptr<CObjectHighlightSettings> settings = CObjectHighlightSettings::GetInstance();
    const float intensity = settings ? settings->GetMinigameObjectSettings().m_Intensity : 1.0f;
    const float factor = (std::sin(kPi * m_PulsePhase) * 0.5f + 0.5f) * intensity;
    color tint = GetColor();
    tint.a *= factor;
    m_Overlay->SetColor(tint);
}

void CMinigameObject::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    using C = CMinigameObject;
    CLogicObject::OnPropertyChanged(field);
    if (m_Overlay && (IsField<&C::m_Width>(field) || IsField<&C::m_Height>(field)))
        m_Overlay->SetScale(m_Width, m_Height);
}

void CMinigameObject::OnVisibilityChanged()
{
    CLogicObject::OnVisibilityChanged();
    if (m_Overlay)
        m_Overlay->SetVisible(m_Highlighted && IsVisibleInTree());
}

// ---- drawing order ----

void CMinigameObject::PrepareRender()
{
    CLogicObject::PrepareRender();
    if (!m_RenderAfterChildren)
        return;
    if (std::shared_ptr<IGfxRenderer> renderer = CurrentRenderer())
        SetRenderIndex(renderer->NextObjectId());
}

void CMinigameObject::RenumberGfxObjects(bool changed)
{
    CLogicObject::RenumberGfxObjects(changed);
    // The overlay is drawn after the piece's own image.
    std::shared_ptr<IGfxRenderer> renderer = CurrentRenderer();
    if (m_Overlay && renderer)
        m_Overlay->SetRenderOrder(renderer->NextObjectId());
}

} // namespace Kelvo
