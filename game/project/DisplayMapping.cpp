#include "game/project/DisplayMapping.h"

#include "platform/input/IInputPositionsTransformer.h"

namespace Kelvo {

namespace {

constexpr float kFourThree = 1.3333334f;
// The clamp rectangle stops this far inside the screen's far edges.
constexpr float kBoundsInset = 6.0f;

} // namespace

vec2 NativeResolutionAt(uint32_t index)
{
    static const vec2 s_Table[] = {{1024.0f, 768.0f}, {1280.0f, 768.0f}, {1366.0f, 768.0f}};
    return s_Table[index < 3 ? index : 1];
}

float NativeWidthFor(bool widescreenActive, uint32_t index)
{
    if (!widescreenActive)
        return 1024.0f;
    return index == 2 ? 1366.0f : 1280.0f;
}

bool IsWiderThanFourThree(int width, int height)
{
    return height > 0 && static_cast<float>(width) / static_cast<float>(height) > kFourThree;
}

SInputMapping ComputeInputMapping(const vec2& window, bool fullScreen, bool aspectCorrection, const vec2& screen)
{
    SInputMapping mapping;
    mapping.bounds = window;
    const bool hasArea = window.x > 0.0f && window.y > 0.0f && screen.x > 0.0f && screen.y > 0.0f;
    if (!fullScreen || !hasArea)
        return mapping;

    if (aspectCorrection) {
        const float aspect = window.x / window.y;
        if (aspect < screen.x / screen.y) {
            mapping.margins.x = (screen.x - screen.y * aspect) * 0.5f;
            mapping.scale.x = window.x / (screen.x - 2.0f * mapping.margins.x);
        } else {
            mapping.margins.y = (screen.y - screen.x / aspect) * 0.5f;
            mapping.scale.x = window.x / screen.x;
        }
        mapping.scale.y = window.y / (screen.y - 2.0f * mapping.margins.y);
    } else {
        mapping.scale = {window.x / screen.x, window.y / screen.y};
    }
    mapping.bounds = {(screen.x - mapping.margins.x) * mapping.scale.x - kBoundsInset,
                      (screen.y - mapping.margins.y) * mapping.scale.y - kBoundsInset};
    mapping.offset = {-mapping.margins.x, -mapping.margins.y};
    return mapping;
}

void ApplyInputMapping(IInputPositionsTransformer& transformer, const SInputMapping& mapping, const vec2& window)
{
    transformer.SetClampRect(mapping.offset, mapping.bounds);
    transformer.SetValidRect({0.0f, 0.0f}, window);
    transformer.SetOffset(mapping.margins);
    transformer.SetScale(mapping.scale);
}

} // namespace Kelvo
