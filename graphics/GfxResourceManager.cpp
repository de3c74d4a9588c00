#include "graphics/GfxResourceManager.h"

#include "graphics/GfxImage.h"

namespace Kelvo {

// Made once here; the font manager's instantiation joins it with the fonts.
template class CResourceManager<CGfxImage>;

} // namespace Kelvo
