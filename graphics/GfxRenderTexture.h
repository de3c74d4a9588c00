// A render target over a back-end texture, which an image of the same name
// shows once it is created. A back-end switch makes it again on the new
// back end (its content is drawn anew by the next request).
#pragma once

#include "graphics/GfxRenderTarget.h"
#include "graphics/interface/IGfxRenderTexture.h"

#include <string>

namespace Kelvo {

class CGfxRenderTexture : public CGfxRenderTarget, public IGfxRenderTexture
{
public:
    // `backup` goes to the back end's texture when it is created.
    CGfxRenderTexture(std::string name, std::uint32_t width, std::uint32_t height, bool backup);
    ~CGfxRenderTexture() override;

    std::string GetName() final { return GetNameImpl(); }
    bool SetViewMatrix(const matrix4& view) override;
    bool Create() override;
    bool Release() override;
    bool IsCreated() override { return m_Created; }

    std::shared_ptr<IRenderTarget> GetTarget() override { return m_Target; }
    const matrix4& GetViewMatrix() override { return m_View; }
    // The back-end texture belongs to the back end that goes away: a created
    // texture is released and made again once the new back end is up.
    void ReleaseDeviceTarget() override;
    void RestoreDeviceTarget() override;

protected:
    std::uint32_t GetWidthImpl() override { return m_Width; }
    std::uint32_t GetHeightImpl() override { return m_Height; }
    virtual std::string GetNameImpl() { return m_Name; }

private:
    bool m_Created = false;
    // Released for a back-end switch while created.
    bool m_CreateOnRestore = false;
    bool m_Backup = false;
    std::uint32_t m_Width = 0;
    std::uint32_t m_Height = 0;
    std::string m_Name;
    std::shared_ptr<IRenderTarget> m_Target;
    matrix4 m_View = matrix4::Identity();
};

} // namespace Kelvo
