#include "graphics/GfxObject.h"

#include <mutex>
#include <set>
#include <vector>

namespace Kelvo {
namespace {

// The lock is taken alone: nothing else is locked while it is held.
struct SLiveGfxObjects
{
    std::mutex lock;
    std::set<CGfxObject*> objects;
};

// Never destroyed: an object held by a static that outlives the set would
// otherwise leave it after it is gone.
SLiveGfxObjects& LiveGfxObjects()
{
    static auto* live = new SLiveGfxObjects;
    return *live;
}

matrix4& WorldScratch()
{
    static matrix4 scratch;
    return scratch;
}

} // namespace

CGfxObject::CGfxObject()
{
    SLiveGfxObjects& live = LiveGfxObjects();
    std::lock_guard<std::mutex> hold(live.lock);
    live.objects.insert(this);
}

CGfxObject::~CGfxObject()
{
    SLiveGfxObjects& live = LiveGfxObjects();
    std::lock_guard<std::mutex> hold(live.lock);
    live.objects.erase(this);
}

bool CGfxObject::PrepareRender(const std::shared_ptr<IRenderer>&)
{
    return true;
}

bool CGfxObject::Render(const std::shared_ptr<IRenderer>&)
{
    return true;
}

bool CGfxObject::IsRenderable()
{
    return IsActive() && IsVisible();
}

const matrix4& CGfxObject::GetWorldTransform()
{
    if (m_Absolute)
        return m_Transform;
    const std::shared_ptr<IGfxTransformParent> parent = m_Parent.lock();
    if (!parent)
        return m_Transform;
    // The parent may answer the scratch matrix itself; the product is whole
    // before it is stored.
    WorldScratch() = m_Transform * parent->GetWorldMatrix();
    return WorldScratch();
}

bool CGfxObject::OnActivate()
{
    return true;
}

bool CGfxObject::OnDeactivate()
{
    return true;
}

void CGfxObject::OnDeviceLost() {}

void CGfxObject::OnDeviceRestored() {}

bool CGfxObject::OnRendererSwitched()
{
    return true;
}

bool CGfxObject::IsVisibleImpl()
{
    return m_Visible;
}

bool CGfxObject::SetVisibleImpl(bool visible)
{
    m_Visible = visible;
    return true;
}

bool CGfxObject::ActivateImpl()
{
    if (m_Active.exchange(true))
        return false;
    return OnActivate();
}

bool CGfxObject::DeactivateImpl()
{
    if (!m_Active.exchange(false))
        return false;
    return OnDeactivate();
}

bool CGfxObject::IsActiveImpl()
{
    return m_Active;
}

bool CGfxObject::ReservedQueryImpl(int32_t)
{
    return true;
}

bool CGfxObject::SetTransformImpl(const matrix4& transform)
{
    m_Transform = transform;
    m_Absolute = false;
    return true;
}

bool CGfxObject::SetAbsoluteTransformImpl(const matrix4& transform)
{
    m_Transform = transform;
    m_Absolute = true;
    return true;
}

const matrix4& CGfxObject::GetTransformImpl()
{
    return m_Transform;
}

bool CGfxObject::SetRenderOrderImpl(int32_t order)
{
    m_Key = (m_Key & ~kRenderOrderMask) | (static_cast<uint32_t>(order) & kRenderOrderMask);
    return true;
}

int32_t CGfxObject::GetRenderOrderImpl()
{
    return static_cast<int32_t>(m_Key & kRenderOrderMask);
}

bool CGfxObject::SetLayerImpl(int32_t layer)
{
    m_Key = MakeRenderKey(layer, static_cast<int32_t>(m_Key & kRenderOrderMask));
    return true;
}

int32_t CGfxObject::GetLayerImpl()
{
    return static_cast<int32_t>(m_Key >> kRenderLayerShift);
}

bool CGfxObject::SetParentImpl(std::shared_ptr<IGfxTransformParent> parent)
{
    m_Parent = parent;
    return true;
}

std::shared_ptr<IGfxTransformParent> CGfxObject::GetParentImpl()
{
    return m_Parent.lock();
}

bool CGfxObject::SetSourceResourceImpl(std::shared_ptr<IGfxResource>)
{
    return false;
}

void CGfxObject::Walk(bool activeOnly, const std::function<void(CGfxObject&)>& visit)
{
    // A hook may make or destroy objects, so the walk goes over a copy and
    // asks the set again before each call. The active flag is read here, not
    // through the virtual query: an object another thread is still making
    // must not be called into.
    SLiveGfxObjects& live = LiveGfxObjects();
    std::vector<CGfxObject*> snapshot;
    {
        std::lock_guard<std::mutex> hold(live.lock);
        snapshot.reserve(live.objects.size());
        for (CGfxObject* object : live.objects)
            if (!activeOnly || object->m_Active)
                snapshot.push_back(object);
    }
    for (CGfxObject* object : snapshot) {
        {
            std::lock_guard<std::mutex> hold(live.lock);
            if (!live.objects.count(object) || (activeOnly && !object->m_Active))
                continue;
        }
        visit(*object);
    }
}

void ForEachLiveGfxObject(const std::function<void(CGfxObject&)>& visit)
{
    CGfxObject::Walk(false, visit);
}

void ForEachActiveGfxObject(const std::function<void(CGfxObject&)>& visit)
{
    CGfxObject::Walk(true, visit);
}

} // namespace Kelvo
