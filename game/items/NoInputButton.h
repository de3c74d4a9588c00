// A widget that the widget input routing passes over ("No Input" stays set)
// and that follows the pointer itself every frame instead, raising the usual
// enter, leave and move-over notifications.
#pragma once

#include "widgets/Widget.h"

namespace Kelvo {

class CNoInputButton : public CWidget
{
    KELVO_DECLARE_CLASS(CNoInputButton, CWidget)

public:
    CNoInputButton();
    ~CNoInputButton() override;

    void Update(float seconds) override;
    void OnHierarchyActivated() override;
    // Visible and input-enabled, and so is every object above it.
    virtual bool IsActiveInTree();

    bool IsPointerInside() const { return m_PointerInside; }

protected:
    // Whether the pointer counts as over the widget; asked only while it is
    // active in the tree, with "No Input" cleared so that the hit is tested.
    virtual bool IsHovered(const vec2& pointer, bool inWindow);
    virtual void OnPointerEnter(const vec2& pointer);
    virtual void OnPointerLeave(const vec2& pointer);

private:
    bool m_PointerInside = false;
};

} // namespace Kelvo
