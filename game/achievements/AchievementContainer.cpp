#include "game/achievements/AchievementContainer.h"

#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IPlatformService.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ObjectRegistry.h"
#include "game/achievements/Achievement.h"
#include "game/project/interface/IHUDSceneHolder.h"
#include "logic/actions/ObjectStateTargets.h"
#include "scenario/Scenario.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace Kelvo {

KELVO_REGISTER_CLASS(CAchievementContainer, 0)

namespace {

// Set from the load of the container's map, which a job may run; read on
// the frames' thread.
std::mutex s_InstanceMutex;
std::weak_ptr<CAchievementContainer> s_Instance;

bool IsCollectEvent(const SGameEvent& event)
{
    return event.ObjectKind == GAME_EVENT_OBJECT_ACHIEVEMENT && event.Action == GAME_EVENT_COLLECT;
}

template <class T>
void RemoveFirst(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item)
{
    auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end())
        list.erase(found);
}

void AddFontText(FontTextList& texts, const std::shared_ptr<CLabel>& label, const std::string& text)
{
    if (label && !label->GetFontName().empty())
        texts.emplace_back(label->GetFontName(), text);
}

} // namespace

bool CAchievementContainer::DeclareClass(CClassDeclaration<CAchievementContainer>& c)
{
    using C = CAchievementContainer;
    c.Field<&C::m_Enabled>("Enabled").Describe("If set, achievements will be tracked.");
    c.Group("Content");
    c.Field<&C::m_EnabledInExtras>("Enabled In Extras")
        .Describe("If set, achievements will be collected in extra game content.");
    c.Group("Achievement Presentation");
    c.Field<&C::m_ScenarioTarget>("Scenario Target").Describe("Reference to widget under whom scenario should be played.");
    c.Field<&C::m_SecondaryScenarioTarget>("Secondary Scenario Target")
        .Describe("Reference to widget under whom scenario should be played if and only if \"Scenario Target\" is "
                  "not valid.");
    c.Field<&C::m_Scenario>("Scenario");
    c.Field<&C::m_TitleLabel>("Title Label");
    c.Field<&C::m_DescriptionLabel>("Description Label");
    c.Field<&C::m_CompletedDescriptionLabel>("Completed Description Label");
    c.Field<&C::m_Icon>("Icon");
    c.Field<&C::m_CompletedIcon>("Completed Icon");
    c.Function("PresentNextAchievement", &C::PresentNextAchievement);
    c.Function("PresentNextAchievementEnd", &C::PresentNextAchievementEnd);
    c.Function("DebugPresentFirstAchievement", &C::DebugPresentFirstAchievement);
    return true;
}

CAchievementContainer::CAchievementContainer() = default;

CAchievementContainer::~CAchievementContainer() = default;

std::shared_ptr<CAchievementContainer> CAchievementContainer::GetInstance()
{
    std::shared_ptr<CAchievementContainer> instance;
    {
        std::lock_guard lock(s_InstanceMutex);
        instance = s_Instance.lock();
    }
    // Like any object a job loads, it is reached only once its map is loaded.
    if (instance && FindRegisteredObject(instance->GetGUID()) != instance)
        return nullptr;
    return instance;
}

// --- Scene object ---

void CAchievementContainer::PreloadResources(bool fromFile)
{
    CHierarchyObject::PreloadResources(fromFile);
    if (!fromFile)
        RegisterWithNode();
}

void CAchievementContainer::OnLoad()
{
    CHierarchyObject::OnLoad();
    RegisterWithNode();
}

void CAchievementContainer::Destroy()
{
    SetNode(nullptr);
    {
        std::lock_guard lock(s_InstanceMutex);
        if (s_Instance.lock().get() == this)
            s_Instance.reset();
    }
    CHierarchyObject::Destroy();
}

void CAchievementContainer::SetNode(const std::shared_ptr<IAchievementContainer>& container)
{
    if (auto node = std::dynamic_pointer_cast<IAchievementsNode>(GetOwnerProject()))
        node->SetContainer(container);
}

void CAchievementContainer::RegisterWithNode()
{
    std::shared_ptr<CAchievementContainer> self = SelfAs<CAchievementContainer>();
    {
        std::lock_guard lock(s_InstanceMutex);
        s_Instance = self;
    }
    SetNode(self);
}

void CAchievementContainer::CollectFontTexts(FontTextList& texts)
{
    CHierarchyObject::CollectFontTexts(texts);
    std::shared_ptr<CLabel> title = m_TitleLabel.Get();
    std::shared_ptr<CLabel> description = m_DescriptionLabel.Get();
    std::shared_ptr<CLabel> completed = m_CompletedDescriptionLabel.Get();
    for (const std::shared_ptr<CAchievement>& achievement : m_Achievements) {
        AddFontText(texts, title, achievement->GetTitle());
        AddFontText(texts, description, achievement->GetDescription());
        AddFontText(texts, completed, achievement->GetCompletedDescription());
    }
}

// --- Membership ---

void CAchievementContainer::AddAchievement(const std::shared_ptr<CAchievement>& achievement)
{
    if (!achievement)
        return;
    m_Achievements.push_back(achievement);
    if (achievement->IsFlag0Set())
        m_EventList.push_back(achievement);
}

void CAchievementContainer::RemoveAchievement(const std::shared_ptr<CAchievement>& achievement)
{
    RemoveFirst(m_Achievements, achievement);
    RemoveFirst(m_EventList, achievement);
}

void CAchievementContainer::PushProgress()
{
    for (const std::shared_ptr<CAchievement>& achievement : std::vector(m_Achievements))
        achievement->PushProgress();
}

void CAchievementContainer::PullProgress()
{
    for (const std::shared_ptr<CAchievement>& achievement : std::vector(m_Achievements))
        achievement->PullProgress();
}

void CAchievementContainer::ResetForNewGame()
{
    for (const std::shared_ptr<CAchievement>& achievement : std::vector(m_Achievements))
        if (!achievement->IsCompleted())
            achievement->ResetForNewGame();
}

void CAchievementContainer::CompleteAll()
{
    for (const std::shared_ptr<CAchievement>& achievement : std::vector(m_Achievements)) {
        if (achievement->IsCompleted())
            continue;
        achievement->SetProgress(1.0f);
        PostProjectMessage(GAME_EVENT_COLLECT, GAME_EVENT_OBJECT_ACHIEVEMENT, achievement, kGameEventNoTime);
    }
}

// --- Events ---

int32_t CAchievementContainer::GetContentType() const
{
    auto holder = std::dynamic_pointer_cast<IGameContentHolder>(GetOwnerProject());
    int32_t type = kNoContent;
    if (!holder || !holder->GetCurrentContentType(type))
        return kNoContent;
    return type;
}

void CAchievementContainer::OpenContext(const SGameEvent& event)
{
    if (m_ContextStack.empty() || m_ContextStack.back().front().ObjectKind != event.ObjectKind)
        m_ContextStack.emplace_back();
    m_ContextStack.back().push_back({event.ObjectKind, event.Subject, event.Time, event.TimeGiven});
    m_EnterSeen = true;
}

void CAchievementContainer::CloseContext(const SGameEvent& event)
{
    if (m_ContextStack.empty())
        return;
    AchievementContextLevel& top = m_ContextStack.back();
    auto found = std::find_if(top.begin(), top.end(), [&](const SAchievementContext& context) {
        return context.ObjectKind == event.ObjectKind && context.Subject == event.Subject;
    });
    if (found == top.end())
        return;
    top.erase(found);
    if (top.empty())
        m_ContextStack.pop_back();
}

bool CAchievementContainer::HandleEvent(const SGameEvent& event)
{
    const int32_t contentType = GetContentType();
    if (!m_Enabled || (!m_EnabledInExtras && contentType == kExtrasContent))
        return false;
    // Keeps the container and the achievements alive while they post and move.
    std::shared_ptr<CAchievementContainer> self = SelfAs<CAchievementContainer>();
    if (contentType != kNoContent && event.Action == GAME_EVENT_ENTER)
        OpenContext(event);

    bool completed = false;
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IPlatformService> platform = core ? core->GetPlatformService() : nullptr;
    for (const std::shared_ptr<CAchievement>& achievement : std::vector(m_EventList)) {
        if (achievement->IsCompleted())
            continue;
        const int32_t status = achievement->HandleEvent(self, event);
        auto [entry, inserted] = m_Statuses.try_emplace(achievement, ACHIEVEMENT_STATUS_NOTHING);
        if (status != entry->second && status == ACHIEVEMENT_STATUS_COMPLETED) {
            // The follow-up of a follow-up would never end. The node stamps
            // its time on arrival in seconds of play, like every other event's.
            if (!IsCollectEvent(event))
                PostProjectMessage(GAME_EVENT_COLLECT, GAME_EVENT_OBJECT_ACHIEVEMENT, self, kGameEventNoTime);
            completed = true;
        }
        entry->second = status;
        if (status != ACHIEVEMENT_STATUS_COMPLETED)
            continue;
        m_Queue.push_back(achievement);
        if (std::shared_ptr<IAchievementNotifier> notifier = platform ? platform->GetAchievementNotifier() : nullptr)
            notifier->AchievementCompleted(achievement->GetId());
    }

    if (contentType != kNoContent && event.Action == GAME_EVENT_LEAVE)
        CloseContext(event);
    PresentNextAchievement();
    return completed;
}

// --- Presentation ---

std::shared_ptr<CWidget> CAchievementContainer::GetTarget() const
{
    if (std::shared_ptr<CWidget> target = m_ScenarioTarget.Get())
        return target;
    return m_SecondaryScenarioTarget.Get();
}

bool CAchievementContainer::IsOnHudMap(const std::shared_ptr<CWidget>& target) const
{
    auto holder = std::dynamic_pointer_cast<IHUDSceneHolder>(GetOwnerProject());
    std::shared_ptr<IHierarchy> hud = holder ? holder->GetHUDScene() : nullptr;
    return hud && target->GetHierarchy() == hud;
}

void CAchievementContainer::ShowTexts(const std::string& title, const std::string& description,
                                      const std::string& completed, const std::string& icon,
                                      const std::string& completedIcon)
{
    if (std::shared_ptr<CLabel> label = m_TitleLabel.Get())
        label->SetTextKey(title);
    if (std::shared_ptr<CLabel> label = m_DescriptionLabel.Get())
        label->SetTextKey(description);
    if (std::shared_ptr<CLabel> label = m_CompletedDescriptionLabel.Get())
        label->SetTextKey(completed);
    if (std::shared_ptr<CPanel> panel = m_Icon.Get())
        panel->SetTextureName(icon);
    if (std::shared_ptr<CPanel> panel = m_CompletedIcon.Get())
        panel->SetTextureName(completedIcon);
}

void CAchievementContainer::PresentNextAchievement()
{
    // A playing clone ends through its "OnEnd"; the next waits for that.
    std::shared_ptr<CScenario> running = m_Running.lock();
    if (m_Presenting && !m_Queue.empty() && running && running->IsFlag0Set())
        return;
    if (m_Queue.empty() || m_Presenting) {
        PresentNextAchievementEnd();
        return;
    }
    m_Presenting = true;
    std::shared_ptr<CWidget> target = GetTarget();
    std::shared_ptr<CScenario> scenario = m_Scenario.Get();
    if (!target || !scenario) {
        m_Queue.clear();
        return;
    }
    std::shared_ptr<CAchievement> achievement = m_Queue.front();
    m_Queue.pop_front();
    if (!IsOnHudMap(target) || (achievement->IsPresentOnNextEnterEvent() && !m_EnterSeen)) {
        m_Queue.push_back(achievement);
        PresentNextAchievementEnd();
        return;
    }
    ShowTexts(achievement->GetTitle(), achievement->GetDescription(), achievement->GetCompletedDescription(),
              achievement->GetIconName(), achievement->GetCompletedIconName());
    std::shared_ptr<CScenario> clone = CloneScenario(scenario, target);
    ShowTexts({}, {}, {}, {}, {});
    if (!clone)
        return;
    clone->SetAutoDelete(true);
    clone->SetAutoLoop(false);
    clone->ConnectTrigger("OnEnd", SelfAs<CAchievementContainer>(), "PresentNextAchievementEnd");
    m_Running = clone;
    clone->Play();
}

void CAchievementContainer::PresentNextAchievementEnd()
{
    m_Presenting = false;
    m_Running.reset();
    if (m_Queue.empty()) {
        m_EnterSeen = false;
        return;
    }
    std::shared_ptr<CWidget> target = GetTarget();
    if (!target || !IsOnHudMap(target))
        return;
    if (m_EnterSeen) {
        PresentNextAchievement();
        return;
    }
    const bool someReady = std::any_of(m_Queue.begin(), m_Queue.end(), [](const std::shared_ptr<CAchievement>& a) {
        return !a->IsPresentOnNextEnterEvent();
    });
    if (someReady)
        PresentNextAchievement();
}

void CAchievementContainer::DebugPresentFirstAchievement()
{
    if (!m_EventList.empty())
        m_Queue.push_back(m_EventList.front());
    m_Presenting = false;
    PresentNextAchievement();
}

} // namespace Kelvo
