// The graphic object every drawable builds on: visibility, activation around
// the device resources, a transform under a parent, and the render order key.
#pragma once

#include "graphics/interface/IGfxObject.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace Kelvo {

class IRenderer;

// Render order key: layer in bits 28 to 31, order index in bits 0 to 27.
// Keys compare unsigned, so the layer decides before the order index.
constexpr uint32_t kRenderOrderMask = 0x0FFFFFFFu;
constexpr uint32_t kRenderLayerShift = 28;
constexpr int32_t kDefaultRenderLayer = 7;

// Only the layer's low four bits and the order's low 28 bits count.
constexpr uint32_t MakeRenderKey(int32_t layer, int32_t order)
{
    return (static_cast<uint32_t>(layer) << kRenderLayerShift) | (static_cast<uint32_t>(order) & kRenderOrderMask);
}

// Made visible, inactive, layer 7, order 0. Each interface operation calls an
// implementation operation (the ...Impl ones), which subclasses override, so
// that drawables taking on several drawable interfaces implement each once.
class CGfxObject : public virtual IGfxObject
{
public:
    CGfxObject();
    ~CGfxObject() override;
    CGfxObject(const CGfxObject&) = delete;
    CGfxObject& operator=(const CGfxObject&) = delete;

    bool IsVisible() override { return IsVisibleImpl(); }
    bool SetVisible(bool visible) override { return SetVisibleImpl(visible); }
    bool Activate() override { return ActivateImpl(); }
    bool Deactivate() override { return DeactivateImpl(); }
    bool IsActive() override { return IsActiveImpl(); }
    std::shared_ptr<IGfxTransformParent> GetParent() override { return GetParentImpl(); }
    bool SetParent(std::shared_ptr<IGfxTransformParent> parent) override { return SetParentImpl(std::move(parent)); }
    const matrix4& GetTransform() override { return GetTransformImpl(); }
    bool SetTransform(const matrix4& transform) override { return SetTransformImpl(transform); }
    bool SetAbsoluteTransform(const matrix4& transform) override { return SetAbsoluteTransformImpl(transform); }
    int32_t GetRenderOrder() override { return GetRenderOrderImpl(); }
    bool SetRenderOrder(int32_t order) override { return SetRenderOrderImpl(order); }
    int32_t GetLayer() override { return GetLayerImpl(); }
    bool SetLayer(int32_t layer) override { return SetLayerImpl(layer); }
    bool SetSourceResource(std::shared_ptr<IGfxResource> resource) override
    {
        return SetSourceResourceImpl(std::move(resource));
    }
    // As a parent of another object, this object's world matrix.
    const matrix4& GetWorldMatrix() override { return GetWorldTransform(); }

    // True for every argument.
    virtual bool ReservedQuery(int32_t argument) { return ReservedQueryImpl(argument); }
    // Once per frame before any pass draws.
    virtual bool PrepareRender(const std::shared_ptr<IRenderer>& renderer);
    virtual bool Render(const std::shared_ptr<IRenderer>& renderer);
    // Active and visible.
    virtual bool IsRenderable();
    // The own matrix, times the parent's world matrix while there is a living
    // parent and the transform is not absolute. The product lives in one
    // scratch matrix shared by every graphic object, which the next call on
    // any object overwrites: use it at once.
    virtual const matrix4& GetWorldTransform();
    // Make and drop the device resources; run by Activate and Deactivate.
    virtual bool OnActivate();
    virtual bool OnDeactivate();
    // Device memory was lost, and is back.
    virtual void OnDeviceLost();
    virtual void OnDeviceRestored();
    // The back end changed: rebuild the geometry.
    virtual bool OnRendererSwitched();

    // The whole key, as render queues compare it.
    uint32_t GetRenderKey() const { return m_Key; }
    bool IsAbsolute() const { return m_Absolute; }

protected:
    virtual bool IsVisibleImpl();
    virtual bool SetVisibleImpl(bool visible);
    virtual bool ActivateImpl();
    virtual bool DeactivateImpl();
    virtual bool IsActiveImpl();
    virtual bool ReservedQueryImpl(int32_t argument);
    virtual bool SetTransformImpl(const matrix4& transform);
    virtual bool SetAbsoluteTransformImpl(const matrix4& transform);
    virtual const matrix4& GetTransformImpl();
    virtual bool SetRenderOrderImpl(int32_t order);
    virtual int32_t GetRenderOrderImpl();
    virtual bool SetLayerImpl(int32_t layer);
    virtual int32_t GetLayerImpl();
    virtual bool SetParentImpl(std::shared_ptr<IGfxTransformParent> parent);
    virtual std::shared_ptr<IGfxTransformParent> GetParentImpl();
    virtual bool SetSourceResourceImpl(std::shared_ptr<IGfxResource> resource);

private:
    friend void ForEachLiveGfxObject(const std::function<void(CGfxObject&)>& visit);
    friend void ForEachActiveGfxObject(const std::function<void(CGfxObject&)>& visit);
    // Visits each object of the live set whose flag is still right when its
    // turn comes (active ones only when asked).
    static void Walk(bool activeOnly, const std::function<void(CGfxObject&)>& visit);

    bool m_Visible = true;
    // Read by walks on another thread than the one that set it.
    std::atomic<bool> m_Active{false};
    bool m_Absolute = false;
    matrix4 m_Transform;
    uint32_t m_Key = MakeRenderKey(kDefaultRenderLayer, 0);
    std::weak_ptr<IGfxTransformParent> m_Parent;
};

// Calls the function on every graphic object alive when the walk starts, in
// no promised order. An object destroyed during the walk is skipped; one made
// during it is not visited. The renderer facade sends device events this way.
// Objects are made on the background loader thread too (panels of a map
// loading): the live set has a lock, held only to copy and look up, never
// while a visit runs. Objects still being made on another thread are never
// active, so the active walk does not reach them; the walk over all live
// objects does, and is for when no load runs.
void ForEachLiveGfxObject(const std::function<void(CGfxObject&)>& visit);
// The same over the active ones only: device events reach nothing else.
void ForEachActiveGfxObject(const std::function<void(CGfxObject&)>& visit);

} // namespace Kelvo
