// The standard list's picture: one label per item name, counted "found/total"
// for names several items share, coloured by the list's style, laid out in
// columns, with the list's label scenarios on completed and switched-off names.
#pragma once

#include "game/hidden_object/HOEffects.h"

namespace Kelvo {

class CHOStdEffects : public CHOEffects
{
public:
    using CHOEffects::CHOEffects;

    void UpdateList(const std::vector<std::weak_ptr<CHOItemBase>>& items, const std::shared_ptr<CHOItemBase>& found,
                    const std::string& callback) override;
};

} // namespace Kelvo
