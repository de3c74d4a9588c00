#include "sound/backend/DecoderBase.h"

#include "sound/backend/DecodePool.h"

namespace Kelvo {

cDecoderBase::cDecoderBase()
{
    DecodePoolAddDecoder();
}

cDecoderBase::~cDecoderBase()
{
    DecodePoolRemoveDecoder();
}

} // namespace Kelvo
