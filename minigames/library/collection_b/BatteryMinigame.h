// Battery links made of item boxes: each inserted item's tag carries a value
// and a colour; a link adds up the values of its boxes, shows the sum on its
// label and tints every box in its item's colour. A link is on while every
// box it refers to is filled and the sum is the one it needs; the minigame is
// won in the frame in which every link below it is on.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "widgets/Panel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CItemBox;
class CLabel;
class CScenario;

// An item tag "value:red:green:blue" (more parts are ignored): the value and
// the colour (components of 0 to 255, alpha 1). Fewer than four parts give
// 0 and white; a part that is empty, no number or beyond the int range
// counts 0. Hexadecimal with "0x" is read as well.
void ReadBatteryItemTag(const std::string& tag, int32_t& value, color& colour);

class CBatteryLink : public CPanel
{
    KELVO_DECLARE_CLASS(CBatteryLink, CPanel)

public:
    static constexpr size_t kBoxCount = 4;

    CBatteryLink();
    ~CBatteryLink() override;

    // The item's value and colour by its tag; 0 and white without an item.
    virtual void GetItemValue(const std::shared_ptr<CHierarchyObject>& item, int32_t& value, color& colour);

    bool IsOn() const { return m_On; }
    int32_t GetSum() const { return m_Sum; }
    void SetRequiredValue(int32_t value) { m_RequiredValue = value; }
    void SetBox(size_t index, const std::shared_ptr<CItemBox>& box);
    void SetLabel(const std::shared_ptr<CLabel>& label);
    void SetScenarios(const std::shared_ptr<CScenario>& on, const std::shared_ptr<CScenario>& off);

    // Works only in frames in which a box got, lost or changed its item.
    void Update(float seconds) override;

private:
    // The four box fields in order.
    std::array<reference_ptr<CItemBox>*, kBoxCount> Boxes() { return {&m_Box1, &m_Box2, &m_Box3, &m_Box4}; }

    int32_t m_RequiredValue = 0;
    reference_ptr<CItemBox> m_Box1;
    reference_ptr<CItemBox> m_Box2;
    reference_ptr<CItemBox> m_Box3;
    reference_ptr<CItemBox> m_Box4;
    reference_ptr<CLabel> m_Label;
    reference_ptr<CScenario> m_OnScenario;
    reference_ptr<CScenario> m_OffScenario;
    bool m_On = false;
    int32_t m_Sum = 0;

    // The item last seen in each box.
    std::array<std::weak_ptr<CHierarchyObject>, kBoxCount> m_BoxItems;
};

class CBatteryMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CBatteryMinigame, CBaseMinigame)

public:
    CBatteryMinigame();
    ~CBatteryMinigame() override;

    // The links of the subtree, an object before its children.
    static void CollectBatteryLinks(const std::shared_ptr<CHierarchyObject>& root,
                                    std::vector<std::shared_ptr<CBatteryLink>>& links);
    const std::vector<std::shared_ptr<CBatteryLink>>& GetLinks() const { return m_Links; }

    // Collects the links in the first active frame, once; wins when all are on.
    void Update(float seconds) override;

private:
    bool m_LinksCollected = false;
    std::vector<std::shared_ptr<CBatteryLink>> m_Links;
};

} // namespace Kelvo
