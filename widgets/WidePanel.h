// A widget that shows one texture through the wide image drawable, which
// composes the picture from one texture or from three side-by-side parts.
#pragma once

#include "widgets/Widget.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CWidePanel : public CWidget
{
    KELVO_DECLARE_CLASS(CWidePanel, CWidget)

public:
    CWidePanel();
    ~CWidePanel() override;

    virtual void SetTextureName(const std::string& name);
    virtual void ResizeToTexture();
    virtual void ConfigureEditorFields();

    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

    // The name is used as it is: wide pictures are never movies.
    void LoadTexture();

    const std::string& GetTextureName() const { return m_TextureName; }
    const std::shared_ptr<IGfxWideImage2D>& GetImage() const { return m_Image; }

private:
    void ConfigureImage();

    std::string m_TextureName;
    int32_t m_AlphaBlendMode = 0;
    std::shared_ptr<IGfxWideImage2D> m_Image;
};

} // namespace Kelvo
