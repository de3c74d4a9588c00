// Letters: a word puzzle of letter items used on letter boxes, won in two
// parts: first every ordinary box must hold its wanted letter, then every
// special box; all the while every letter of the map must sit in some box.
#pragma once

#include "core/reflection/Reference.h"
#include "game/items/Item.h"
#include "game/items/ItemBox.h"
#include "minigames/framework/BaseMinigame.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CPanel;

class CLetterItem : public CItem
{
    KELVO_DECLARE_CLASS(CLetterItem, CItem)

public:
    const std::string& GetSecondTextureName() const { return m_SecondTextureName; }
    const std::string& GetSpecialName() const { return m_SpecialName; }
    void SetSecondTextureName(const std::string& name) { m_SecondTextureName = name; }
    void SetSpecialName(const std::string& name) { m_SpecialName = name; }

private:
    std::string m_SecondTextureName;
    std::string m_SpecialName;
};

class CLetterItemBox : public CItemBox
{
    KELVO_DECLARE_CLASS(CLetterItemBox, CItemBox)

public:
    bool IsSpecial() const { return m_Special; }
    void SetSpecial(bool on) { m_Special = on; }
    void SetLetterDisplayPanel(const std::shared_ptr<CPanel>& panel);
    bool IsGoodItemName(const std::string& name) const { return name == GetGoodItemPattern(); }
    bool WantsLetter() const { return !GetGoodItemPattern().empty(); }
    // The inserted item is a letter whose "Special Name" is the wanted one.
    bool HoldsWantedLetter() const;

    bool AcceptsItem(const std::shared_ptr<CItem>& item) override;
    void UseOnObject(const std::shared_ptr<CHierarchyObject>& item) override;
    void ItemReturnedToMap() override;
    void OnClick(int32_t kind, const vec2& position) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;

private:
    std::shared_ptr<CLetterItem> InsertedLetter() const;
    bool IsInsertedItemFlying() const;
    // "OnGoodItemInsertedAndFlightFinished" for a named, wanted letter.
    void RaiseGoodLetterEvent(const CLetterItem& letter);

    bool m_Special = false;
    reference_ptr<CPanel> m_LetterDisplayPanel;
};

class CLettersMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CLettersMinigame, CBaseMinigame)

public:
    bool IsLetterInAnyBox(const std::shared_ptr<CLetterItem>& letter) const;
    bool IsFirstPartCompleted() const { return m_FirstPartCompleted; }

    void Update(float seconds) override;
    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Destroy() override;
    void FinishMinigame() override;
    void InitMinigame() override;
    void OnMinigameStart() override;
    void PerformSkip() override;

private:
    bool AreAllLettersInBoxes() const;
    // In play, every letter in a box and the current part's boxes filled:
    // the next test ends the part.
    bool IsPartDone();
    // The first part completed, or the second won.
    void EndPart();
    // The boxes of the current part that want a letter hold it.
    bool IsCurrentPartDone() const;
    // Switches on the boxes whose "Special Box" equals the flag, off the others.
    void SwitchBoxes(bool specialOn);
    // Offers the first unmarked letter the filter takes to every empty box.
    template <class Filter>
    void FillEmptyBoxes(std::vector<bool>& marked, Filter takes);

    bool m_FirstPartCompleted = false;

    std::vector<std::weak_ptr<CLetterItem>> m_Letters;
    std::vector<std::weak_ptr<CLetterItemBox>> m_Boxes;
};

} // namespace Kelvo
