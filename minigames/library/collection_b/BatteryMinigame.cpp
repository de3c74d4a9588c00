#include "minigames/library/collection_b/BatteryMinigame.h"

#include "core/base/NumberParsing.h"
#include "core/base/TextConversions.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/items/ItemBox.h"
#include "minigames/framework/MapObjectsOfType.h"
#include "scenario/Scenario.h"
#include "widgets/Label.h"

#include <algorithm>

namespace Kelvo {

namespace {

constexpr float kColourScale = 0.003921569f;
constexpr color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Out of the int range counts 0, as an empty part does.
int32_t TagPartValue(const std::string& part)
{
    int value = 0;
    const int length = static_cast<int>(std::min<size_t>(part.size(), 0x7fffffff));
    if (!ParseInt(part.c_str(), length, value))
        return 0;
    return value;
}

} // namespace

void ReadBatteryItemTag(const std::string& tag, int32_t& value, color& colour)
{
    value = 0;
    colour = kWhite;
    std::vector<std::string> parts;
    SplitByChar(tag, ':', parts);
    if (parts.size() < 4)
        return;
    value = TagPartValue(parts[0]);
    colour = color(static_cast<float>(TagPartValue(parts[1])) * kColourScale,
                   static_cast<float>(TagPartValue(parts[2])) * kColourScale,
                   static_cast<float>(TagPartValue(parts[3])) * kColourScale, 1.0f);
}

// ---- the link ----

KELVO_REGISTER_CLASS(CBatteryLink, 0)

bool CBatteryLink::DeclareClass(CClassDeclaration<CBatteryLink>& c)
{
    using C = CBatteryLink;
    c.Field<&C::m_RequiredValue>("Required Val");
    c.Field<&C::m_Box1>("Item Box1");
    c.Field<&C::m_Box2>("Item Box2");
    c.Field<&C::m_Box3>("Item Box3");
    c.Field<&C::m_Box4>("Item Box4");
    c.Field<&C::m_Label>("Label");
    c.Field<&C::m_OnScenario>("On Scenario");
    c.Field<&C::m_OffScenario>("Off Scenario");
    c.Field<&C::m_On>("On").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Sum>("Sum").Flags(FIELD_FLAG_MARKED);
    return true;
}

CBatteryLink::CBatteryLink() = default;

CBatteryLink::~CBatteryLink() = default;

void CBatteryLink::SetBox(size_t index, const std::shared_ptr<CItemBox>& box)
{
    if (index < kBoxCount)
        *Boxes()[index] = reference_ptr<CItemBox>(box);
}

void CBatteryLink::SetLabel(const std::shared_ptr<CLabel>& label)
{
    m_Label = reference_ptr<CLabel>(label);
}

void CBatteryLink::SetScenarios(const std::shared_ptr<CScenario>& on, const std::shared_ptr<CScenario>& off)
{
    m_OnScenario = reference_ptr<CScenario>(on);
    m_OffScenario = reference_ptr<CScenario>(off);
}

void CBatteryLink::GetItemValue(const std::shared_ptr<CHierarchyObject>& item, int32_t& value, color& colour)
{
    value = 0;
    colour = kWhite;
    if (auto widget = std::dynamic_pointer_cast<CWidget>(item))
        ReadBatteryItemTag(widget->GetTag(), value, colour);
}

void CBatteryLink::Update(float seconds)
{
    CPanel::Update(seconds);
    std::array<std::shared_ptr<CItemBox>, kBoxCount> boxes;
    bool changed = false;
    const auto fields = Boxes();
    for (size_t i = 0; i < kBoxCount; ++i) {
        boxes[i] = fields[i]->Get();
        if (boxes[i] && boxes[i]->GetInsertedItem() != m_BoxItems[i].lock())
            changed = true;
    }
    if (!changed)
        return;
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    int32_t sum = 0;
    bool anyEmpty = false;
    for (size_t i = 0; i < kBoxCount; ++i) {
        if (!boxes[i])
            continue;
        std::shared_ptr<CHierarchyObject> item = boxes[i]->GetInsertedItem();
        m_BoxItems[i] = item;
        int32_t value = 0;
        color colour;
        GetItemValue(item, value, colour);
        boxes[i]->SetColor(colour);
        anyEmpty = anyEmpty || !item;
        // Wraps like the stored int instead of overflowing.
        sum = static_cast<int32_t>(static_cast<uint32_t>(sum) + static_cast<uint32_t>(value));
    }
    if (sum != m_Sum) {
        m_Sum = sum;
        if (std::shared_ptr<CLabel> label = m_Label.Get())
            label->SetText(std::to_string(m_Sum));
    }
    const bool on = m_Sum == m_RequiredValue && !anyEmpty;
    if (on == m_On)
        return;
    m_On = on;
    if (std::shared_ptr<CScenario> scenario = (on ? m_OnScenario : m_OffScenario).Get())
        scenario->Play();
}

// ---- the minigame ----

KELVO_REGISTER_CLASS(CBatteryMinigame, 0)

bool CBatteryMinigame::DeclareClass(CClassDeclaration<CBatteryMinigame>&)
{
    return true;
}

CBatteryMinigame::CBatteryMinigame() = default;

CBatteryMinigame::~CBatteryMinigame() = default;

void CBatteryMinigame::CollectBatteryLinks(const std::shared_ptr<CHierarchyObject>& root,
                                           std::vector<std::shared_ptr<CBatteryLink>>& links)
{
    for (const std::shared_ptr<CBatteryLink>& link : FindSubtreeObjectsOfType<CBatteryLink>(root))
        links.push_back(link);
}

void CBatteryMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if ((map && map->IsEditorHierarchy()) || !IsActive())
        return;
    if (!m_LinksCollected) {
        m_LinksCollected = true;
        m_Links.clear();
        CollectBatteryLinks(GetSelf(), m_Links);
    }
    if (m_Links.empty())
        return;
    for (const std::shared_ptr<CBatteryLink>& link : m_Links)
        if (!link->IsOn())
            return;
    FinishMinigame();
}

} // namespace Kelvo
