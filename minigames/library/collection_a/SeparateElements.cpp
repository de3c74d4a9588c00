#include "minigames/library/collection_a/SeparateElements.h"

#include "core/reflection/ClassDeclaration.h"
#include "minigames/library/collection_a/DebugOutline.h"
#include "minigames/library/collection_a/SeparateMinigame.h"
#include "widgets/WidgetImage.h"

namespace Kelvo {

namespace {

const color kOutlineGreen(0.0f, 1.0f, 0.0f, 1.0f);
// A grouping object's outline grows with its strength.
constexpr float kStrengthOutlineScale = 10.0f;

} // namespace

KELVO_REGISTER_CLASS(CSeparateMGFloatingObject, 0)

bool CSeparateMGFloatingObject::DeclareClass(CClassDeclaration<CSeparateMGFloatingObject>& c)
{
    using C = CSeparateMGFloatingObject;
    c.Field<&C::m_Radius>("Radius");
    c.Field<&C::m_SeparatedTexture>("Separated Texture").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_GroupedTexture>("Grouped Texture").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Function("Separated", &C::Separated);
    // Last, so the stored fields before it keep their numbers: a finished
    // board that is loaded says it is apart, as its looks show.
    c.Field<&C::m_ApartLook>("apart_look").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Separated>("separated").Flags(FIELD_FLAG_MARKED);
    return true;
}

void CSeparateMGFloatingObject::SetSeparatedFader(const std::shared_ptr<CPanel>& fader)
{
    m_SeparatedFader = fader;
    m_ApartLook = false;
    m_Separated = false;
}

void CSeparateMGFloatingObject::SetGroupedFader(const std::shared_ptr<CPanel>& fader)
{
    m_GroupedFader = fader;
}

void CSeparateMGFloatingObject::RelinkLooks()
{
    m_SeparatedFader = std::dynamic_pointer_cast<CPanel>(FindChild(kSeparatedFaderName));
    m_GroupedFader = std::dynamic_pointer_cast<CPanel>(FindChild(kGroupedFaderName));
}

void CSeparateMGFloatingObject::Separated()
{
    m_Separated = true;
    if (std::shared_ptr<CSeparateMinigame> minigame = GetMinigame())
        minigame->OnObjectSeparated();
}

void CSeparateMGFloatingObject::CrossfadeLooks(bool apart)
{
    const float alpha = m_GroupedFader ? m_GroupedFader->GetColor().a : 1.0f;
    if (m_GroupedFader) {
        if (apart)
            m_GroupedFader->FadeOut(m_CrossfadeTime);
        else
            m_GroupedFader->FadeIn(m_CrossfadeTime);
        m_GroupedFader->SetAlpha(alpha);
    }
    if (m_SeparatedFader) {
        // A new fade first finishes the running one with its event: a fade-in
        // cut short must not mark the object.
        if (!apart)
            m_SeparatedFader->DisconnectTrigger("OnFadeInFinished", GetSelf(), "Separated");
        if (apart)
            m_SeparatedFader->FadeIn(m_CrossfadeTime);
        else
            m_SeparatedFader->FadeOut(m_CrossfadeTime);
        m_SeparatedFader->SetAlpha(1.0f - alpha);
        if (apart)
            m_SeparatedFader->ConnectTriggerOnce("OnFadeInFinished", GetSelf(), "Separated");
    }
}

void CSeparateMGFloatingObject::Update(float seconds)
{
    CPanel::Update(seconds);
    std::shared_ptr<CSeparateMinigame> minigame = GetMinigame();
    if (!minigame || !minigame->IsActive())
        return;
    std::shared_ptr<CSeparateMGFloatingObject> self = SelfAs<CSeparateMGFloatingObject>();
    const vec2 position = GetGlobalPosition();
    if (m_Dragging) {
        const vec2 step = m_DragDirection.Normalize() * (seconds * m_DragSpeed);
        if (vec2::Distance(position, m_DragPoint) < step.Length())
            SetGlobalPosition(m_DragPoint);
        else
            SetGlobalPosition(position + step);
    } else {
        SetGlobalPosition(minigame->GetFloatStep(position, seconds));
    }
    minigame->KeepInsideArea(self);
    if (minigame->IsFreePosition(self)) {
        if (!m_ApartLook) {
            m_ApartLook = true;
            CrossfadeLooks(true);
        }
        return;
    }
    if (m_Separated) {
        m_Separated = false;
        minigame->PlayScenarioBackward();
    }
    if (m_ApartLook) {
        m_ApartLook = false;
        CrossfadeLooks(false);
    }
}

void CSeparateMGFloatingObject::PrepareRender()
{
    CPanel::PrepareRender();
    DrawLocalEllipse(*this, m_Radius, m_Radius, kOutlineGreen, false);
}

void CSeparateMGFloatingObject::PreloadResources(bool fromFile)
{
    CPanel::PreloadResources(fromFile);
    if (!fromFile)
        SetPivotInCenter(true);
}

void CSeparateMGFloatingObject::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CPanel::OnPropertyChanged(field);
    if (IsField<&CSeparateMGFloatingObject::m_SeparatedTexture>(field))
        SetTextureName(m_SeparatedTexture);
}

void CSeparateMGFloatingObject::HandleDragStart(SDragGestureEventInfo& info)
{
    CPanel::HandleDragStart(info);
    m_Dragging = true;
}

void CSeparateMGFloatingObject::HandleDragUpdate(SDragGestureEventInfo& info)
{
    m_DragDirection = info.position - GetGlobalPosition();
    m_DragPoint = info.position;
}

void CSeparateMGFloatingObject::HandleDragEnd(SDragGestureEventInfo&)
{
    m_Dragging = false;
}

void CSeparateMGFloatingObject::HandleDragCancel(SDragGestureEventInfo& info)
{
    CPanel::HandleDragCancel(info);
    CSeparateMGFloatingObject::HandleDragEnd(info);
}

void CSeparateMGFloatingObject::GetExpectedGestures(GestureKindSet& kinds)
{
    std::shared_ptr<CSeparateMinigame> minigame = GetMinigame();
    if (minigame && minigame->IsActive())
        kinds.insert(GESTURE_DRAG);
}

KELVO_REGISTER_CLASS(CSeparateMGGameArea, 0)

bool CSeparateMGGameArea::DeclareClass(CClassDeclaration<CSeparateMGGameArea>& c)
{
    using C = CSeparateMGGameArea;
    c.Field<&C::m_Radius>("Radius");
    return true;
}

bool CSeparateMGGameArea::ContainsCircle(float x, float y, float radius)
{
    const float distance = vec2::Distance(vec2(x, y), GetGlobalPosition());
    return m_Radius - radius >= distance;
}

void CSeparateMGGameArea::PrepareRender()
{
    CPanel::PrepareRender();
    DrawLocalEllipse(*this, m_Radius, m_Radius, kOutlineGreen, false);
}

void CSeparateMGGameArea::PreloadResources(bool fromFile)
{
    CPanel::PreloadResources(fromFile);
    if (!fromFile)
        SetPivotInCenter(true);
}

KELVO_REGISTER_CLASS(CSeparateMGGroupingObject, 0)

bool CSeparateMGGroupingObject::DeclareClass(CClassDeclaration<CSeparateMGGroupingObject>& c)
{
    using C = CSeparateMGGroupingObject;
    c.Field<&C::m_AttractionStrength>("Attraction Strength");
    return true;
}

void CSeparateMGGroupingObject::PrepareRender()
{
    CPanel::PrepareRender();
    const float radius = m_AttractionStrength * kStrengthOutlineScale;
    DrawLocalEllipse(*this, radius, radius, kOutlineGreen, false);
}

void CSeparateMGGroupingObject::PreloadResources(bool fromFile)
{
    CPanel::PreloadResources(fromFile);
    if (!fromFile)
        SetPivotInCenter(true);
}

} // namespace Kelvo
