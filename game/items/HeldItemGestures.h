// The gesture hooks of every widget that carries an item for the inventory
// (slots, item objects, item boxes): drags and grabs on the widget go to the
// global inventory, when there is one, and carry the item, never the widget.
// Only the starts name the widget's item. The reflected class derives from
// the template with its reflected base as the argument and names that base in
// its class declaration (the template is no class of the registry).
#pragma once

#include "platform/input/GestureEventInfo.h"

#include <memory>

namespace Kelvo {

class CItem;
class CWidget;

namespace HeldItemGestures {
void DragStart(SDragGestureEventInfo& info, const std::shared_ptr<CWidget>& object, const std::shared_ptr<CItem>& item);
void DragUpdate(SDragGestureEventInfo& info);
void DragEnd(SDragGestureEventInfo& info);
void DragCancel();
void GrabStart(SGrabGestureEventInfo& info, const std::shared_ptr<CWidget>& object, const std::shared_ptr<CItem>& item);
void GrabUpdate(SGrabGestureEventInfo& info, const std::shared_ptr<CWidget>& object);
void GrabEnd(SGrabGestureEventInfo& info, const std::shared_ptr<CWidget>& object);
void GrabCancel();
} // namespace HeldItemGestures

template <class Base>
class cHeldItemGestures : public Base
{
public:
    // The item a drag or grab starting on the widget takes.
    virtual std::shared_ptr<CItem> GetGestureItem() = 0;

    void HandleDragStart(SDragGestureEventInfo& info) override
    {
        HeldItemGestures::DragStart(info, this->template SelfAs<CWidget>(), GetGestureItem());
    }
    void HandleDragUpdate(SDragGestureEventInfo& info) override { HeldItemGestures::DragUpdate(info); }
    void HandleDragEnd(SDragGestureEventInfo& info) override { HeldItemGestures::DragEnd(info); }
    void HandleDragCancel(SDragGestureEventInfo&) override { HeldItemGestures::DragCancel(); }
    void HandleGrabStart(SGrabGestureEventInfo& info) override
    {
        HeldItemGestures::GrabStart(info, this->template SelfAs<CWidget>(), GetGestureItem());
    }
    void HandleGrabUpdate(SGrabGestureEventInfo& info) override
    {
        HeldItemGestures::GrabUpdate(info, this->template SelfAs<CWidget>());
    }
    void HandleGrabEnd(SGrabGestureEventInfo& info) override
    {
        HeldItemGestures::GrabEnd(info, this->template SelfAs<CWidget>());
    }
    void HandleGrabCancel(SGrabGestureEventInfo&) override { HeldItemGestures::GrabCancel(); }
};

} // namespace Kelvo
