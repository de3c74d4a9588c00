#include "resources/info/ResourceNodeValues.h"

#include <algorithm>
#include <iterator>

namespace Kelvo {

float AtlasDownscaleFactor(int32_t code)
{
    static const float kFactors[] = {1.0f, 2.0f, 4.0f, 8.0f, 0.5f, 0.25f, 0.125f};
    if (code < 0 || code >= static_cast<int32_t>(std::size(kFactors)))
        return 1.0f;
    return kFactors[code];
}

bool IsDownscalingCode(int32_t code)
{
    return code >= 1 && code <= 3;
}

float ClampVideoScale(float scale)
{
    return std::clamp(scale, 0.05f, 3.0f);
}

} // namespace Kelvo
