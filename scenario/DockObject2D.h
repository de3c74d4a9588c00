// Keeps itself, and so everything under it, at an edge, a corner or the
// centre of the visible area of its 2D scene, whatever the screen's shape or
// the scene's zoom.
#pragma once

#include "core/hierarchy/HierarchyObject2D.h"

#include <cstdint>

namespace Kelvo {

class CBaseScene2D;

enum EDockHorizontalAlign : int32_t
{
    DOCK_LEFT = 0,
    DOCK_RIGHT = 1,
    DOCK_HORIZONTAL_CENTRE = 2,
};

enum EDockVerticalAlign : int32_t
{
    DOCK_TOP = 1,
    DOCK_VERTICAL_CENTRE = 2,
    DOCK_BOTTOM = 3,
};

class CDockObject2D : public CHierarchyObject2D
{
    KELVO_DECLARE_CLASS(CDockObject2D, CHierarchyObject2D)

public:
    CDockObject2D();
    ~CDockObject2D() override;

    // The docked corner in scene units; false outside any 2D scene.
    bool ComputeDockPoint(vec2& out) const;
    // Puts the object at its docked place; outside a scene it stays where it is.
    void ApplyDock();

    void OnLoad() override;
    void PreloadResources(bool fromFile) override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void OnTransformChanged() override;

private:
    // The docked corner in the scene's units.
    vec2 DockPointIn(const CBaseScene2D& scene) const;

    // Unknown values dock to the left and the top.
    int32_t m_HorizontalAlign = DOCK_LEFT;
    int32_t m_VerticalAlign = DOCK_TOP;
};

} // namespace Kelvo
