#include "logic/actions/ObjectStateActions.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "game/project/interface/IProfileManager.h"
#include "logic/actions/ObjectStateTargets.h"
#include "widgets/EditBox.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CShowAction, 0)
KELVO_REGISTER_CLASS(CHideAction, 0)
KELVO_REGISTER_CLASS(CActivateAction, 0)
KELVO_REGISTER_CLASS(CDeactivateAction, 0)
KELVO_REGISTER_CLASS(CSetStateAction, 0)
KELVO_REGISTER_CLASS(CPushGameProgressAction, 0)
KELVO_REGISTER_CLASS(CSetDifficultyAction, 0)
KELVO_REGISTER_CLASS(CDestroyMeskObjectAction, 0)

namespace {

// The entries that resolve, in order; noneChosen tells whether every entry is null.
std::vector<std::shared_ptr<CWidget>> ResolvedTargets(const std::vector<reference_ptr<CWidget>>& targets,
                                                      bool& noneChosen)
{
    std::vector<std::shared_ptr<CWidget>> resolved;
    noneChosen = true;
    for (const reference_ptr<CWidget>& target : targets) {
        if (target.IsNull())
            continue;
        noneChosen = false;
        if (std::shared_ptr<CWidget> widget = target.Get())
            resolved.push_back(widget);
    }
    return resolved;
}

// Activation by the first class the object belongs to; plain widgets take or
// stop taking input. Children follow only as far as those calls make them.
void SetActivation(const std::shared_ptr<CHierarchyObject>& object, bool activate)
{
    if (!object)
        return;
    if (IsOfClassNamed(*object, "CGameObject")) {
        if (activate) {
            if (auto target = std::dynamic_pointer_cast<IActivatable>(object))
                target->Activate();
        } else if (auto target = std::dynamic_pointer_cast<IDeactivatable>(object)) {
            target->Deactivate();
        }
    } else if (auto edit = std::dynamic_pointer_cast<CEditBox>(object)) {
        edit->SetActive(activate);
    } else if (IsOfClassNamed(*object, "CItemV2Owner")) {
        if (auto owner = std::dynamic_pointer_cast<IItemOwnerActivation>(object))
            owner->SetActive(activate);
    } else if (IsOfClassNamed(*object, "CHOItemBase")) {
        if (auto item = std::dynamic_pointer_cast<IHOItemActivation>(object))
            activate ? item->ActivateItem() : item->DeactivateItem();
    } else if (auto widget = std::dynamic_pointer_cast<CWidget>(object)) {
        widget->SetNoInput(!activate);
    }
}

bool ApplyActivation(CActionLogic& action, const std::vector<reference_ptr<CWidget>>& targets, bool activate)
{
    bool chosen = false;
    for (const reference_ptr<CWidget>& target : targets) {
        if (target.IsNull())
            continue;
        chosen = true;
        SetActivation(target.Get(), activate);
    }
    if (chosen)
        return true;
    std::shared_ptr<CHierarchyObject> owner = action.GetOwnerLogicObject();
    if (!owner)
        return false;
    SetActivation(owner, activate);
    return true;
}

bool ProbeActivation(CActionLogic& action, const std::vector<reference_ptr<CWidget>>& targets)
{
    bool chosen = false;
    for (const reference_ptr<CWidget>& target : targets) {
        if (target.IsNull())
            continue;
        chosen = true;
        std::shared_ptr<CWidget> widget = target.Get();
        if (widget && (IsOfClassNamed(*widget, "CGameObject") || IsOfClassNamed(*widget, "CHOItemBase")))
            return true;
    }
    if (chosen)
        return false;
    std::shared_ptr<CHierarchyObject> owner = action.GetOwnerLogicObject();
    return owner && IsOfClassNamed(*owner, "CGameObject");
}

// The editor places a new target-list action with one empty entry, ready to
// be filled in; game maps and maps read from files keep the list as it is.
void OfferOneTarget(CActionLogic& action, std::vector<reference_ptr<CWidget>>& targets, bool fromFile)
{
    std::shared_ptr<IHierarchy> map = action.GetHierarchy();
    if (!fromFile && map && map->IsEditorHierarchy())
        targets.resize(1);
}

std::shared_ptr<IProfile> ActiveProfile()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IProfileManager> profiles = core ? core->GetProfileManager() : nullptr;
    return profiles ? profiles->GetActiveProfile() : nullptr;
}

} // namespace

bool CShowAction::DeclareClass(CClassDeclaration<CShowAction>& c)
{
    using C = CShowAction;
    c.Field<&C::m_Targets>("Target");
    c.Flag<&C::m_ObjectFlags, STATE_ACTION_FLAG_DO_FADE>("Do fade");
    c.Field<&C::m_FadeTime>("Fade time");
    return true;
}

bool CHideAction::DeclareClass(CClassDeclaration<CHideAction>& c)
{
    using C = CHideAction;
    c.Field<&C::m_Targets>("Target");
    c.Flag<&C::m_ObjectFlags, STATE_ACTION_FLAG_DO_FADE>("Do fade");
    c.Field<&C::m_FadeTime>("Fade time");
    return true;
}

bool CActivateAction::DeclareClass(CClassDeclaration<CActivateAction>& c)
{
    c.Field<&CActivateAction::m_Targets>("Target");
    return true;
}

bool CDeactivateAction::DeclareClass(CClassDeclaration<CDeactivateAction>& c)
{
    c.Field<&CDeactivateAction::m_Targets>("Target");
    return true;
}

bool CSetStateAction::DeclareClass(CClassDeclaration<CSetStateAction>& c)
{
    using C = CSetStateAction;
    c.Field<&C::m_Target>("Target");
    c.Field<&C::m_ResizeAfterChange>("Resize after change");
    c.Field<&C::m_State>("State").Flags(FIELD_FLAG_EDITOR_HINT);
    return true;
}

bool CPushGameProgressAction::DeclareClass(CClassDeclaration<CPushGameProgressAction>&)
{
    return true;
}

bool CSetDifficultyAction::DeclareClass(CClassDeclaration<CSetDifficultyAction>& c)
{
    c.Field<&CSetDifficultyAction::m_Difficulty>("Difficulty").Flags(FIELD_FLAG_EDITOR_HINT);
    return true;
}

bool CDestroyMeskObjectAction::DeclareClass(CClassDeclaration<CDestroyMeskObjectAction>& c)
{
    c.Field<&CDestroyMeskObjectAction::m_Target>("Target");
    return true;
}

std::vector<std::shared_ptr<CWidget>> CShowAction::Targets()
{
    bool noneChosen = true;
    std::vector<std::shared_ptr<CWidget>> targets = ResolvedTargets(m_Targets, noneChosen);
    if (noneChosen)
        if (std::shared_ptr<CWidget> owner = ResolveTargetOrOwner(reference_ptr<CWidget>()))
            targets.push_back(owner);
    return targets;
}

void CShowAction::PreloadResources(bool fromFile)
{
    CActionLogic::PreloadResources(fromFile);
    OfferOneTarget(*this, m_Targets, fromFile);
}

void CHideAction::PreloadResources(bool fromFile)
{
    CActionLogic::PreloadResources(fromFile);
    OfferOneTarget(*this, m_Targets, fromFile);
}

void CActivateAction::PreloadResources(bool fromFile)
{
    CActionLogic::PreloadResources(fromFile);
    OfferOneTarget(*this, m_Targets, fromFile);
}

void CDeactivateAction::PreloadResources(bool fromFile)
{
    CActionLogic::PreloadResources(fromFile);
    OfferOneTarget(*this, m_Targets, fromFile);
}

bool CShowAction::Execute()
{
    const std::vector<std::shared_ptr<CWidget>> targets = Targets();
    if (targets.empty())
        return false;
    const bool fade = (GetObjectFlags() & STATE_ACTION_FLAG_DO_FADE) != 0;
    for (const std::shared_ptr<CWidget>& target : targets) {
        if (!fade) {
            target->ShowDirect();
            continue;
        }
        // A hidden widget fades in from nothing whatever its colour's alpha.
        if (!target->IsVisibleInTree() && !target->IsFading()) {
            color faded = target->GetColor();
            faded.a = 0.0f;
            target->SetColor(faded);
        }
        target->FadeIn(m_FadeTime);
    }
    return true;
}

bool CShowAction::ProbeConditions()
{
    return !Targets().empty();
}

bool CHideAction::Execute()
{
    bool noneChosen = true;
    std::vector<std::shared_ptr<CWidget>> targets = ResolvedTargets(m_Targets, noneChosen);
    if (targets.empty()) {
        std::shared_ptr<CWidget> owner = ResolveTargetOrOwner(reference_ptr<CWidget>());
        if (!owner)
            return false;
        targets.push_back(owner);
    }
    const bool fade = (GetObjectFlags() & STATE_ACTION_FLAG_DO_FADE) != 0;
    for (const std::shared_ptr<CWidget>& target : targets) {
        if (fade)
            target->FadeOut(m_FadeTime);
        else
            target->Hide();
    }
    return true;
}

bool CActivateAction::Execute()
{
    return ApplyActivation(*this, m_Targets, true);
}

bool CActivateAction::ProbeConditions()
{
    return ProbeActivation(*this, m_Targets);
}

bool CDeactivateAction::Execute()
{
    return ApplyActivation(*this, m_Targets, false);
}

bool CDeactivateAction::ProbeConditions()
{
    return ProbeActivation(*this, m_Targets);
}

bool CSetStateAction::Execute()
{
    auto element = TargetAs<IStateSwitch>(m_Target.Get(), "CActiveElement");
    return element && element->SetState(m_State, m_ResizeAfterChange);
}

bool CSetStateAction::ProbeConditions()
{
    return TargetAs<IStateSwitch>(m_Target.Get(), "CActiveElement") != nullptr;
}

bool CPushGameProgressAction::Execute()
{
    auto project = std::dynamic_pointer_cast<IGameContentHolder>(GetOwnerProject());
    int32_t contentType = 0;
    if (!project || !project->GetCurrentContentType(contentType))
        return false;
    if (std::shared_ptr<IProfile> profile = ActiveProfile())
        profile->IncrementProgress(contentType);
    return true;
}

bool CSetDifficultyAction::Execute()
{
    std::shared_ptr<IProfile> profile = ActiveProfile();
    if (!profile)
        return false;
    profile->SetDifficulty(m_Difficulty);
    return true;
}

} // namespace Kelvo
