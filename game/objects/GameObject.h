// The base of everything in a scene the player can use: items, item boxes,
// active and passive elements, switchers and minigames. It adds activation,
// glimmering, the hint system's questions, the second item system's use of an
// item on the object and the dropping of any item on it.
#pragma once

#include "core/reflection/FunctionSignature.h"
#include "game/objects/LogicObject.h"
#include "logic/actions/EffectTargets.h"
#include "logic/actions/ItemTargets.h"
#include "logic/actions/ObjectStateTargets.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CItem;

// Scene objects take items in reflected functions ("UseOnObject",
// "InsertItem"), but the item class is built above this folder: such an
// argument is described by the class registered as "CItem". Every source
// that knows the item class includes this first, so all agree.
template <>
struct ArgumentRecord<std::shared_ptr<CItem>>
{
    static std::shared_ptr<CTypeInfo> Get() { return FindClassByName("CItem"); }
};

enum : uint32_t
{
    // "No glimmering": the hint system never makes the object glimmer.
    OBJECT_FLAG_NO_GLIMMERING = 0x80000000u,
};

class CGameObject : public CLogicObject, public IDeactivatable, public IActivatable, public IGlimmeringSwitch
{
    KELVO_DECLARE_CLASS(CGameObject, CLogicObject)

public:
    CGameObject();
    ~CGameObject() override;

    // Visible in the tree, taking input and input-enabled.
    bool IsActive() override;

    // Clears "No Input".
    void Activate() override;
    // Sets "No Input".
    void Deactivate() override;
    virtual void SetActive(bool active);
    virtual bool CanGlimmer();
    // Whether an item the player holds could be used here now.
    virtual bool IsItemUseAvailable() { return false; }
    // Whether a click would do something now.
    virtual bool IsUseAvailable() { return false; }
    // Run the item-use and click logic while the actions' probe mode is on.
    virtual void TestUseOnObject() {}
    virtual void TestUseObject() {}
    virtual bool AllowsHintIndicator() { return true; }
    virtual bool HasOwnHint() { return false; }
    virtual void ShowOwnHint() {}
    // Appends the items the object holds.
    virtual void CollectItems(std::vector<std::shared_ptr<CHierarchyObject>>& /*items*/) {}
    // The texts live as long as the object.
    virtual const std::string& GetActionHintText();
    virtual const std::string& GetSwitcherHintText();
    virtual bool CanPickUp() { return false; }
    virtual const std::string& GetPickUpHintText();
    virtual void RequestHintRefresh();
    // Runs "OnUseItem" with the instance as the item in use; true when an
    // action fired (or, in probe mode, would fire). False without an instance.
    virtual bool UseItem(const std::shared_ptr<CHierarchyObject>& instance);
    virtual void UseItemByValue(const std::shared_ptr<CHierarchyObject>& instance);
    // With an item the inventory uses it on the object; without one the
    // object takes a left click at (0, 0).
    virtual void OnItemDropped(const std::shared_ptr<CHierarchyObject>& item);

    // Leaves every other flag and tells no field.
    void SetGlimmeringEnabled(bool enabled) override;
    void FadeInDefault();
    void FadeOutDefault();
    float GetFadeTime() const { return m_FadeTime; }

protected:
    // Closes every comment shown, through the registered comment hider.
    static void HideComments();
    // The minor comment's font with each hint text, when the comments give that font.
    static void AddHintFontTexts(std::initializer_list<const std::string*> texts, FontTextList& out);
    // The HUD's cursor-context font with the text, when the HUD gives a font.
    static void AddCursorContextFontText(const std::string& text, FontTextList& out);

private:
    float m_FadeTime = 0.35f;
};

} // namespace Kelvo
