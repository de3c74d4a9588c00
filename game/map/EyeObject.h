// A painted eye whose pupil (the "Eye Panel") follows the pointer, never
// further than "Move Radius" from the eye object's own position.
#pragma once

#include "core/reflection/Reference.h"
#include "widgets/Panel.h"

namespace Kelvo {

class CEyeObject : public CPanel
{
    KELVO_DECLARE_CLASS(CEyeObject, CPanel)

public:
    CEyeObject();
    ~CEyeObject() override;

    void Update(float seconds) override;

private:
    reference_ptr<CPanel> m_EyePanel;
    float m_MoveRadius = 50.0f;
};

} // namespace Kelvo
