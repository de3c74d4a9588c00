// The scene element the player uses items on and which changes its look as
// the game goes on: a lock that takes a key, a machine that takes a part.
// Its map scripts it through action lists; the element chooses the list: a
// click by its cursor type, an item by whether the held item is collectable,
// and it gives the wrong-item reaction when no item action accepts the item.
// Its look is one of its named states or "Default". Under the pointer it
// requests its cursor, shows a cursor-context text and fades in a glow.
#pragma once

#include "game/objects/ElementGlow.h"
#include "game/objects/GameObject.h"
#include "logic/actions/MinigameTargets.h"
#include "logic/actions/ObjectStateTargets.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CActionLogic;
class CActiveElement;

// One named look of an active element, placed under it in its "States" list.
class CActiveElementState : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CActiveElementState, CHierarchyObject)

public:
    CActiveElementState();
    ~CActiveElementState() override;

    // The first active element above the state; empty when there is none.
    std::shared_ptr<CActiveElement> GetOwnerElement() const;
    const std::string& GetStateName() const { return m_StateName; }
    const std::string& GetStateImage() const { return m_StateImage; }
    float GetMeasuredWidth() const { return m_Width; }
    float GetMeasuredHeight() const { return m_Height; }
    bool IsSizeOk() const { return m_SizeOk; }

    // A new "State Image" is measured through the owning element.
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

private:
    std::string m_StateName;
    std::string m_StateImage;
    float m_Width = 10.0f;
    float m_Height = 10.0f;
    bool m_SizeOk = true;
};

class CActiveElement : public CGameObject, public IStateSwitch, public ICursorTypeHolder
{
    KELVO_DECLARE_CLASS(CActiveElement, CGameObject)

public:
    static constexpr int32_t kCursorPriority = 5;
    static constexpr const char* kDefaultState = "Default";
    static constexpr const char* kCloseUpCursor = "Close Up";
    static constexpr const char* kSpeechCursor = "Speech";
    static constexpr const char* kUseCursor = "Use";
    static constexpr const char* kCloseUpSound = "Close_up";
    static constexpr const char* kWrongItemSound = "Item_Wrong_Use";

    CActiveElement();
    ~CActiveElement() override;

    // "Default" takes "Default Texture" and the default size; another name
    // the first state of that name. False, changing nothing, for an unknown
    // name. The size is applied only when asked and not both 0.
    bool SetState(const std::string& name, bool applySize) override;
    std::string GetCurrentState() override { return m_CurState; }
    // "Default", then every state's name in list order.
    virtual void GetStateNames(std::vector<std::string>& names);
    // The first state of "States" with exactly that name.
    std::shared_ptr<CActiveElementState> FindState(const std::string& name);
    // Runs the click lists; a probe answers whether the first list would act.
    bool UseWithoutItem(bool probe);
    // Runs the item list for the held item; the wrong-item reaction when it
    // has actions and none accepted, never in a probe.
    void UseHeldItem(bool probe);
    // The actions of the event's list, in list order.
    void CollectEventActions(const std::string& eventName, std::vector<std::shared_ptr<CActionLogic>>& actions);
    // The cursor request and cursor-context text, as hovered or not.
    void UpdateHoverCursor();
    // Stores the name; an active element shows the new cursor at once.
    void SetCursorType(const std::string& type) override;
    // The image's source size, loaded through the element's own texture,
    // which is then set back. False when the image has no content.
    bool MeasureTexture(const std::string& imageName, float& width, float& height);

    bool IsHovered() const { return m_Hovered; }
    const std::string& GetCursorType() const { return m_CursorType; }
    const CElementGlow& GetGlow() const { return m_Glow; }

    void Update(float seconds) override;
    bool CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys) override;
    void CollectFontTexts(FontTextList& texts) override;
    void PreloadResources(bool fromFile) override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void ApplyColorToGfxObjects() override;
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnClick(int32_t kind, const vec2& position) override;
    void UseObject(bool flag) override;
    // The item passed in is not looked at: what counts is the held item.
    void UseOnObject(const std::shared_ptr<CHierarchyObject>& item) override;
    void TestUseOnObject() override { UseHeldItem(true); }
    void TestUseObject() override { UseWithoutItem(true); }
    const std::string& GetActionHintText() override { return m_ActionHint; }
    const std::string& GetSwitcherHintText() override { return m_SwitcherHint; }

private:
    // The reflected "UseOnObject", which takes the item the inventory drops.
    void UseOnObjectWithItem(const std::shared_ptr<CItem>&) { UseOnObject(nullptr); }

    std::string m_DefaultTexture;
    float m_DefTexWidth = 10.0f;
    float m_DefTexHeight = 10.0f;
    std::string m_CurState = kDefaultState;
    std::string m_ActionHint;
    std::string m_SwitcherHint;
    std::string m_CursorType = kUseCursor;
    std::string m_CustomUseCursor;
    std::string m_CursorContext;

    bool m_Hovered = false;
    CElementGlow m_Glow{CObjectHighlightSettings::ACTIVE_ELEMENT};
};

} // namespace Kelvo
