// The common base of the decoders: every live decoder keeps the decode-buffer
// pool alive.
#pragma once

#include "sound/backend/IDecoder.h"

namespace Kelvo {

class cDecoderBase : public IDecoder
{
public:
    cDecoderBase();
    ~cDecoderBase() override;
    cDecoderBase(const cDecoderBase&) = delete;
    cDecoderBase& operator=(const cDecoderBase&) = delete;
};

} // namespace Kelvo
