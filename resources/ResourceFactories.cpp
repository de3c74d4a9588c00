#include "resources/ResourceFactories.h"

#include "core/engine/interface/EngineHooks.h"
#include "core/engine/interface/MeskServices.h"
#include "resources/atlas/MeskAtlasManager.h"
#include "resources/images/BmpReader.h"
#include "resources/images/DdsReader.h"
#include "resources/images/ImageReaders.h"
#include "resources/interface/ImageData.h"
#include "resources/interface/MeskImageParser.h"

namespace Kelvo {

void InstallResourceFactories()
{
    SImageDecoders& decoders = ImageDecoders();
    decoders.m_LoadPngImage = &LoadPngImage;
    decoders.m_LoadJpegImage = &LoadJpegImage;
    decoders.m_LoadDdsImage = &LoadDdsImage;
    decoders.m_LoadBmpImage = &LoadBmpImage;
    EngineHooks().m_CreateAtlasManager = []() -> std::shared_ptr<IMeskAtlasManager> {
        return std::make_shared<CMeskAtlasManager>();
    };
    MeskFactories().m_CreateImageParser = [] { return std::make_shared<CMeskImageParser>(); };
}

} // namespace Kelvo
