#include "minigames/framework/StageMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"

#include <string>

namespace Kelvo {

KELVO_REGISTER_CLASS(CStageMinigame, 0)

namespace {

std::string StageEvent(const char* prefix, size_t index)
{
    return prefix + std::to_string(index + 1);
}

} // namespace

bool CStageMinigame::DeclareClass(CClassDeclaration<CStageMinigame>& c)
{
    using C = CStageMinigame;
    c.Field<&C::m_Minigames>("Minigames");
    c.Field<&C::m_AutostartNextStage>("Autostart next stage");
    c.Field<&C::m_StartAndFinishAllOnSkip>("Start and Finish all MG on Skip");
    c.Field<&C::m_NoSkipInActiveStage>("No Skip in Active Stage")
        .Describe("If set to true SkipGame method will not be called for active stage when Stage Minigame is skipped.");
    for (const char* name : {"OnStageStarted_1", "OnStageStarted_2", "OnStageStarted_3", "OnStageStarted_4",
                             "OnStageStarted_5", "OnStageFinished_1", "OnStageFinished_2", "OnStageFinished_3",
                             "OnStageFinished_4", "OnStageFinished_5", "OnShowHintWhenMGIsntActive"})
        c.EventField(name);
    c.Function("MinigameHasFinished", &C::MinigameHasFinished);
    return true;
}

CStageMinigame::CStageMinigame() = default;

CStageMinigame::~CStageMinigame() = default;

std::shared_ptr<CBaseMinigame> CStageMinigame::StageAt(size_t index) const
{
    return PlayablePart(m_Minigames[index].Get());
}

std::shared_ptr<CBaseMinigame> CStageMinigame::GetActiveStage() const
{
    for (size_t i = 0; i < m_Minigames.size(); ++i)
        if (std::shared_ptr<CBaseMinigame> stage = StageAt(i); stage && stage->IsActive())
            return stage;
    return {};
}

std::shared_ptr<CBaseMinigame> CStageMinigame::GetNextStage(size_t& index) const
{
    for (size_t i = 0; i < m_Minigames.size(); ++i) {
        std::shared_ptr<CBaseMinigame> stage = StageAt(i);
        if (stage && !stage->IsActive() && !stage->IsFinished()) {
            index = i;
            return stage;
        }
    }
    return {};
}

bool CStageMinigame::StartNextStage()
{
    return StartNextMinigameStage(*this, *this);
}

std::vector<std::shared_ptr<CHierarchyObject>> CStageMinigame::GetStages()
{
    std::vector<std::shared_ptr<CHierarchyObject>> stages;
    stages.reserve(m_Minigames.size());
    for (size_t i = 0; i < m_Minigames.size(); ++i)
        stages.push_back(StageAt(i));
    return stages;
}

void CStageMinigame::InitMinigame()
{
    for (size_t i = 0; i < m_Minigames.size(); ++i)
        if (std::shared_ptr<CBaseMinigame> stage = StageAt(i))
            AdoptPartMinigame(stage, "MinigameHasFinished");
}

void CStageMinigame::OnMinigameStart()
{
    // Without autostart the map moves the stages on: a later start (the room
    // entered again, a game loaded) finds them as the player left them.
    if (m_AutostartNextStage || IsFirstTimeStarted())
        StartNextStage();
}

void CStageMinigame::MinigameHasFinished(const SEventCallInfo& call)
{
    auto finished = std::dynamic_pointer_cast<CBaseMinigame>(call.m_Sender);
    if (!finished)
        return;
    size_t position = 0;
    while (position < m_Minigames.size() && StageAt(position) != finished)
        ++position;
    if (position == m_Minigames.size())
        return;
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    // Later stages are sequenced too, only without events: left out, they
    // would strand the staged minigame.
    if (position < kStagesWithEvents)
        FireActionList(StageEvent("OnStageFinished_", position));
    if (IsBeingSkipped() && !m_StartAndFinishAllOnSkip) {
        FinishMinigame();
        return;
    }
    size_t next = 0;
    if (!GetNextStage(next))
        FinishMinigame();
    else if (!IsBeingSkipped() && m_AutostartNextStage)
        StartNextStage();
}

void CStageMinigame::PerformSkip()
{
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    bool handled = false;
    // Copied: the stages' handlers may edit the list.
    const std::vector<reference_ptr<CBaseMinigame>> stages = m_Minigames;
    for (const auto& reference : stages) {
        std::shared_ptr<CBaseMinigame> stage = PlayablePart(reference.Get());
        if (!stage || stage->IsFinished())
            continue;
        if (!stage->IsActive() && m_StartAndFinishAllOnSkip)
            stage->StartMinigame();
        if (!stage->IsActive())
            continue;
        if (m_NoSkipInActiveStage)
            stage->FinishMinigame();
        else
            stage->SkipMinigame();
        handled = true;
    }
    if (!handled)
        FinishMinigame();
}

void CStageMinigame::ShowOwnHint()
{
    if (GetActiveStage())
        CBaseMinigame::ShowOwnHint();
    else
        FireActionList("OnShowHintWhenMGIsntActive");
}

std::shared_ptr<CClassField> CStageMinigame::GetLegacyField(const std::string& name, const std::string& group,
                                                            bool& wholeValue)
{
    static const std::string kPrefix = "Minigame ";
    const bool numbered = name.size() == kPrefix.size() + 1 && name.starts_with(kPrefix) &&
                          name.back() >= '1' && name.back() <= '8';
    if (!group.empty() || !numbered)
        return CBaseMinigame::GetLegacyField(name, group, wholeValue);
    // Each such property adds one stage, in file order.
    wholeValue = false;
    return FieldOf<&CStageMinigame::m_Minigames>();
}

} // namespace Kelvo
