// The map's render passes and the picking of the widget under a point.
#include "core/hierarchy/Hierarchy.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/HierarchyLocks.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "graphics/interface/IGfxRenderer.h"
#include "platform/input/ICursor.h"
#include "platform/input/IInput.h"
#include "platform/input/IInputPositionsTransformer.h"
#include "core/base/Clock.h"

namespace Kelvo {

namespace {

bool IsAllowedByInputFilter(const std::shared_ptr<CHierarchyObject>& widget)
{
    std::shared_ptr<IHierarchyInputHook> input = GetHierarchyInputHook();
    return !input || input->IsAllowed(widget);
}

} // namespace

std::shared_ptr<CHierarchyObject> CHierarchyObject::FindObjectAt(const vec2& point, bool ignore, bool& found)
{
    const bool selfHit = ContainsPoint(point);
    std::shared_ptr<CHierarchyObject> result;
    // Last child first: what is drawn later is found first.
    for (int i = GetChildCount() - 1; i >= 0; --i) {
        std::shared_ptr<CHierarchyObject> child = GetChild(i);
        if (ignore || (child->IsVisibleInTree() && child->IsInputEnabled())) {
            result = child->FindObjectAt(point, ignore, found);
        } else if (child->IsVisibleInTree() && child->ContainsPoint(point)) {
            // A visible object that takes no input hides what lies below it.
            auto* widget = dynamic_cast<IWidgetHook*>(child.get());
            if (!widget || widget->BlocksInput()) {
                found = true;
                result.reset();
                if (widget && !IsAllowedByInputFilter(child))
                    found = false;
            }
        }
        if (found)
            return result;
    }
    found = false;
    if (!selfHit)
        return {};
    auto* widget = dynamic_cast<IWidgetHook*>(this);
    if (!widget || !widget->BlocksInput() || !IsAllowedByInputFilter(GetSelf()))
        return {};
    found = true;
    return GetSelf();
}

std::shared_ptr<CHierarchyObject> CHierarchy::FindObjectAt(const vec2& point, bool ignore)
{
    if (IMesk* core = GetMeskInstance()) {
        std::shared_ptr<IInput> input = core->GetInput();
        std::shared_ptr<ICursor> cursor = core->GetCursor();
        if (input && cursor && !input->GetPositionsTransformer().WasLastInside() && cursor->IsSystemCursor())
            return {};
    }
    if (!ignore && (point.x < 1.0f || point.y < 1.0f))
        return {};
    std::shared_ptr<CHierarchyObject> start = m_ModalStack.empty() ? GetRoot() : m_ModalStack.back().lock();
    if (!start)
        return {};
    bool found = false;
    std::shared_ptr<CHierarchyObject> result;
    if (ignore || (start->IsVisibleInTree() && start->IsInputEnabled())) {
        result = start->FindObjectAt(point, ignore, found);
    } else if (start->IsVisibleInTree() && start->ContainsPoint(point)) {
        auto* widget = dynamic_cast<IWidgetHook*>(start.get());
        result = widget ? start : nullptr;
        found = widget && widget->BlocksInput();
    }
    return found ? result : nullptr;
}

void CHierarchy::RenderPass(int64_t* prepareTime, int64_t* renderTime, int64_t* presentTime)
{
    IMesk* core = GetMeskInstance();
    if (!core || !core->GetRenderer())
        return;
    ScopedLock lock(GetRenderLock());
    if (std::shared_ptr<IGfxRenderer> renderer = core->GetRenderer())
        renderer->SetNextObjectId(1);
    if (m_Root) {
        int64_t watch = GetPerformanceCounter();
        m_Root->PrepareRender();
        if (prepareTime) {
            StopwatchToMilliseconds(watch);
            *prepareTime = watch;
        }
    }
    for (const auto& entry : m_Listeners)
        if (std::shared_ptr<IHierarchyListener> listener = entry.lock())
            if (std::shared_ptr<CHierarchyObject> target = listener->GetTarget())
                target->RenderHook();
    if (std::shared_ptr<IGfxRenderer> renderer = core->GetRenderer()) {
        int64_t watch = GetPerformanceCounter();
        renderer->Render();
        const int32_t presented = renderer->TakePresentTime();
        if (renderTime) {
            StopwatchToMilliseconds(watch);
            *renderTime = watch;
        }
        if (presentTime)
            *presentTime = presented;
    }
}

void CHierarchy::PrepareRender()
{
    RenderPass(nullptr, nullptr, nullptr);
}

void CHierarchy::RenderObjects(int64_t& prepareTime, int64_t& renderTime, int64_t& presentTime)
{
    RenderPass(&prepareTime, &renderTime, &presentTime);
}

} // namespace Kelvo
