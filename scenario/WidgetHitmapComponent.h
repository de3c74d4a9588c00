// An editing aid under a widget: derives a hit mask from the widget's PNG or
// DDS image and writes it beside the image as "<name>_hitmap.bmp".
#pragma once

#include "widgets/WidgetComponent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CWidget;

class CWidgetHitmapComponent : public CWidgetComponent
{
    KELVO_DECLARE_CLASS(CWidgetHitmapComponent, CWidgetComponent)

public:
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    // The parent widget, or the grandparent when the parent is none.
    std::shared_ptr<CWidget> GetWidget() const;

private:
    void Generate();

    bool m_Generate = false;
    int32_t m_Quality = 0;
    std::string m_Base;
};

} // namespace Kelvo
