#include "tests/support/WidgetInputTestSupport.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/RTTISystem.h"

#include <cstdio>

namespace Kelvo {

using test::CRecordingListener;
using test::CRecordingWidget;

KELVO_REGISTER_CLASS(CRecordingWidget, 0)
KELVO_REGISTER_CLASS(CRecordingListener, 0)

bool CRecordingWidget::DeclareClass(CClassDeclaration<CRecordingWidget>&)
{
    return true;
}

bool CRecordingListener::DeclareClass(CClassDeclaration<CRecordingListener>&)
{
    return true;
}

namespace test {

namespace {

std::string Point(const vec2& p)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g,%g", p.x, p.y);
    return text;
}

} // namespace

std::vector<std::string>& InputLog()
{
    static std::vector<std::string> s_Log;
    return s_Log;
}

std::vector<std::string> LogOf(const std::string& prefix)
{
    std::vector<std::string> out;
    for (const auto& entry : InputLog())
        if (entry.rfind(prefix, 0) == 0)
            out.push_back(entry);
    return out;
}

std::string NameOf(const std::shared_ptr<CHierarchyObject>& object)
{
    return object ? object->GetName() : "-";
}

void CRecordingWidget::Note(const std::string& what, SGestureEventInfo* info)
{
    // Keep the widget alive while a hook removes it from its map.
    std::shared_ptr<CHierarchyObject> self = GetSelf();
    if (m_Hook && m_HookOn == what)
        m_Hook(*this, info);
    InputLog().push_back(GetName() + ":" + what);
}

void CRecordingWidget::GetExpectedGestures(GestureKindSet& kinds)
{
    kinds.insert(m_Expected.begin(), m_Expected.end());
}

void CRecordingWidget::OnMouseEnter(const std::shared_ptr<CHierarchyObject>&, const vec2&) { Note("Enter"); }
void CRecordingWidget::OnMouseLeave(const std::shared_ptr<CHierarchyObject>&, const vec2&) { Note("Leave"); }
void CRecordingWidget::OnMouseMoveOver(const vec2&) { Note("Over"); }
void CRecordingWidget::OnMouseButtonDown(int32_t keyCode) { Note("Down " + std::to_string(keyCode)); }
void CRecordingWidget::OnMouseButtonUp(int32_t keyCode) { Note("Up " + std::to_string(keyCode)); }
void CRecordingWidget::OnClick(int32_t kind, const vec2&) { Note(kind == 0 ? "Click" : "Click " + std::to_string(kind)); }
void CRecordingWidget::HandleMouseWheel(float amount, uint32_t) { Note("Wheel " + Point({amount, 0})); }
void CRecordingWidget::OnDragStart(SDragGestureEventInfo& info) { Note("DragStart", &info); }
void CRecordingWidget::OnDragUpdate(SDragGestureEventInfo& info) { Note("DragUpdate", &info); }
void CRecordingWidget::OnDragEnd(SDragGestureEventInfo& info) { Note("DragEnd", &info); }
void CRecordingWidget::OnDragCancel(SDragGestureEventInfo& info) { Note("DragCancel", &info); }
void CRecordingWidget::OnGrabStart(SGrabGestureEventInfo& info) { Note("GrabStart", &info); }
void CRecordingWidget::OnGrabUpdate(SGrabGestureEventInfo& info) { Note("GrabUpdate", &info); }
void CRecordingWidget::OnGrabEnd(SGrabGestureEventInfo& info) { Note("GrabEnd", &info); }
void CRecordingWidget::OnGrabCancel(SGrabGestureEventInfo& info) { Note("GrabCancel", &info); }
void CRecordingWidget::OnZoomStart(SPinchGestureEventInfo& info) { Note("ZoomStart", &info); }
void CRecordingWidget::OnZoomCancel(SPinchGestureEventInfo& info) { Note("ZoomCancel", &info); }
void CRecordingWidget::ProcessGestureStart(SGestureEventInfo& info) { Note("GestureStart " + std::to_string(info.kind), &info); }
void CRecordingWidget::ProcessGestureEnd(SGestureEventInfo& info) { Note("GestureEnd " + std::to_string(info.kind), &info); }
void CRecordingWidget::ProcessGestureCancel(SGestureEventInfo& info) { Note("GestureCancel " + std::to_string(info.kind), &info); }
void CRecordingWidget::ProcessGesture(SGestureEventInfo& info) { Note("Gesture " + std::to_string(info.kind), &info); }
void CRecordingWidget::HandleKeyDown(int32_t keyCode) { Note("Key " + std::to_string(keyCode)); }

bool CRecordingWidget::DragOverEnter(const std::shared_ptr<CWidget>& dragged, SDragGestureEventInfo& info)
{
    Note("DragOverEnter " + NameOf(dragged), &info);
    return true;
}

bool CRecordingWidget::DragOverMove(const std::shared_ptr<CWidget>& dragged, SDragGestureEventInfo& info)
{
    Note("DragOverMove " + NameOf(dragged), &info);
    return true;
}

bool CRecordingWidget::DragOverLeave(const std::shared_ptr<CWidget>& dragged, SDragGestureEventInfo& info)
{
    Note("DragOverLeave " + NameOf(dragged), &info);
    return true;
}

bool CRecordingWidget::DragOverEnd(const std::shared_ptr<CWidget>& dragged, SDragGestureEventInfo& info)
{
    Note("DragOverEnd " + NameOf(dragged), &info);
    return true;
}

bool CRecordingWidget::GrabOverEnter(const std::shared_ptr<CWidget>& dragged, SGrabGestureEventInfo& info)
{
    Note("GrabOverEnter " + NameOf(dragged), &info);
    return true;
}

bool CRecordingWidget::GrabOverLeave(const std::shared_ptr<CWidget>& dragged, SGrabGestureEventInfo& info)
{
    Note("GrabOverLeave " + NameOf(dragged), &info);
    return true;
}

bool CRecordingWidget::GrabOverEnd(const std::shared_ptr<CWidget>& dragged, SGrabGestureEventInfo& info)
{
    Note("GrabOverEnd " + NameOf(dragged), &info);
    return true;
}

namespace {

void Listened(CRecordingListener& listener, const std::string& what)
{
    std::shared_ptr<CHierarchyObject> self = listener.GetSelf();
    if (listener.m_Hook)
        listener.m_Hook(listener);
    InputLog().push_back(listener.GetName() + ":" + what);
}

} // namespace

void CRecordingListener::OnKeyDown(int32_t keyCode, int32_t modifiers)
{
    Listened(*this, "KeyDown " + std::to_string(keyCode) + " " + std::to_string(modifiers));
}

void CRecordingListener::OnCharacter(int32_t character)
{
    Listened(*this, "Char " + std::to_string(character));
}

void CRecordingListener::OnInputPress(const std::shared_ptr<CHierarchyObject>& target, const vec2& position,
                                      int32_t keyCode, int32_t modifiers)
{
    Listened(*this, "Press " + NameOf(target) + " " + Point(position) + " " + std::to_string(keyCode) + " " +
                        std::to_string(modifiers));
}

void CRecordingListener::OnInputRelease(const std::shared_ptr<CHierarchyObject>& target, const vec2& position,
                                        int32_t keyCode, int32_t modifiers)
{
    Listened(*this, "Release " + NameOf(target) + " " + Point(position) + " " + std::to_string(keyCode) + " " +
                        std::to_string(modifiers));
}

void CRecordingListener::OnMouseMove(const std::shared_ptr<CHierarchyObject>& target, const vec2& position,
                                     int32_t modifiers)
{
    Listened(*this, "Move " + NameOf(target) + " " + Point(position) + " " + std::to_string(modifiers));
}

void CRecordingListener::OnMouseWheel(const std::shared_ptr<CHierarchyObject>& target, float amount,
                                      int32_t modifiers)
{
    Listened(*this, "Wheel " + NameOf(target) + " " + Point({amount, 0}) + " " + std::to_string(modifiers));
}

void CRecordingListener::OnClickAnywhere(const std::shared_ptr<CHierarchyObject>& clicked, const vec2& position,
                                         int32_t keyCode, int32_t modifiers)
{
    Listened(*this, "ClickAnywhere " + NameOf(clicked) + " " + Point(position) + " " + std::to_string(keyCode) +
                        " " + std::to_string(modifiers));
}

void CRecordingListener::OnTap(const std::shared_ptr<CHierarchyObject>& target, const vec2& position)
{
    Listened(*this, "Tap " + NameOf(target) + " " + Point(position));
}

void CRecordingListener::OnDragStart(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info)
{
    Listened(*this, "GestureStart " + NameOf(target) + " " + std::to_string(info->kind) + " " +
                        std::to_string(info->targetCode));
}

void CRecordingListener::OnDragEnd(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info)
{
    Listened(*this, "GestureEnd " + NameOf(target) + " " + std::to_string(info->kind));
}

void CRecordingListener::OnGesture(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info)
{
    Listened(*this, "Gesture " + NameOf(target) + " " + std::to_string(info->kind));
}

CWidgetMap::CWidgetMap() : m_Map(CHierarchy::Create(false))
{
    CollectTypes();
    InputLog().clear();
    m_Map->GetRoot();
}

CWidgetMap::~CWidgetMap()
{
    m_Map->Clear();
}

std::shared_ptr<CRecordingWidget> CWidgetMap::Add(const std::string& name, const vec2& position)
{
    auto widget = std::dynamic_pointer_cast<CRecordingWidget>(
        m_Map->CreateObject(name, CRecordingWidget::GetStaticTypeInfo(), nullptr));
    widget->SetPosition(position);
    return widget;
}

std::shared_ptr<CRecordingListener> CWidgetMap::AddListener(const std::string& name)
{
    return std::dynamic_pointer_cast<CRecordingListener>(
        m_Map->CreateObject(name, CRecordingListener::GetStaticTypeInfo(), nullptr));
}

} // namespace test

} // namespace Kelvo
