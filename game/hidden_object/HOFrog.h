// The pieces of a frog scene: a frog element is a picture in the list made
// of several findable items; a frog item is one such piece, whose place in
// the list is its "Frog element image" inside the element. The items of one
// element share one list name, the element's full name.
#pragma once

#include "core/reflection/Reference.h"
#include "game/hidden_object/HOItem.h"
#include "widgets/Panel.h"
#include "widgets/Widget.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CFrogItem;

class CFrogElement : public CWidget
{
    KELVO_DECLARE_CLASS(CFrogElement, CWidget)

public:
    CFrogElement();
    ~CFrogElement() override;

    void AddItem(const std::shared_ptr<CFrogItem>& item);
    void RemoveItem(const std::shared_ptr<CFrogItem>& item);
    const std::vector<std::shared_ptr<CFrogItem>>& GetItems() const { return m_Items; }
    std::shared_ptr<CPanel> GetCompletedImage() const { return m_CompletedImage.Get(); }
    // Back under the parent and with the name it had at load, when that
    // parent still lives.
    void RestoreParent();
    // Every item found and in the list; true without items.
    bool IsComplete() const;
    // The completed picture shown when the element has items and all are
    // complete, hidden otherwise; nothing in the editor's map.
    void ShowCompletionAsLoaded();

    void OnLoad() override;
    // Breaks the element-item cycle of shared and weak pointers.
    void Destroy() override;

private:
    std::weak_ptr<CHierarchyObject> m_LoadParent;
    std::string m_LoadName;
    std::vector<std::shared_ptr<CFrogItem>> m_Items;
    reference_ptr<CPanel> m_CompletedImage;
};

class CFrogItem : public CHOItemBase
{
    KELVO_DECLARE_CLASS(CFrogItem, CHOItemBase)

public:
    CFrogItem();
    ~CFrogItem() override;

    std::string GetHOItemName() override { return m_ListName; }
    vec2 GetHintPosition() override;
    std::shared_ptr<CHierarchyObject> GetLinkedObject() override { return GetImage(); }
    void StartInScene(bool firstStart) override;
    bool IsFrogItem() override { return true; }
    // A copy is no piece of the element.
    void BecomeFlyingCopy() override;

    std::shared_ptr<CPanel> GetImage() const { return m_Image.Get(); }
    // The nearest frog element above the image, kept once found.
    std::shared_ptr<CFrogElement> GetFrogElement();
    // Found and arrived in the list.
    bool IsComplete() const { return IsItemFound() && IsInInventory(); }

    void OnLoad() override;

private:
    reference_ptr<CPanel> m_Image;
    std::weak_ptr<CFrogElement> m_Element;
    std::string m_ListName;
};

} // namespace Kelvo
