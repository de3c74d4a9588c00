#include "graphics/GfxAnimatedElementFactory.h"

#include "graphics/GfxMoviePanel.h"
#include "graphics/GfxStopMotionPanel.h"

namespace Kelvo {

std::shared_ptr<CGfxAnimatedElement> CreateAnimatedElement(const std::string& fileName)
{
    if (std::shared_ptr<CGfxAnimatedElement> stopMotion = CreateStopMotionPanel(fileName))
        return stopMotion;
    return CreateMoviePanel(fileName);
}

} // namespace Kelvo
