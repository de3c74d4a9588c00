#include "resources/ResourceFactories.h"

#include "resources/images/ImageReaders.h"
#include "resources/interface/ImageData.h"

namespace Kelvo {

void InstallResourceFactories()
{
    SImageDecoders& decoders = ImageDecoders();
    decoders.m_LoadPngImage = &LoadPngImage;
    decoders.m_LoadJpegImage = &LoadJpegImage;
}

} // namespace Kelvo
