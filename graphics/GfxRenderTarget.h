// The common part of render windows and render textures: the overlay flag,
// render requests, and the process-wide set of live targets the renderer
// walks when it changes its back end.
#pragma once

#include "core/base/MathTypes.h"
#include "graphics/interface/IGfxRenderTarget.h"

#include <memory>
#include <vector>

namespace Kelvo {

class IRenderTarget;

class CGfxRenderTarget : public virtual IGfxRenderTarget
{
public:
    CGfxRenderTarget();
    ~CGfxRenderTarget() override;
    CGfxRenderTarget(const CGfxRenderTarget&) = delete;
    CGfxRenderTarget& operator=(const CGfxRenderTarget&) = delete;

    bool ReservedA(const std::shared_ptr<void>& unused) final { return ReservedAImpl(unused); }
    bool ReservedB(const std::shared_ptr<void>& unused) final { return ReservedBImpl(unused); }
    bool ReservedC() final { return ReservedCImpl(); }
    std::uint32_t GetWidth() final { return GetWidthImpl(); }
    std::uint32_t GetHeight() final { return GetHeightImpl(); }
    bool RequestRender() final { return RequestRenderImpl(); }
    bool IsOverlayTarget() override { return m_Overlay; }
    bool SetOverlayTarget(bool overlay) override;

    // The back end's target; empty while there is none.
    virtual std::shared_ptr<IRenderTarget> GetTarget() = 0;
    virtual const matrix4& GetViewMatrix();
    // Around a change of back end.
    virtual void ReleaseDeviceTarget() {}
    virtual void RestoreDeviceTarget() {}

    // The renderer's create operations set it, so that a request can hand
    // the renderer a reference to the target.
    void SetSelf(const std::weak_ptr<CGfxRenderTarget>& self) { m_Self = self; }

    // Every constructed target not yet destroyed, in no particular order.
    static std::vector<CGfxRenderTarget*> LiveTargets();

protected:
    virtual bool ReservedAImpl(const std::shared_ptr<void>&) { return false; }
    virtual bool ReservedBImpl(const std::shared_ptr<void>&) { return false; }
    virtual bool ReservedCImpl() { return false; }
    virtual std::uint32_t GetWidthImpl() { return 0; }
    virtual std::uint32_t GetHeightImpl() { return 0; }
    virtual bool RequestRenderImpl();

private:
    std::weak_ptr<CGfxRenderTarget> m_Self;
    bool m_Overlay = false;
};

} // namespace Kelvo
