// Setting a table: cutlery pieces swap with their twins (a right and a wrong
// one per place), plates and bowls are carried from their piles to their
// places (a bowl onto the plate of the same index). Solved when every place
// is filled and every right piece shows; each of five sets, marked by a
// digit in the pieces' texture names, raises its event when it completes.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CActiveElement;
class CMinigameObject;
struct SEventCallInfo;

class CTableWareMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CTableWareMinigame, CBaseMinigame)

public:
    static constexpr int kSetCount = 5;
    static constexpr size_t kTurnOnPairs = 8;

    CTableWareMinigame();
    ~CTableWareMinigame() override;

    // The texture name without its first "wrong", else without its first
    // "good"; twins share it.
    static std::string GetCutleryKey(const std::string& textureName);
    // Set 0 .. 4 is marked by the digit 1 .. 5 just before the last dot.
    static bool IsInSet(const std::string& textureName, int set);

    // Reflected handlers; the sender is the pressed piece.
    void CutleryPressed(const SEventCallInfo& call);
    void PlatePressed(const SEventCallInfo& call);
    void BowlPressed(const SEventCallInfo& call);
    void PlatePilePressed();
    void BowlPilePressed();

    // The other piece with the same key, wrong pieces searched first.
    std::shared_ptr<CMinigameObject> FindTwin(const std::shared_ptr<CMinigameObject>& piece) const;
    bool IsSetSolved(int set) const;
    bool IsSolved() const;
    bool IsHoldingPlate() const { return m_HoldingPlate; }
    bool IsHoldingBowl() const { return m_HoldingBowl; }

    void Update(float seconds) override;
    void DropHoldObject() override;
    void FinishMinigame() override;
    void InitMinigame() override;
    void PerformSkip() override;

private:
    template <size_t N>
    static reference_ptr<CActiveElement>* CutleryAEField(CRttiClass* object);
    template <size_t N>
    static reference_ptr<CMinigameObject>* CutleryToTurnOnField(CRttiClass* object);

    void ToggleCutlery(const std::shared_ptr<CMinigameObject>& piece);
    void DealCutlery();
    void TurnOnCutlery();
    void PlaceOrTake(const std::shared_ptr<CMinigameObject>& plate, const std::shared_ptr<CMinigameObject>& bowl);
    std::shared_ptr<CMinigameObject> GetBowlOfPlate(const std::shared_ptr<CMinigameObject>& plate) const;
    std::shared_ptr<CMinigameObject> GetPlateOfBowl(const std::shared_ptr<CMinigameObject>& bowl) const;
    // Takes from the pile or puts the held piece back; refused while the
    // other kind is held.
    // The held piece back on its pile, the cursor normal, the hold filter lifted.
    void ReturnHeld(const std::vector<std::shared_ptr<CMinigameObject>>& pile, bool& holding);
    void PressPile(const std::vector<std::shared_ptr<CMinigameObject>>& pile, bool& holding, bool otherHeld,
                   const std::string& cursor);
    void SetHoldFilter(bool held);
    void UpdatePileButtons();
    void CheckSolvedSets();
    void SetPlacesOverCursor(bool on);
    bool HoldsInventoryItem() const;

    // Reflected.
    reference_ptr<IHierarchyObject> m_WrongCutleryRoot;
    reference_ptr<IHierarchyObject> m_GoodCutleryRoot;
    reference_ptr<IHierarchyObject> m_PlatesRoot;
    reference_ptr<IHierarchyObject> m_PlatesPileRoot;
    reference_ptr<CMinigameObject> m_PlatesPileButton;
    reference_ptr<IHierarchyObject> m_BowlsRoot;
    reference_ptr<IHierarchyObject> m_BowlsPileRoot;
    reference_ptr<CMinigameObject> m_BowlsPileButton;
    std::string m_PlateCursorTexture;
    std::string m_BowlCursorTexture;
    std::array<reference_ptr<CActiveElement>, kTurnOnPairs> m_CutleryAE;
    std::array<reference_ptr<CMinigameObject>, kTurnOnPairs> m_CutleryToTurnOn;

    // Run-time state, rebuilt at every initialisation.
    std::vector<std::shared_ptr<CMinigameObject>> m_WrongCutlery;
    std::vector<std::shared_ptr<CMinigameObject>> m_GoodCutlery;
    std::vector<std::shared_ptr<CMinigameObject>> m_Plates;
    std::vector<std::shared_ptr<CMinigameObject>> m_PlatesPile;
    std::vector<std::shared_ptr<CMinigameObject>> m_Bowls;
    std::vector<std::shared_ptr<CMinigameObject>> m_BowlsPile;
    bool m_HoldingPlate = false;
    bool m_HoldingBowl = false;
    std::array<bool, kSetCount> m_SetSolved{};
};

} // namespace Kelvo
