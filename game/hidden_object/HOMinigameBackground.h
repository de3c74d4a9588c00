// The panel that carries a scene's minigame: it holds the minigame at its
// attach node, shows it with one scenario and hides it with another, and
// takes no input while either runs. A background whose minigame is finished
// removes itself when its hiding ends.
#pragma once

#include "core/reflection/Reference.h"
#include "widgets/Widget.h"

#include <memory>

namespace Kelvo {

class CHoMinigameBase;
class CScenario;

class CHoMinigameBackground : public CWidget
{
    KELVO_DECLARE_CLASS(CHoMinigameBackground, CWidget)

public:
    CHoMinigameBackground();
    ~CHoMinigameBackground() override;

    virtual void ShowMinigame();
    virtual void HideMinigame(bool instant);
    virtual void HideMinigameAnimated() { HideMinigame(false); }
    virtual std::shared_ptr<CHoMinigameBase> GetMinigame() const;
    virtual bool IsMinigameHidden() const { return m_Hidden; }
    virtual bool IsMinigameShown() const { return !m_Hidden; }

    // The reflected end handlers of the two scenarios.
    void ShowMinigameEnd();
    void HideMinigameEnd();
    // Takes the minigame under the attach node and hides it at once; false
    // while another minigame is attached.
    bool AttachMinigame(const std::shared_ptr<CHoMinigameBase>& minigame);
    // The attach node, or the background itself when it does not resolve.
    std::shared_ptr<CHierarchyObject> GetAttachNode();

private:
    reference_ptr<CWidget> m_AttachNode;
    reference_ptr<CScenario> m_ShowScenario;
    reference_ptr<CScenario> m_HideScenario;
    bool m_HideHOWhenShown = false;
    reference_ptr<CHoMinigameBase> m_Minigame;
    bool m_Hidden = false;
    bool m_HideOnAttach = true;

    friend class CHoMinigameBase;
};

} // namespace Kelvo
