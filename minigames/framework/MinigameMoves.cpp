// The minigame's pending movers, the moves it makes of its pieces and the
// gathering of its pieces.
#include "minigames/framework/BaseMinigame.h"

#include "core/hierarchy/HierarchyObject2D.h"
#include "minigames/framework/MinigameObject.h"

#include <algorithm>
#include <utility>

namespace Kelvo {

template <class Mover>
std::shared_ptr<Mover> CBaseMinigame::AddMover(std::shared_ptr<Mover> mover, float delay)
{
    mover->m_Delay = delay;
    m_Movers.push_back(mover);
    return mover;
}

std::shared_ptr<CSimpleFader> CBaseMinigame::FadeObject(const std::shared_ptr<CHierarchyObject2D>& target,
                                                        bool fadeIn, float duration, float delay)
{
    return AddMover(std::make_shared<CSimpleFader>(target, fadeIn, duration), delay);
}

std::shared_ptr<CRotator> CBaseMinigame::RotateObject(const std::shared_ptr<CHierarchyObject2D>& target,
                                                      float angle, float duration, float delay)
{
    return AddMover(std::make_shared<CRotator>(target, angle, duration), delay);
}

std::shared_ptr<CPathWalker> CBaseMinigame::MoveObjectAlongPath(const std::shared_ptr<CHierarchyObject2D>& target,
                                                                const CLinePath& path, float delay)
{
    auto walker = std::make_shared<CPathWalker>(target);
    walker->AddPath(path);
    return AddMover(std::move(walker), delay);
}

std::shared_ptr<CPathWalker> CBaseMinigame::MoveObjectGlobal(const std::shared_ptr<CHierarchyObject2D>& object,
                                                             const vec2& target, float duration)
{
    if (!object)
        return {};
    if (duration <= 0.0f) {
        object->SetGlobalPosition(target);
        return {};
    }
    // Walkers move a piece in its parent's space, whichever object that is.
    const vec2 offset = object->GlobalToParentVector(target - object->GetGlobalPosition());
    return MoveObjectAlongPath(object, CLinePath(duration, offset), 0.0f);
}

std::shared_ptr<CPathWalker> CBaseMinigame::MoveObject(const std::shared_ptr<CHierarchyObject2D>& object,
                                                       const vec2& target, float duration)
{
    if (!object)
        return {};
    if (duration <= 0.0f) {
        object->SetPosition(target);
        return {};
    }
    return MoveObjectAlongPath(object, CLinePath(duration, target - object->GetPosition()), 0.0f);
}

void CBaseMinigame::AdvanceMovers(float seconds)
{
    if (m_Movers.empty())
        return;
    // A mover's step may run scripts (a faded-out widget raises "OnHide")
    // that add movers or finish them all: the frame walks the movers it
    // started with, and only those still pending.
    const std::vector<std::shared_ptr<CForwarder>> movers = m_Movers;
    for (const std::shared_ptr<CForwarder>& mover : movers) {
        if (std::find(m_Movers.begin(), m_Movers.end(), mover) == m_Movers.end())
            continue;
        float step = seconds;
        if (mover->m_Delay > 0.0f) {
            // Only the part of the frame after the delay counts.
            step = std::max(seconds - mover->m_Delay, 0.0f);
            mover->m_Delay = std::max(mover->m_Delay - seconds, 0.0f);
            if (mover->m_Delay > 0.0f)
                continue;
        }
        mover->Update(step);
        if (mover->IsFinished()) {
            auto found = std::find(m_Movers.begin(), m_Movers.end(), mover);
            if (found != m_Movers.end())
                m_Movers.erase(found);
        }
    }
}

bool CBaseMinigame::IsBusy(float& key)
{
    if (!m_Movers.empty()) {
        key = 0.0f;
        return true;
    }
    return CGameObject::IsBusy(key);
}

void CBaseMinigame::FinishAnimations()
{
    CGameObject::FinishAnimations();
    // Movers that a finished one's scripts add stay pending.
    std::vector<std::shared_ptr<CForwarder>> movers;
    movers.swap(m_Movers);
    for (auto mover = movers.rbegin(); mover != movers.rend(); ++mover)
        (*mover)->Finish();
}

std::shared_ptr<CBaseMinigame> FindParentMinigame(const std::shared_ptr<CHierarchyObject>& object)
{
    for (auto ancestor = object ? object->GetParent() : nullptr; ancestor; ancestor = ancestor->GetParent())
        if (auto minigame = std::dynamic_pointer_cast<CBaseMinigame>(ancestor))
            return minigame;
    return {};
}

void CBaseMinigame::CollectMinigameObjects(std::vector<std::shared_ptr<CMinigameObject>>& pieces,
                                           const std::shared_ptr<CHierarchyObject>& root)
{
    Kelvo::CollectMinigameObjects(pieces, root);
}

void CBaseMinigame::SetPiecesOverCursor(const std::vector<std::shared_ptr<CMinigameObject>>& pieces, bool on)
{
    for (const auto& piece : pieces)
        if (piece)
            piece->SetOverCursorState(on ? CMinigameObject::kCursorHand : CMinigameObject::kCursorNone);
}

} // namespace Kelvo
