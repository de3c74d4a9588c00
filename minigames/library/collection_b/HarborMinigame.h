// Harbors joined by links, ships lying in some of them. A ship leaves for the
// first free linked harbor, sent by a click or dragged along the straight
// line; a drag let go before half way sails back home. Every docking tells
// the map whether the harbor got the ship it wants; the board is won when
// every harbor holds its wanted ship (or none, when it wants none).
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CHarborMinigame;
class CHarborMGShip;

class CHarbor : public CPanel
{
    KELVO_DECLARE_CLASS(CHarbor, CPanel)

public:
    CHarbor();
    ~CHarbor() override;

    void SetMinigame(const std::weak_ptr<CHarborMinigame>& minigame) { m_Minigame = minigame; }
    std::shared_ptr<CHarborMinigame> GetMinigame() const { return m_Minigame.lock(); }

    // None while locked; else the first linked harbor without a ship.
    std::shared_ptr<CHarbor> FindFreeLinkedHarbor();
    // The leaving ship (not the arriving one) raises the leave events.
    void SetCurShip(const std::shared_ptr<CHarborMGShip>& ship);
    std::shared_ptr<CHarborMGShip> GetCurShip() const { return m_CurShip.Get(); }
    std::shared_ptr<CHarborMGShip> GetDestShip() const { return m_DestShip.Get(); }
    void SetDestShip(const std::shared_ptr<CHarborMGShip>& ship) { m_DestShip = reference_ptr<CHarborMGShip>(ship); }
    // The current ship is the wanted one; both empty counts.
    bool IsCorrect() const { return GetCurShip() == GetDestShip(); }
    void HandleShipDocked();
    void NotifyShipStart();
    // The skip: the wanted ship is put here at once.
    void PlaceDestShip();
    // Lets its ship go without a word: a skip places the ships itself.
    void ReleaseShip() { m_CurShip.Reset(); }
    // Drops links to itself and repeats, keeping the order.
    void CleanLinks();
    std::vector<reference_ptr<CHarbor>>& Links() { return m_Links; }
    bool IsLocked() const { return m_Locked; }
    void SetLocked(bool on) { m_Locked = on; }

    void PrepareRender() override;
    void OnHierarchyActivated() override;
    void PreloadResources(bool fromFile) override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

private:
    std::vector<reference_ptr<CHarbor>> m_Links;
    reference_ptr<CHarborMGShip> m_CurShip;
    reference_ptr<CHarborMGShip> m_DestShip;
    bool m_Locked = true;

    std::weak_ptr<CHarborMinigame> m_Minigame;
};

class CHarborMGShip : public CPanel
{
    KELVO_DECLARE_CLASS(CHarborMGShip, CPanel)

public:
    static constexpr float kDefaultSpeed = 400.0f;

    CHarborMGShip();
    ~CHarborMGShip() override;

    // Reports the field only when the harbor really changes.
    void SetCurrentHarbor(const std::shared_ptr<CHarbor>& harbor);
    std::shared_ptr<CHarbor> GetCurrentHarbor() const { return m_CurrentHarbor.Get(); }
    std::shared_ptr<CHarbor> GetTargetHarbor() const { return m_TargetHarbor.lock(); }
    bool CanMove();
    bool IsMoving() const { return m_Moving; }
    float GetSpeed() const { return m_Speed; }
    // At rest on the position: no target, not sailing.
    void StopAt(const vec2& position);
    // A sailing ends in its target harbor at once, the docking left unraised.
    void EndSailing();
    void SetOverCursor(int32_t id) { m_OverCursor = id; }

    void Update(float seconds) override;
    // Busy while it sails; finishing the animations docks it at once (a map
    // left for a save stores it in its harbor, its docking counted).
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
    void Dock(const std::shared_ptr<CHarbor>& target);
    // The minigame's "Ship Speed" when the harbor has a minigame.
    void TakeSpeedOf(const std::shared_ptr<CHarbor>& harbor);

    reference_ptr<CHarbor> m_CurrentHarbor;
    int32_t m_OverCursor = 0;

    float m_Speed = kDefaultSpeed;
    bool m_Moving = false;
    std::weak_ptr<CHarbor> m_TargetHarbor;
};

class CHarborMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CHarborMinigame, CBaseMinigame)

public:
    CHarborMinigame();
    ~CHarborMinigame() override;

    // Every harbor correct: locks them all and finishes.
    virtual void CheckSolution();
    virtual void PlayShipStartSound();
    virtual void PlayShipDockSound();
    // The object itself first when it is a harbor, then each child's subtree.
    static void CollectHarbors(const std::shared_ptr<CHierarchyObject>& object,
                               std::vector<std::weak_ptr<CHarbor>>& harbors);

    float GetShipSpeed() const { return m_ShipSpeed; }
    void SetShipSpeed(float speed) { m_ShipSpeed = speed; }
    void SetSounds(const std::string& start, const std::string& dock)
    {
        m_ShipStartSound = start;
        m_ShipDockSound = dock;
    }
    const std::vector<std::weak_ptr<CHarbor>>& GetHarbors() const { return m_Harbors; }

    void OnLoad() override;
    void FinishMinigame() override;
    void OnMinigameStart() override;
    void PerformSkip() override;
    void ResetMinigame() override;

private:
    void LinkHarbors();
    void LockHarbors();
    void EndSailings();

    std::string m_ShipStartSound;
    std::string m_ShipDockSound;
    float m_ShipSpeed = CHarborMGShip::kDefaultSpeed;

    std::vector<std::weak_ptr<CHarbor>> m_Harbors;
};

} // namespace Kelvo
