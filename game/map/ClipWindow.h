// A panel through which up to two other panels are seen: it draws their
// textures itself, cut to its own rectangle, so that a panel sliding behind
// it (a drawer, a view through a hole, a film strip) shows only inside it.
// The panels keep their own transforms, which the window follows each frame.
#pragma once

#include "core/reflection/Reference.h"
#include "widgets/Panel.h"

#include <memory>

namespace Kelvo {

class IGfxImage2D;

class CClipWindow : public CPanel
{
    KELVO_DECLARE_CLASS(CClipWindow, CPanel)

public:
    CClipWindow();
    ~CClipWindow() override;

    void Update(float seconds) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void OnVisibilityChanged() override;
    void SetHeight(float height) override;
    void SetWidth(float width) override;

    // Makes the image when missing and shows the panel's texture in it, or
    // hides it without a panel.
    virtual void SetupClipImage(std::shared_ptr<IGfxImage2D>& image, const std::shared_ptr<CPanel>& panel);

    const std::shared_ptr<IGfxImage2D>& GetClipImage(int index) const { return index == 0 ? m_Image1 : m_Image2; }

private:
    // Cuts the panel's texture to the window; a panel turned against the
    // window keeps its image as it was.
    void ClipPanel(const std::shared_ptr<IGfxImage2D>& image, const std::shared_ptr<CPanel>& panel);
    void ResizeImages();

    reference_ptr<CPanel> m_Panel1;
    reference_ptr<CPanel> m_Panel2;
    std::shared_ptr<IGfxImage2D> m_Image1;
    std::shared_ptr<IGfxImage2D> m_Image2;
};

} // namespace Kelvo
