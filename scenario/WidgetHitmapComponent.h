// An editing aid under a widget: derives a hit mask from the widget's PNG or
// DDS image and writes it beside the image as "<name>_hitmap.bmp".
#pragma once

#include "widgets/WidgetComponent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CWidget;

// Builds the hit mask of a PNG or DDS image (quality 0: one bit per 2 x 2
// pixels, else per pixel) and writes it through the file system beside the
// image as "<name>_hitmap.bmp", lower-cased. Answers the written name; empty
// when the name is no PNG or DDS name, the image does not decode or no
// stream could be opened for writing (that last one logged).
std::string WriteHitmapBesideImage(const std::string& image, int32_t quality);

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
