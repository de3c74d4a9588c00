// A cipher machine: letter keys and number keys sit in the keyboard's
// places; the lever prints, one label every "Letter Print Time" seconds,
// the letter of each position shifted forward in the alphabet by the digit
// of the same position. Solved when the print spells "Expected word". Keys
// are taken, swapped and put back by clicks, drags or grabs; loose keys and
// two inventory keys complete the keyboard before the machine starts. A
// key's character is the one just before the last dot of its texture name.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CLabel;
class CMinigameObject;
class CPanel;
class CWidget;
struct SDragGestureEventInfo;
struct SEventCallInfo;
struct SGrabGestureEventInfo;

class CSymbolsMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CSymbolsMinigame, CBaseMinigame)

public:
    // The keyboard's width: the last this many places of each list.
    static constexpr size_t kKeyboardSize = 8;

    CSymbolsMinigame();
    ~CSymbolsMinigame() override;

    // The character before the last dot of the piece's texture; 0 without one.
    static char GetKeyChar(const std::shared_ptr<CMinigameObject>& key);
    // The letter shifted by the digit, wrapping once past z, in upper case.
    static char CipherChar(char letter, char digit);

    // Reflected handlers; the sender is the pressed key.
    void ButtonLetterPressed(const SEventCallInfo& call);
    void ButtonNumberPressed(const SEventCallInfo& call);
    void LooseKeyPressed(const SEventCallInfo& call);
    void Letter3Inserted() { InsertInventoryKey(3); }
    void Letter7Inserted() { InsertInventoryKey(7); }
    void LeverPushed();
    void OnMGOGrabStart(const SEventCallInfo& call, SGrabGestureEventInfo* info);
    void OnMGOGrabEnd(const SEventCallInfo& call, SGrabGestureEventInfo* info);
    void OnMGOGrabCancel(const SEventCallInfo& call, SGrabGestureEventInfo* info);
    void OnMGOGrabUpdate(const SEventCallInfo& call, SGrabGestureEventInfo* info);
    void OnMGODragStart(const SEventCallInfo& call, SDragGestureEventInfo* info);
    void OnMGODragEnd(const SEventCallInfo& call, SDragGestureEventInfo* info);
    void OnMGODragUpdate(const SEventCallInfo& call, SDragGestureEventInfo* info);
    // While playing, a key may be grabbed and dragged only while textured.
    virtual void OnMGGetExpectedGestures(const SEventCallInfo& call);

    bool IsWordCorrect() const;
    bool IsPrinting() const { return m_Printing; }
    std::shared_ptr<CMinigameObject> GetHeldLetter() const { return m_HeldLetter; }
    std::shared_ptr<CMinigameObject> GetHeldNumber() const { return m_HeldNumber; }
    std::shared_ptr<CPanel> GetCursorPanel() const { return m_CursorPanel.Get(); }

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void Destroy() override;
    void DropHoldObject() override;
    void FinishMinigame() override;
    void InitMinigame() override;
    void OnMinigameStart() override;
    void OnMapEnteredInPlay() override;
    void PerformSkip() override;

private:
    using KeyList = std::vector<std::shared_ptr<CMinigameObject>>;

    static std::shared_ptr<CMinigameObject> FindKeyByChar(const KeyList& list, char c, bool onlyMissing);
    std::shared_ptr<CMinigameObject> FindMissingIn(const KeyList& list, const std::shared_ptr<CMinigameObject>& key) const;
    static void SwapTextures(const std::shared_ptr<CMinigameObject>& a, const std::shared_ptr<CMinigameObject>& b);
    void UpdateCursorPanel(const std::string& textureName);
    void UpdateCursorPanelForHand();
    // Take, put or swap on a keyboard place of the list with the hand of its kind.
    void PressPlace(const std::shared_ptr<CMinigameObject>& place, std::shared_ptr<CMinigameObject>& held,
                    const std::shared_ptr<CMinigameObject>& otherHeld);
    void InsertInventoryKey(size_t n);
    void ReturnKey(std::shared_ptr<CMinigameObject>& held, const KeyList& places);
    void CheckAllInserted();
    void PrintLetter(size_t n);
    void PrintAll();
    void StartPrinting();
    bool HoldsInventoryItem() const;
    // Calls the press handler of the list the piece belongs to.
    void Dispatch(const std::shared_ptr<CRttiClass>& piece);
    std::shared_ptr<CMinigameObject> GestureTarget(const std::shared_ptr<CRttiClass>& sender, const vec2& position,
                                                   const std::shared_ptr<CHierarchyObject>& under,
                                                   float samePlaceDistance) const;
    void MoveCursorPanelTo(const vec2& globalPosition);
    void SetKeysPlayable(bool on);

    // Reflected.
    reference_ptr<IHierarchyObject> m_LettersRoot;
    reference_ptr<IHierarchyObject> m_NumbersRoot;
    reference_ptr<CHierarchyObject> m_LabelsRoot;
    reference_ptr<IHierarchyObject> m_LooseLettersRoot;
    reference_ptr<IHierarchyObject> m_LooseNumbersRoot;
    float m_LetterPrintTime = 0.3f;
    std::string m_ExpectedWord;
    reference_ptr<CWidget> m_Lever;
    vec2 m_DragOffset;
    reference_ptr<CPanel> m_CursorPanel;

    // Run-time state.
    KeyList m_Letters;
    KeyList m_Numbers;
    KeyList m_LooseKeys;
    std::vector<std::shared_ptr<CLabel>> m_Labels;
    std::shared_ptr<CMinigameObject> m_HeldLetter;
    std::shared_ptr<CMinigameObject> m_HeldNumber;
    bool m_Printing = false;
    size_t m_PrintIndex = 0;
    float m_PrintTimer = 0.0f;
    // The keys the skip puts in; their print is the default expected word.
    std::string m_SolutionKey;
    std::string m_SolutionCode;
};

} // namespace Kelvo
