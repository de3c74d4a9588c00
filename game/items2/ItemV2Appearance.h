// How an item of the second item model looks: appearance objects, which item
// widgets copy and scale to their size; the simple appearance that shows one
// texture; and the presets by which a definition names an appearance for an
// appearance state (1 in ordinary owners, 2 in inventory slots).
#pragma once

#include "core/reflection/Reference.h"
#include "widgets/Widget.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class IGfxImage2D;

// The image files an item's textures may name.
inline constexpr const char* kItemImageFileFilter = "PNG (*.png);; JPG (*.jpg *.jpeg);; DDS (*.dds);; MESK image "
                                                    "(*.meskimage);;All image formats (*.dds *.jpg *.jpeg *.png)";

class CItemV2Appearance : public CWidget
{
    KELVO_DECLARE_CLASS(CItemV2Appearance, CWidget)

public:
    CItemV2Appearance();
    ~CItemV2Appearance() override;
};

class CItemV2SimpleAppearance : public CItemV2Appearance
{
    KELVO_DECLARE_CLASS(CItemV2SimpleAppearance, CItemV2Appearance)

public:
    CItemV2SimpleAppearance();
    ~CItemV2SimpleAppearance() override;

    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    // Before the image exists only the field changes.
    virtual void SetTextureName(const std::string& name);

    const std::string& GetTextureName() const { return m_TextureName; }
    const std::shared_ptr<IGfxImage2D>& GetImage() const { return m_Image; }

private:
    std::string m_TextureName;
    std::shared_ptr<IGfxImage2D> m_Image;
};

class CItemAppearancePreset : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CItemAppearancePreset, CHierarchyObject)

public:
    CItemAppearancePreset();
    ~CItemAppearancePreset() override;

    int32_t GetAppearanceState() const { return m_AppearanceState; }
    const std::string& GetTextureName() const { return m_TextureName; }
    std::shared_ptr<CItemV2Appearance> GetAppearance() const { return m_Appearance.Get(); }

private:
    int32_t m_AppearanceState = 0;
    std::string m_TextureName;
    reference_ptr<CItemV2Appearance> m_Appearance;
};

} // namespace Kelvo
