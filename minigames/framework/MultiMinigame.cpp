#include "minigames/framework/MultiMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"

#include <string>

namespace Kelvo {

KELVO_REGISTER_CLASS(CMultiMinigame, 0)

bool CMultiMinigame::DeclareClass(CClassDeclaration<CMultiMinigame>& c)
{
    using C = CMultiMinigame;
    c.Field<&C::SubMinigameOf<0>>("Minigame 1");
    c.Field<&C::SubMinigameOf<1>>("Minigame 2");
    c.Field<&C::SubMinigameOf<2>>("Minigame 3");
    c.Field<&C::SubMinigameOf<3>>("Minigame 4");
    c.Field<&C::SubMinigameOf<4>>("Minigame 5");
    for (const char* name : {"OnMGFinished_1", "OnMGFinished_2", "OnMGFinished_3", "OnMGFinished_4", "OnMGFinished_5"})
        c.EventField(name);
    c.Function("MinigameFinished", &C::MinigameFinished);
    return true;
}

CMultiMinigame::CMultiMinigame() = default;

CMultiMinigame::~CMultiMinigame() = default;

std::shared_ptr<CBaseMinigame> CMultiMinigame::SubMinigameAt(size_t index) const
{
    return PlayablePart(m_Minigames[index].Get());
}

bool CMultiMinigame::FindSubMinigame(const SEventCallInfo& call, std::shared_ptr<CBaseMinigame>& minigame,
                                     size_t& index) const
{
    auto sender = std::dynamic_pointer_cast<CBaseMinigame>(call.m_Sender);
    if (!sender)
        return false;
    for (size_t i = 0; i < m_Minigames.size(); ++i) {
        if (SubMinigameAt(i) == sender) {
            minigame = sender;
            index = i;
            return true;
        }
    }
    return false;
}

bool CMultiMinigame::AreAllFinished() const
{
    for (size_t i = 0; i < m_Minigames.size(); ++i)
        if (std::shared_ptr<CBaseMinigame> minigame = SubMinigameAt(i); minigame && !minigame->IsFinished())
            return false;
    return true;
}

void CMultiMinigame::MinigameFinished(const SEventCallInfo& call)
{
    std::shared_ptr<CBaseMinigame> minigame;
    size_t index = 0;
    if (!FindSubMinigame(call, minigame, index))
        return;
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    FireActionList("OnMGFinished_" + std::to_string(index + 1));
    if (AreAllFinished())
        FinishMinigame();
}

void CMultiMinigame::InitMinigame()
{
    for (size_t i = 0; i < m_Minigames.size(); ++i)
        if (std::shared_ptr<CBaseMinigame> minigame = SubMinigameAt(i))
            AdoptPartMinigame(minigame, "MinigameFinished");
}

void CMultiMinigame::OnMinigameStart()
{
    // Finished and running ones refuse by themselves.
    for (size_t i = 0; i < m_Minigames.size(); ++i)
        if (std::shared_ptr<CBaseMinigame> minigame = SubMinigameAt(i))
            minigame->StartMinigame();
}

void CMultiMinigame::PerformSkip()
{
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    bool any = false;
    for (size_t i = 0; i < m_Minigames.size(); ++i) {
        std::shared_ptr<CBaseMinigame> minigame = SubMinigameAt(i);
        if (!minigame || minigame->IsFinished())
            continue;
        if (!minigame->IsActive())
            minigame->StartMinigame();
        minigame->SkipMinigame();
        any = true;
    }
    // The last sub-minigame's finish finishes the whole; with none left to
    // skip nothing would, so it finishes here, as the staged minigame does.
    if (!any)
        FinishMinigame();
}

} // namespace Kelvo
