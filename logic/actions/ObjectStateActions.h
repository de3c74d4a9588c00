// Actions that change the state of scene objects or of the player's profile:
// show and hide widgets (at once or fading), activate and deactivate them,
// switch an active element's state, push the game progress, set the
// difficulty. The destroy-object action has a target but no effect.
#pragma once

#include "logic/actions/ActionLogic.h"
#include "widgets/Widget.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Kelvo {

enum EObjectStateActionFlags : uint32_t
{
    STATE_ACTION_FLAG_DO_FADE = 0x2000000,
};

class CShowAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CShowAction, CActionLogic)

public:
    // Made new in the editor: one empty entry to fill in.
    void PreloadResources(bool fromFile) override;
    // The owner stands in only when no entry was chosen at all.
    bool Execute() override;
    bool ProbeConditions() override;

    std::vector<reference_ptr<CWidget>> m_Targets;
    float m_FadeTime = 1.0f;

private:
    std::vector<std::shared_ptr<CWidget>> Targets();
};

class CHideAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CHideAction, CActionLogic)

public:
    // Made new in the editor: one empty entry to fill in.
    void PreloadResources(bool fromFile) override;
    // The owner stands in whenever no chosen entry resolves.
    bool Execute() override;

    std::vector<reference_ptr<CWidget>> m_Targets;
    float m_FadeTime = 1.0f;
};

class CActivateAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CActivateAction, CActionLogic)

public:
    // Made new in the editor: one empty entry to fill in.
    void PreloadResources(bool fromFile) override;
    // Only the chosen entries; the owner when none was chosen.
    bool Execute() override;
    // A hit at the first chosen game object or hidden-object item; with no
    // entry chosen, when the owner is a game object.
    bool ProbeConditions() override;

    std::vector<reference_ptr<CWidget>> m_Targets;
};

class CDeactivateAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CDeactivateAction, CActionLogic)

public:
    // Made new in the editor: one empty entry to fill in.
    void PreloadResources(bool fromFile) override;
    bool Execute() override;
    bool ProbeConditions() override;

    std::vector<reference_ptr<CWidget>> m_Targets;
};

class CSetStateAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CSetStateAction, CActionLogic)

public:
    bool Execute() override;
    bool ProbeConditions() override;

    reference_ptr<CHierarchyObject> m_Target;
    std::string m_State = "Default";
    bool m_ResizeAfterChange = true;
};

class CPushGameProgressAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CPushGameProgressAction, CActionLogic)

public:
    // True without an active profile too; false without the project's current content.
    bool Execute() override;
};

class CSetDifficultyAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CSetDifficultyAction, CActionLogic)

public:
    bool Execute() override;

    int32_t m_Difficulty = 0;
};

class CDestroyMeskObjectAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CDestroyMeskObjectAction, CActionLogic)

public:
    reference_ptr<CHierarchyObject> m_Target;
};

} // namespace Kelvo
