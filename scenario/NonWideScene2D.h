// A 2D scene designed at 1024 x 768 whose one zoom rectangle is edited in the map.
#pragma once

#include "scenario/BaseScene2D.h"

namespace Kelvo {

class CNonWideScene2D : public CBaseScene2D
{
    KELVO_DECLARE_CLASS(CNonWideScene2D, CBaseScene2D)

public:
    vec2 GetSceneSize() override { return {1024.0f, 768.0f}; }
    const SZoomRectangle& GetDefaultZoomRect() const override { return m_Rect; }
    // The project's deformation override allows it whatever the rectangle says.
    bool IsDeformationAllowed() override;

private:
    SZoomRectangle m_Rect;
};

} // namespace Kelvo
