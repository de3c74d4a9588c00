// The resources subsystem's image decoders, installed for a test's life.
#pragma once

#include "resources/ResourceFactories.h"
#include "resources/interface/ImageData.h"

namespace Kelvo::Test {

class ScopedImageDecoders
{
public:
    ScopedImageDecoders() { InstallResourceFactories(); }
    ~ScopedImageDecoders() { ImageDecoders() = SImageDecoders(); }
    ScopedImageDecoders(const ScopedImageDecoders&) = delete;
    ScopedImageDecoders& operator=(const ScopedImageDecoders&) = delete;
};

} // namespace Kelvo::Test
