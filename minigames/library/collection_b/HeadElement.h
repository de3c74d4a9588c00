// One head of the chapel: a piece that shows a head while it has a texture.
// Its solution place is the piece's "Position saved". A head may start
// missing: a receptacle object below it stands in its place until the map
// deactivates it and the head is inserted.
#pragma once

#include "minigames/framework/MinigameElement.h"

#include <memory>

namespace Kelvo {

class CForwarder;
class CGameObject;

class CHeadElement : public CBaseMinigameElement
{
public:
    // The first time, the piece's place in the map becomes its solution place.
    CHeadElement(const std::shared_ptr<CMinigameObject>& piece, bool firstTime);

    // The piece's "Position", or the end of its running move.
    vec2 GetGlobalPosition() const override;
    void SetGlobalPosition(const vec2& place) override;
    vec2 GetSavedPosition() const;
    // Gone, or showing no head (missing or in the hand).
    bool IsDetached() const override;
    // Within 5 of the solution place, showing its head; a gone piece counts.
    bool IsCorrect() const override;
    // The hand cursor over a selected head.
    int GetExtra() const override { return 2; }

    // An active receptacle makes the head missing.
    void SetGameObject(const std::shared_ptr<CGameObject>& receptacle);
    // Once the receptacle is no longer active: the head shows and the
    // receptacle takes no more input.
    bool CompleteInsertion();
    bool IsMissing() const;
    void HideHead();
    void ShowHead();

    void SetMover(const std::shared_ptr<CForwarder>& mover) { m_Mover = mover; }
    std::shared_ptr<CForwarder> GetMover() const { return m_Mover.lock(); }
    bool IsMoving() const { return !m_Mover.expired(); }

private:
    std::weak_ptr<CForwarder> m_Mover;
    std::weak_ptr<CGameObject> m_Receptacle;
};

} // namespace Kelvo
