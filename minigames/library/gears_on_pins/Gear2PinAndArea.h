// The places of the gears-on-pins puzzle: a pin takes one gear of the kinds
// its mask allows; a put-down area holds any number of loose gears inside
// its rectangle.
#pragma once

#include "core/hierarchy/HierarchyObject2D.h"
#include "widgets/Panel.h"

#include <cstdint>

namespace Kelvo {

class CGear2Pin : public CPanel
{
    KELVO_DECLARE_CLASS(CGear2Pin, CPanel)

public:
    CGear2Pin();
    ~CGear2Pin() override;

    int32_t GetAllowedGearsMask() const { return m_AllowedGearsMask; }
    void PreloadResources(bool listOnly) override;

private:
    int32_t m_AllowedGearsMask = 1;
};

// Centred on its global position; its "Width" and "Height" are screen units.
class CGear2PutDownArea : public CHierarchyObject2D
{
    KELVO_DECLARE_CLASS(CGear2PutDownArea, CHierarchyObject2D)

public:
    CGear2PutDownArea();
    ~CGear2PutDownArea() override;

    // The rectangle's size in scene units; false without a parent scene.
    bool GetSceneSize(vec2& size) const;
    void PrepareRender() override;
    void PreloadResources(bool listOnly) override;
};

} // namespace Kelvo
