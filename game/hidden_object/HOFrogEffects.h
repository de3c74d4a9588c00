// The frog list's picture: the frog elements in one row across the labels
// area, an effect on each found piece, and a completion (the pieces fly to
// or fade at the completed picture, which is then shown) once every piece
// of an element has arrived.
#pragma once

#include "game/hidden_object/HOEffects.h"

namespace Kelvo {

class CFrogElement;
class CFrogItem;

class CHOFrogEffects : public CHOEffects
{
public:
    // The completion's fade when it is not instant.
    static constexpr float kCompletionSeconds = 1.5f;

    using CHOEffects::CHOEffects;

    void UpdateList(const std::vector<std::weak_ptr<CHOItemBase>>& items, const std::shared_ptr<CHOItemBase>& found,
                    const std::string& callback) override;
    void HideElements(const std::vector<std::weak_ptr<CHOItemBase>>& items) override;

    // Lays the elements out in one row across the labels area, moving them under it.
    void LayoutFrogElements(const std::vector<std::shared_ptr<CFrogElement>>& elements);
    void HideCompletedImage(const std::shared_ptr<CFrogElement>& element);
    // The pieces fly to or fade at the completed picture, which is then
    // shown; true when the callback will be told.
    bool CompleteElement(const std::shared_ptr<CFrogElement>& element, bool instant, const std::string& callback);
    // The flying copies of pieces that have arrived leave the map: the
    // pieces' own images show them in the list.
    void RemoveArrivedCopies(const std::vector<std::shared_ptr<CFrogItem>>& frogs);
};

} // namespace Kelvo
