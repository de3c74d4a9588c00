// Recording stand-ins for what the object-state actions reach by class name:
// game objects that activate, hidden-object items, active
// elements with states, a project with a current game content and a profile
// manager. They journal as "Name:what".
#pragma once

#include "game/hidden_object/HOItem.h"
#include "game/objects/ActiveElement.h"
#include "game/project/interface/IProfileManager.h"
#include "logic/actions/ObjectStateTargets.h"
#include "tests/logic/actions/GameTargetFakes.h"

namespace Kelvo::Test {

// A "CGameObject" that records its activation.
class CActivatableGameObject : public CGameObjectStandIn
{
    KELVO_DECLARE_CLASS(CActivatableGameObject, CGameObjectStandIn)

public:
    void Activate() override;
};

// A hidden-object item that notes its activation.
class CNotedHOItem : public CHOItem
{
    KELVO_DECLARE_CLASS(CNotedHOItem, CHOItem)

public:
    void ActivateItem() override;
    void DeactivateItem() override;
};

// An active element that journals "Name:state <state> <resize>" and answers m_Answer.
class CStatefulElement : public CActiveElement
{
    KELVO_DECLARE_CLASS(CStatefulElement, CActiveElement)

public:
    bool SetState(const std::string& state, bool resize) override;
    // Setting a state journals only; tests set "m_CurState" themselves.
    std::string GetCurrentState() override { return m_CurState; }

    bool m_Answer = true;
    std::string m_CurState = "Default";
};

class CContentProject : public CHierarchyObject, public IGameContentHolder
{
    KELVO_DECLARE_CLASS(CContentProject, CHierarchyObject)

public:
    bool GetCurrentContentType(int32_t& type) override;

    bool m_HasContent = true;
    int32_t m_ContentType = 0;
};

class CFakeProfile : public IProfile
{
public:
    bool IsLeftHandedMode() override { return false; }
    int32_t IncrementProgress(int32_t contentType) override
    {
        m_Progress.push_back(contentType);
        return static_cast<int32_t>(m_Progress.size());
    }
    void SetDifficulty(int32_t difficulty) override { m_Difficulty = difficulty; }

    std::vector<int32_t> m_Progress;
    int32_t m_Difficulty = -1;
};

class CFakeProfileManager : public IProfileManager
{
public:
    std::shared_ptr<IProfile> GetActiveProfile() override { return m_Active; }
    bool IsCheatModeOn() override { return false; }

    std::shared_ptr<CFakeProfile> m_Active;
};

void EnsureObjectStateClasses();

} // namespace Kelvo::Test
