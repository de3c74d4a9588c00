// Dice and links between pairs of dice: a click turns a die to its next side,
// a link shows its good picture while its two dice add up to its sum. Solved
// in the frame in which every link is good; a skip turns every die to its
// stored side.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CDiceObject : public CPanel
{
    KELVO_DECLARE_CLASS(CDiceObject, CPanel)

public:
    CDiceObject();
    ~CDiceObject() override;

    uint32_t GetValue() const { return m_Value; }
    void SetValue(uint32_t value) { m_Value = value; }
    void SetSkipValue(uint32_t value) { m_SkipValue = value; }
    void SetLocked(bool on) { m_Locked = on; }
    std::vector<std::string>& Textures() { return m_Textures; }
    // The skip: the stored side, shown when it is one.
    void ShowSkipValue();

    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    // A left click or a touch turns an unlocked die.
    void OnClick(int32_t kind, const vec2& position) override;

private:
    // The side of the value when it is one; a repeated name is loaded again.
    void ShowValue(bool reload);

    std::vector<std::string> m_Textures;
    uint32_t m_Value = 0;
    uint32_t m_SkipValue = 0;
    bool m_Locked = false;
};

class CDiceLink : public CPanel
{
    KELVO_DECLARE_CLASS(CDiceLink, CPanel)

public:
    CDiceLink();
    ~CDiceLink() override;

    // Shows the good or bad picture; false, picture kept, while a die is missing.
    bool CheckSum();
    void SetDice(const std::shared_ptr<CDiceObject>& first, const std::shared_ptr<CDiceObject>& second);
    void SetSum(uint32_t sum) { m_Sum = sum; }
    void SetTextures(const std::string& good, const std::string& bad)
    {
        m_GoodTexture = good;
        m_BadTexture = bad;
    }

    void OnLoad() override;

private:
    std::string m_GoodTexture;
    std::string m_BadTexture;
    reference_ptr<CDiceObject> m_FirstDice;
    reference_ptr<CDiceObject> m_SecondDice;
    uint32_t m_Sum = 0;

    // Set by the load: the next picture is loaded even when its name is kept.
    bool m_ReloadPicture = false;
};

class CDiceMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CDiceMinigame, CBaseMinigame)

public:
    CDiceMinigame();
    ~CDiceMinigame() override;

    const std::vector<std::weak_ptr<CDiceObject>>& GetDice() const { return m_DiceList; }
    const std::vector<std::weak_ptr<CDiceLink>>& GetLinks() const { return m_LinkList; }

    void Update(float seconds) override;
    // The dice stop taking input first.
    void FinishMinigame() override;
    // Every link and die of the whole map.
    void InitMinigame() override;
    void PerformSkip() override;

private:
    // Every link's picture is refreshed, also after a failing one.
    bool CheckEveryLink();

    std::vector<std::weak_ptr<CDiceLink>> m_LinkList;
    std::vector<std::weak_ptr<CDiceObject>> m_DiceList;
};

} // namespace Kelvo
