// A spot of a character graph on the picture: a clickable widget that
// characters stand on and walk between.
#pragma once

#include "core/reflection/ClassRegistration.h"
#include "widgets/Widget.h"

namespace Kelvo {

class CGraphNode : public CWidget
{
    KELVO_DECLARE_CLASS(CGraphNode, CWidget)

public:
    CGraphNode();

    bool IsActive() const { return m_Active; }
    float GetCharacterScale() const { return m_CharacterScale; }
    // Writes "Active" and announces the change; an unchanged flag announces nothing.
    void SetActiveAnnounced(bool active);

    // The event's connections first, then its actions.
    void RaiseEnter();
    void RaiseLeave();

    void Update(float seconds) override;
    // After the widget's own click, sends the default graph character here.
    void OnClick(int32_t kind, const vec2& position) override;

private:
    void Raise(const char* eventName);
    void DrawOverlay();

    bool m_Active = true;
    float m_CharacterScale = 1.0f;
};

} // namespace Kelvo
