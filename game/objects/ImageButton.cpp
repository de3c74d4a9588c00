#include "game/objects/ImageButton.h"

#include "core/hierarchy/VisibleObject.h"
#include "core/reflection/ClassDeclaration.h"
#include "widgets/Button.h"

#include <array>

namespace Kelvo {

KELVO_REGISTER_CLASS(CImageButton, 0)

namespace {

constexpr int32_t kLeftButton = 1;

} // namespace

bool CImageButton::DeclareClass(CClassDeclaration<CImageButton>& c)
{
    using C = CImageButton;
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_MECHANICS_SOUNDS>("Plays mechanics sounds");
    c.EventField("OnEnter");
    c.EventField("OnLeave");
    return true;
}

CImageButton::CImageButton() = default;

CImageButton::~CImageButton() = default;

bool CImageButton::PlaysSounds() const
{
    return (m_ObjectFlags & OBJECT_FLAG_MECHANICS_SOUNDS) != 0;
}

std::shared_ptr<CHierarchyObject> CImageButton::FindImage(const std::string& name) const
{
    for (const std::shared_ptr<CHierarchyObject>& child : m_Children)
        if (child && child->GetName() == name)
            return child;
    return {};
}

void CImageButton::ShowImage(const std::string& name)
{
    std::shared_ptr<CHierarchyObject> out = FindImage("Out");
    std::shared_ptr<CHierarchyObject> over = FindImage("Over");
    std::shared_ptr<CHierarchyObject> press = FindImage("Press");
    if (!over)
        over = out;
    if (!press)
        press = over;
    const std::array<std::shared_ptr<CHierarchyObject>, 3> images{out, over, press};
    for (const auto& image : images)
        if (auto visible = std::dynamic_pointer_cast<CVisibleObject>(image))
            visible->Hide();
    const std::array<const char*, 3> names{"Out", "Over", "Press"};
    for (size_t i = 0; i < names.size(); ++i) {
        if (name != names[i])
            continue;
        if (auto visible = std::dynamic_pointer_cast<CVisibleObject>(images[i]))
            visible->ShowDirect();
        return;
    }
}

void CImageButton::TouchEnter()
{
    ShowImage("Press");
    if (PlaysSounds())
        PlayMechanicsSound("Button_Over");
    FireActionList("OnEnter");
    m_Entered = true;
}

void CImageButton::TouchLeave()
{
    if (!m_Entered)
        return;
    // A press still in its first frames keeps "Press" until the update ends them.
    if (m_PressLookFrames == 0)
        ShowImage("Out");
    FireActionList("OnLeave");
    m_Entered = false;
}

void CImageButton::Update(float seconds)
{
    CWidget::Update(seconds);
    if (m_PressLookFrames != 0 && --m_PressLookFrames == 0 && !m_Entered)
        ShowImage("Out");
}

void CImageButton::PreloadResources(bool fromFile)
{
    CWidget::PreloadResources(fromFile);
    if (IsInToolsMap()) {
        RequestMechanicsSound("Button_Click");
        RequestMechanicsSound("Button_Over");
    }
}

void CImageButton::OnLoad()
{
    CWidget::OnLoad();
    ShowImage("Out");
}

void CImageButton::AppendChild(const std::shared_ptr<CHierarchyObject>& child)
{
    CWidget::AppendChild(child);
    if (auto widget = std::dynamic_pointer_cast<CWidget>(child))
        widget->SetNoInput(true);
}

void CImageButton::HandleGestureStart(SGestureEventInfo& info)
{
    if (!IsTouchPress(info))
        return;
    m_PressLookFrames = kPressLookFrames;
    TouchEnter();
}

void CImageButton::HandleGestureEnd(SGestureEventInfo& info)
{
    if (!IsTouchPress(info))
        return;
    // The leave's list and the click's events may delete the button.
    std::shared_ptr<CRttiClass> keep = shared_from_this();
    TouchLeave();
    OnClick(CLICK_LEFT, info.position);
}

void CImageButton::HandleGestureCancel(SGestureEventInfo& info)
{
    if (IsTouchPress(info))
        TouchLeave();
}

void CImageButton::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CWidget::OnMouseEnter(sender, position);
    ShowImage("Over");
    m_Entered = true;
    if (PlaysSounds())
        PlayMechanicsSound("Button_Over");
    FireActionList("OnEnter");
}

void CImageButton::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CWidget::OnMouseLeave(sender, position);
    ShowImage("Out");
    m_Entered = false;
    FireActionList("OnLeave");
}

void CImageButton::OnMouseButtonDown(int32_t keyCode)
{
    CWidget::OnMouseButtonDown(keyCode);
    if (keyCode == kLeftButton)
        ShowImage("Press");
}

void CImageButton::OnMouseButtonUp(int32_t keyCode)
{
    CWidget::OnMouseButtonUp(keyCode);
    if (keyCode == kLeftButton)
        ShowImage(m_Entered ? "Over" : "Out");
}

void CImageButton::OnClick(int32_t kind, const vec2& position)
{
    // Touches press the button through gestures instead.
    if (kind == CLICK_TOUCH)
        return;
    std::shared_ptr<CRttiClass> keep = shared_from_this();
    CWidget::OnClick(kind, position);
    if (kind == CLICK_LEFT && PlaysSounds())
        PlayMechanicsSound("Button_Click");
}

void CImageButton::GetExpectedGestures(GestureKindSet& kinds)
{
    CWidget::GetExpectedGestures(kinds);
    kinds.insert(GESTURE_PRESS);
}

} // namespace Kelvo
