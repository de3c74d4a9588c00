// Move tokens: slots joined by links, tokens standing in some of them. A token
// moves along a link into a free neighbour: dragged along the straight segment,
// or sent by a click when exactly one neighbour is free. Slots and tokens carry
// attribute lists; the board is won when every slot with attributes holds a
// token with the same list.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CMoveTokensMinigame;
class CMoveTokensMGToken;

// Same length and the same value at every index; order matters.
bool TokenAttributesMatch(const std::vector<int32_t>& a, const std::vector<int32_t>& b);

class CMoveTokensMGSlot : public CPanel
{
    KELVO_DECLARE_CLASS(CMoveTokensMGSlot, CPanel)

public:
    CMoveTokensMGSlot();
    ~CMoveTokensMGSlot() override;

    void SetMinigame(const std::shared_ptr<CMoveTokensMinigame>& minigame) { m_Minigame = minigame; }
    std::shared_ptr<CMoveTokensMinigame> GetMinigame() const { return m_Minigame.lock(); }

    // Empty while locked; else the linked slots without a token, in link order.
    std::vector<std::shared_ptr<CMoveTokensMGSlot>> GetFreeLinkedSlots();
    // The leaving token (not the arriving one) is judged by the move events.
    void SetToken(const std::shared_ptr<CMoveTokensMGToken>& token);
    void NotifyTokenPlaced();
    bool IsSolved();
    void PlaceSkippedToken();
    std::shared_ptr<CMoveTokensMGToken> GetSkippedToken() const { return m_SkippedToken.Get(); }
    // Drops links to itself and repeated links.
    void RemoveInvalidLinks();
    void PlayTokenStartMoveSound();

    std::shared_ptr<CMoveTokensMGToken> GetToken() const { return m_Token.Get(); }
    bool IsLocked() const { return m_Locked; }
    void SetLocked(bool on) { m_Locked = on; }
    const std::vector<int32_t>& GetAttributes() const { return m_Attributes; }
    std::vector<int32_t>& Attributes() { return m_Attributes; }
    std::vector<reference_ptr<CMoveTokensMGSlot>>& Links() { return m_Links; }
    void SetStartingToken(const std::shared_ptr<CMoveTokensMGToken>& token);
    void SetSkippedToken(const std::shared_ptr<CMoveTokensMGToken>& token);

    void PrepareRender() override;
    void OnHierarchyActivated() override;
    void PreloadResources(bool fromFile) override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

private:
    bool HoldsMatchingToken();

    std::vector<reference_ptr<CMoveTokensMGSlot>> m_Links;
    reference_ptr<CMoveTokensMGToken> m_Token;
    reference_ptr<CMoveTokensMGToken> m_SkippedToken;
    std::vector<int32_t> m_Attributes;
    bool m_Locked = true;

    std::weak_ptr<CMoveTokensMinigame> m_Minigame;
};

class CMoveTokensMGToken : public CPanel
{
    KELVO_DECLARE_CLASS(CMoveTokensMGToken, CPanel)

public:
    static constexpr float kDefaultSpeed = 400.0f;

    CMoveTokensMGToken();
    ~CMoveTokensMGToken() override;

    void SetCurrentSlot(const std::shared_ptr<CMoveTokensMGSlot>& slot);
    std::shared_ptr<CMoveTokensMGSlot> GetCurrentSlot() const { return m_CurrentSlot.Get(); }
    bool CanMove();
    bool IsMoving() const { return m_Moving; }
    std::shared_ptr<CMoveTokensMGSlot> GetTargetSlot() const { return m_Target.lock(); }
    // Stands still on its slot: no target, not travelling.
    void StopAt(const vec2& position);
    // A flight ends on its target at once, its arrival left unraised.
    void EndFlight();
    const std::vector<int32_t>& GetAttributes() const { return m_Attributes; }
    std::vector<int32_t>& Attributes() { return m_Attributes; }
    void SetOverCursor(int32_t id) { m_OverCursor = id; }

    void Update(float seconds) override;
    // Busy while it travels; finishing the map's animations lands it, with
    // its arrival's events and the win test, as a save settles the map.
    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void PreloadResources(bool fromFile) override;
    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragUpdate(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override { HandleDragEnd(info); }
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnClick(int32_t kind, const vec2& position) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;

private:
    // The minigame's "Token Speed" when the slot has a minigame.
    void TakeSpeedOf(const std::shared_ptr<CMoveTokensMGSlot>& slot);
    // Stands on the target, which becomes its slot and judges the arrival.
    void Arrive(const std::shared_ptr<CMoveTokensMGSlot>& target);

    reference_ptr<CMoveTokensMGSlot> m_CurrentSlot;
    std::vector<int32_t> m_Attributes;
    int32_t m_OverCursor = 0;

    std::weak_ptr<CMoveTokensMGSlot> m_Target;
    bool m_Moving = false;
    float m_Speed = kDefaultSpeed;
};

class CMoveTokensMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CMoveTokensMinigame, CBaseMinigame)

public:
    CMoveTokensMinigame();
    ~CMoveTokensMinigame() override;

    // Every slot solved: locks them all and finishes.
    virtual void CheckSolution();
    virtual void PlayTokenStartMoveSound();
    virtual void PlayTokenEndMoveSound();
    // The object itself first when it is a slot, then each child's subtree.
    static void CollectSlots(const std::shared_ptr<CHierarchyObject>& object,
                             std::vector<std::weak_ptr<CMoveTokensMGSlot>>& slots);

    float GetTokenSpeed() const { return m_TokenSpeed; }
    void SetTokenSpeed(float speed) { m_TokenSpeed = speed; }
    void SetSounds(const std::string& start, const std::string& end)
    {
        m_StartSound = start;
        m_EndSound = end;
    }
    const std::vector<std::weak_ptr<CMoveTokensMGSlot>>& GetSlots() const { return m_Slots; }

    void OnLoad() override;
    void FinishMinigame() override;
    void OnMinigameStart() override;
    void PerformSkip() override;
    void ResetMinigame() override;

private:
    void RebuildSlots();
    void LockSlots(bool on);
    void EndFlights();

    std::string m_StartSound;
    std::string m_EndSound;
    float m_TokenSpeed = CMoveTokensMGToken::kDefaultSpeed;

    std::vector<std::weak_ptr<CMoveTokensMGSlot>> m_Slots;
};

} // namespace Kelvo
