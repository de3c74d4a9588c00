#include "sound/backend/NullDevice.h"

namespace Kelvo {

std::shared_ptr<ISoundLow> CNullDevice::CreateSound()
{
    return std::make_shared<CNullSound>();
}

std::shared_ptr<IMusicLow> CNullDevice::CreateMusic()
{
    return std::make_shared<CNullSound>();
}

} // namespace Kelvo
