#include "game/hidden_object/HOMinigame.h"

#include "core/engine/interface/GameEvent.h"
#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/hierarchy/MapLoadResult.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "game/hidden_object/HOInstance.h"
#include "game/hidden_object/HOInventory.h"
#include "game/hidden_object/HOMinigameBackground.h"
#include "logic/actions/ActionLogic.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CHoMinigameConfig, CLASS_FLAG_ABSTRACT)
KELVO_REGISTER_CLASS(CHoMinigameBase, CLASS_FLAG_ABSTRACT)

namespace {

// Points the object's plain reference fields through the map; lists of
// references and references inside other values keep their ids.
void RemapReferenceFields(CRttiClass& object, const GuidMap& map)
{
    std::shared_ptr<CClassTypeInfo> type = object.GetTypeInfo();
    for (int i = 0; type && i < type->GetFieldCount(); ++i) {
        std::shared_ptr<CClassField> field = type->GetFieldAt(i);
        if (field && field->IsReference() && !field->IsVector())
            field->RemapIds(&object, map);
    }
}

bool LiesBelow(const std::shared_ptr<CHierarchyObject>& object, const CHierarchyObject* ancestor)
{
    for (std::shared_ptr<CHierarchyObject> up = object ? object->GetParent() : nullptr; up; up = up->GetParent())
        if (up.get() == ancestor)
            return true;
    return false;
}

} // namespace

bool CHoMinigameConfig::DeclareClass(CClassDeclaration<CHoMinigameConfig>&)
{
    return true;
}

bool CHoMinigameBase::DeclareClass(CClassDeclaration<CHoMinigameBase>& c)
{
    using C = CHoMinigameBase;
    c.Field<&C::m_Active>("Minigame Active");
    c.Field<&C::m_Paused>("Minigame Paused");
    c.Field<&C::m_FirstEnter>("First Enter");
    c.Field<&C::m_Finished>("Finished");
    c.Field<&C::m_Background>("Background Object");
    c.Field<&C::m_Config>("Config Object");
    c.Field<&C::m_HOInstance>("HO Instance");
    c.Trigger("OnWin");
    c.Trigger("OnCancel");
    return true;
}

CHoMinigameBase::CHoMinigameBase() = default;

CHoMinigameBase::~CHoMinigameBase() = default;

std::shared_ptr<CHoMinigameBackground> CHoMinigameBase::GetBackground() const
{
    return m_Background.Get();
}

std::shared_ptr<CHoMinigameConfig> CHoMinigameBase::GetConfig() const
{
    return m_Config.Get();
}

std::shared_ptr<CHOInstance> CHoMinigameBase::GetHOInstance() const
{
    return m_HOInstance.Get();
}

void CHoMinigameBase::ShowMinigame()
{
    if (std::shared_ptr<CHoMinigameBackground> background = GetBackground())
        background->ShowMinigame();
}

void CHoMinigameBase::HideMinigame()
{
    if (std::shared_ptr<CHoMinigameBackground> background = GetBackground())
        background->HideMinigameAnimated();
}

bool CHoMinigameBase::IsShown()
{
    if (std::shared_ptr<CHoMinigameBackground> background = GetBackground())
        return background->IsMinigameShown();
    return IsVisibleInTree();
}

// ---- messages ----

void CHoMinigameBase::PostStartMessages()
{
    std::shared_ptr<CHierarchyObject> self = GetSelf();
    PostProjectMessage(GAME_EVENT_ENTER, GAME_EVENT_OBJECT_MINIGAME, self, kGameEventNoTime);
    PostProjectMessage(GAME_EVENT_START, GAME_EVENT_OBJECT_MINIGAME, self, kGameEventNoTime);
    m_Registered = true;
}

void CHoMinigameBase::PostStopMessages()
{
    std::shared_ptr<CHierarchyObject> self = GetSelf();
    PostProjectMessageEx(GAME_EVENT_FINISH, GAME_EVENT_OUTCOME_CANCEL, GAME_EVENT_OBJECT_MINIGAME, self,
                         kGameEventNoTime);
    PostProjectMessage(GAME_EVENT_LEAVE, GAME_EVENT_OBJECT_MINIGAME, self, kGameEventNoTime);
    m_Registered = false;
}

void CHoMinigameBase::PostActionMessage(int32_t value)
{
    if (!m_Active)
        return;
    const int32_t outcome = value == 1   ? GAME_EVENT_OUTCOME_GOOD
                            : value == 2 ? GAME_EVENT_OUTCOME_WRONG
                                         : GAME_EVENT_OUTCOME_NONE;
    PostProjectMessageEx(GAME_EVENT_MOVE, outcome, GAME_EVENT_OBJECT_MINIGAME, GetSelf(), kGameEventNoTime);
}

void CHoMinigameBase::OnSceneHidden()
{
    if (m_Active && m_Registered)
        PostStopMessages();
}

void CHoMinigameBase::OnHierarchyActivated()
{
    CWidget::OnHierarchyActivated();
    // A minigame saved while running owes its start messages again.
    if (m_Active && !m_Paused && !m_Registered)
        PostStartMessages();
}

// ---- the run state ----

void CHoMinigameBase::Start()
{
    if (m_Active || m_Finished || !PrepareStart())
        return;
    HideHOVisuals();
    PostStartMessages();
    m_Active = true;
}

void CHoMinigameBase::Pause()
{
    if (!m_Active || m_Paused || !CanPause())
        return;
    if (m_Registered)
        PostStopMessages();
    ShowHOVisuals();
    m_Paused = true;
}

void CHoMinigameBase::Resume()
{
    if (!m_Paused || !m_Active || !CanResume())
        return;
    if (!m_Registered)
        PostStartMessages();
    HideHOVisuals();
    m_Paused = false;
}

void CHoMinigameBase::Cancel()
{
    if (!m_Active || m_Finished)
        return;
    // Handlers may remove the minigame; keep it alive to the end.
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    if (m_Paused)
        Resume();
    OnCancelling();
    if (!m_Active || m_Finished)
        return;
    PostStopMessages();
    m_Active = false;
    m_Finished = true;
    FireTrigger("OnCancel");
    ShowHOVisuals();
    HideMinigame();
}

void CHoMinigameBase::Win()
{
    if (!m_Active)
        return;
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    if (m_Paused)
        Resume();
    std::shared_ptr<CHierarchyObject> self = GetSelf();
    PostProjectMessage(GAME_EVENT_FINISH, GAME_EVENT_OBJECT_MINIGAME, self, kGameEventNoTime);
    PostProjectMessage(GAME_EVENT_LEAVE, GAME_EVENT_OBJECT_MINIGAME, self, kGameEventNoTime);
    m_Registered = false;
    m_Active = false;
    m_Finished = true;
    HideMinigame();
    ShowHOVisuals();
    FireTrigger("OnWin");
    if (std::shared_ptr<CHOInstance> scene = GetHOInstance())
        if (std::shared_ptr<CHOInventory> list = scene->GetInventory())
            list->Finish(true);
}

void CHoMinigameBase::SetHOVisible(bool visible)
{
    std::shared_ptr<CHoMinigameBackground> background = GetBackground();
    if (!background || !background->m_HideHOWhenShown)
        return;
    std::shared_ptr<CHOInstance> scene = GetHOInstance();
    if (!scene)
        return;
    scene->SetVisible(visible);
    if (auto root = std::dynamic_pointer_cast<CWidget>(scene->GetSceneRoot()))
        root->SetVisible(visible);
}

bool CHoMinigameBase::HasFoundItems()
{
    std::shared_ptr<CHOInstance> scene = GetHOInstance();
    return scene && scene->GetItemsLeftToFind() != scene->GetRealItemsToFind();
}

// ---- binding to a scene ----

bool CHoMinigameBase::BindToInstance(const std::shared_ptr<CHOInstance>& instance)
{
    std::shared_ptr<CHierarchyObject> parent = GetParent();
    std::shared_ptr<CHoMinigameBackground> background = GetBackground();
    if (!parent || !background)
        return false;
    std::shared_ptr<CHoMinigameConfig> config = GetConfig();
    std::shared_ptr<IHierarchy> map = background->GetHierarchy();
    if (!map)
        return false;
    SMapLoadResult cloned;
    cloned.m_WantIdMap = true;
    auto copy = std::dynamic_pointer_cast<CHoMinigameBackground>(map->CloneObject(background, parent, &cloned));
    if (!copy)
        return false;
    const GuidMap ids = cloned.m_IdMap ? *cloned.m_IdMap : GuidMap();
    RemapReferenceFields(*this, ids);

    if (config && !LiesBelow(config, background.get())) {
        std::shared_ptr<IHierarchy> configMap = config->GetHierarchy();
        auto configCopy = std::dynamic_pointer_cast<CHoMinigameConfig>(
            configMap ? configMap->CloneObjectArgs(config, copy) : nullptr);
        if (configCopy) {
            m_Config = reference_ptr<CHoMinigameConfig>(configCopy);
            RemapReferenceFields(*configCopy, ids);
        }
    }

    // Actions authored against the attach node act on the minigame.
    std::shared_ptr<CHierarchyObject> placeholder = copy->m_AttachNode.Get();
    if (!placeholder)
        placeholder = copy;
    const GuidMap toMinigame{{placeholder->GetGUID(), GetGUID()}};
    if (std::shared_ptr<IHierarchyObjectCollection> actions = copy->CollectObjects(CActionLogic::GetStaticTypeInfo()))
        for (int i = 0; i < actions->GetCount(); ++i)
            if (std::shared_ptr<CHierarchyObject> action = actions->GetAt(i))
                RemapReferenceFields(*action, toMinigame);

    m_Background = reference_ptr<CHoMinigameBackground>(copy);
    m_HOInstance = reference_ptr<CHOInstance>(instance);
    copy->AttachMinigame(SelfAs<CHoMinigameBase>());
    return true;
}

} // namespace Kelvo
