// The resources subsystem's image decoders and makers, installed for a test's life.
#pragma once

#include "core/engine/interface/EngineHooks.h"
#include "core/engine/interface/MeskServices.h"
#include "resources/ResourceFactories.h"
#include "resources/interface/ImageData.h"

namespace Kelvo::Test {

class ScopedImageDecoders
{
public:
    ScopedImageDecoders() { InstallResourceFactories(); }
    ~ScopedImageDecoders()
    {
        ImageDecoders() = SImageDecoders();
        EngineHooks().m_CreateAtlasManager = nullptr;
        MeskFactories().m_CreateImageParser = nullptr;
    }
    ScopedImageDecoders(const ScopedImageDecoders&) = delete;
    ScopedImageDecoders& operator=(const ScopedImageDecoders&) = delete;
};

} // namespace Kelvo::Test
