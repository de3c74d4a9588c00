// The size of a named picture as the renderer finds it.
#pragma once

#include "core/base/MathTypes.h"
#include "graphics/interface/IGfxImage.h"
#include "graphics/interface/IGfxRenderer.h"

#include <memory>
#include <optional>
#include <string>

namespace Kelvo {

// Nothing without a renderer, a name or a picture. The renderer answers a
// missing file with an empty placeholder, so no size means no picture too:
// measuring by it would scale things to nothing.
inline std::optional<vec2> FindPictureSize(IGfxRenderer* renderer, const std::string& name)
{
    std::shared_ptr<IGfxImage> image = renderer && !name.empty() ? renderer->GetImage(name) : nullptr;
    if (!image || image->GetWidth() == 0 || image->GetHeight() == 0)
        return std::nullopt;
    return vec2{static_cast<float>(image->GetWidth()), static_cast<float>(image->GetHeight())};
}

} // namespace Kelvo
