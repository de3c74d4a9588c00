// The place where a widget's cursor-context hint is shown: the HUD's label.
// Widgets reach it through this slot so that they need not know the HUD.
#pragma once

#include "core/base/MathTypes.h"

#include <memory>
#include <string>

namespace Kelvo {

class ICursorContextDisplay
{
public:
    virtual ~ICursorContextDisplay() = default;
    virtual void ShowCursorContext(const std::string& textKey, const color& tint, const std::string& background) = 0;
    virtual void HideCursorContext() = 0;
    // The font of the hint label; empty when it has none.
    virtual std::string GetCursorContextFont() = 0;
};

// The HUD sets itself here; empty while no HUD exists.
void SetCursorContextDisplay(const std::weak_ptr<ICursorContextDisplay>& display);
std::shared_ptr<ICursorContextDisplay> GetCursorContextDisplay();

} // namespace Kelvo
