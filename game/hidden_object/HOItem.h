// The findable objects of a hidden-object scene: the item base with its
// active, found and in-the-list state kept in the object flag word, and the
// ordinary item named by a text key. A left click or a touch on an active
// item picks it; the running list counts it, and the end of its effects puts
// it into the list, hidden.
#pragma once

#include "core/reflection/Reference.h"
#include "game/objects/LogicObject.h"
#include "logic/actions/ObjectStateTargets.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CHOInstance;
class CHOInventory;

enum : uint32_t
{
    HO_ITEM_FLAG_ACTIVE = 0x2000,
    HO_ITEM_FLAG_FOUND = 0x20000000,
    HO_ITEM_FLAG_IN_INVENTORY = 0x40000000,
};

class CHOItemBase : public CPanel, public IHOItemActivation
{
    KELVO_DECLARE_CLASS(CHOItemBase, CPanel)

public:
    CHOItemBase();
    ~CHOItemBase() override;

    // The name shown in the list; the object's name in the base.
    virtual std::string GetHOItemName();
    // The point the hints aim at; the global position in the base.
    virtual vec2 GetHintPosition();
    // The item's label in the list; empty in the base.
    virtual std::shared_ptr<CHierarchyObject> GetLinkedObject();
    // Takes input; on the first start of its scene runs "OnHoSceneStarted".
    virtual void StartInScene(bool firstStart);
    // The item lies inside a close-up content.
    virtual bool HasOwnerObject();
    virtual bool IsFrogItem() { return false; }
    // Called when the item is picked.
    virtual void ExtraHook() {}
    // Turns a fresh clone of a found item into its flying copy: shown,
    // untouchable, found and in the list, and nobody's item.
    virtual void BecomeFlyingCopy();

    // The reflected "PickItem" and "PerformOnFinishedFlightToInventory".
    void PickItem();
    void PerformOnFinishedFlightToInventory();
    void ActivateItem() override;
    void DeactivateItem() override;

    std::shared_ptr<CHOInstance> GetHOInstance() const;
    void SetHOInstance(const std::shared_ptr<CHOInstance>& instance);
    static std::shared_ptr<CHOInventory> GetActiveInventory();

    bool IsItemActive() const { return (m_ObjectFlags & HO_ITEM_FLAG_ACTIVE) != 0; }
    bool IsItemFound() const { return (m_ObjectFlags & HO_ITEM_FLAG_FOUND) != 0; }
    bool IsInInventory() const { return (m_ObjectFlags & HO_ITEM_FLAG_IN_INVENTORY) != 0; }
    // Clears "Item found" and "Item in inventory" (a reset scene).
    void ClearFoundState() { m_ObjectFlags &= ~(HO_ITEM_FLAG_FOUND | HO_ITEM_FLAG_IN_INVENTORY); }
    int32_t GetDifficulty() const { return m_Difficulty; }
    const std::string& GetHintImage() const { return m_HintImage; }

    void OnLoad() override;
    bool HitTest(float x, float y) override;
    void OnClick(int32_t kind, const vec2& position) override;

private:
    void RefreshList();

    int32_t m_Difficulty = 0;
    std::string m_HintImage;
    // A "CHOInstance".
    reference_ptr<CLogicObject> m_InstanceOwner;
};

class CHOItem : public CHOItemBase
{
    KELVO_DECLARE_CLASS(CHOItem, CHOItemBase)

public:
    CHOItem();
    ~CHOItem() override;

    // The localised "HO Item name".
    std::string GetHOItemName() override;
    // The centre of the item's label when it has one.
    vec2 GetHintPosition() override;
    std::shared_ptr<CHierarchyObject> GetLinkedObject() override { return m_Label.Get(); }
    void SetLinkedObject(const std::shared_ptr<CHierarchyObject>& label)
    {
        m_Label = reference_ptr<CHierarchyObject>(label);
    }
    const std::string& GetNameKey() const { return m_NameKey; }

    void OnLoad() override;
    bool CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys) override;
    void CollectFontTexts(FontTextList& texts) override;

private:
    std::string m_NameKey;
    std::string m_DisplayName;
    // Stored, so that a loaded map links its items again to the labels it
    // brings back, whether or not their scene is entered once more.
    reference_ptr<CHierarchyObject> m_Label;
};

} // namespace Kelvo
