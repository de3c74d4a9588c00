// Where an item of the second item model lies in a location and can be
// taken: it hands out instances of its definition one after the other while
// its count lasts, then fades away. It may draw a picture of its own, apart
// from the item widget.
#pragma once

#include "core/reflection/Reference.h"
#include "game/items2/ItemV2Owner.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class IGfxImage2D;

class CItemV2Pickup : public CItemV2Owner
{
    KELVO_DECLARE_CLASS(CItemV2Pickup, CItemV2Owner)

public:
    static constexpr float kFadeOutSeconds = 0.5f;

    CItemV2Pickup();
    ~CItemV2Pickup() override;

    void OnHierarchyActivated() override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void OnVisibilityChanged() override;
    bool IsUsable() override;
    bool CanPick() override { return IsUsable(); }
    bool IsHintable() override { return CanPick(); }
    bool Pick() override;
    bool SendToInventory(bool fly) override;
    void PrepareInstance() override { Refill(); }
    // The pickup's own "Definition", whatever the held instance says.
    std::shared_ptr<CItemV2Def> GetDefinition() override;
    // Holds an instance while the count allows; fades out once it is used up.
    virtual void Refill();

    int32_t GetPickupsCount() const { return m_PickupsCount; }
    const std::shared_ptr<IGfxImage2D>& GetImage() const { return m_Image; }

private:
    void ShowImage();

    std::string m_TextureName;
    reference_ptr<CItemV2Def> m_Definition;
    int32_t m_PickupsCount = 1;
    bool m_ShowItem = false;
    bool m_AutoFadeOut = true;
    std::shared_ptr<IGfxImage2D> m_Image;
};

} // namespace Kelvo
