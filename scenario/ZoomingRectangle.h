// A plain rectangle placed in a map that a 2D scene can take as its zoom
// rectangle: its corners follow the object's place and size, and it stays
// unrotated.
#pragma once

#include "core/hierarchy/HierarchyObject2D.h"
#include "scenario/ZoomRectangle.h"

namespace Kelvo {

class CZoomingRectangle : public CHierarchyObject2D
{
    KELVO_DECLARE_CLASS(CZoomingRectangle, CHierarchyObject2D)

public:
    CZoomingRectangle();

    const SZoomRectangle& GetZoomRect() const { return m_Rect; }
    // Corners from the global position, converted into the enclosing scene's
    // units, and the size; with the project's deformation override the record
    // takes the shape of the scene's own zoom rectangle.
    void UpdateRect();

    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void OnTransformChanged() override;

private:
    SZoomRectangle m_Rect;
};

} // namespace Kelvo
