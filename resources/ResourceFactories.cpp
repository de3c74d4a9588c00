#include "resources/ResourceFactories.h"

#include "resources/images/BmpReader.h"
#include "resources/images/DdsReader.h"
#include "resources/images/ImageReaders.h"
#include "resources/interface/ImageData.h"

namespace Kelvo {

void InstallResourceFactories()
{
    SImageDecoders& decoders = ImageDecoders();
    decoders.m_LoadPngImage = &LoadPngImage;
    decoders.m_LoadJpegImage = &LoadJpegImage;
    decoders.m_LoadDdsImage = &LoadDdsImage;
    decoders.m_LoadBmpImage = &LoadBmpImage;
}

} // namespace Kelvo
