#include "sound/scripts/SoundNodeKinds.h"

#include "sound/scripts/RandomContainer.h"
#include "sound/scripts/Sample.h"
#include "sound/scripts/SequenceContainer.h"

#include <cstring>

namespace Kelvo {

std::shared_ptr<ISoundInstance> MakeSoundNode(const char* typeName)
{
    if (!typeName)
        return {};
    if (std::strcmp(typeName, "CSoundContainer") == 0)
        return std::make_shared<CSoundContainer>();
    if (std::strcmp(typeName, "CRandomContainer") == 0)
        return std::make_shared<CRandomContainer>();
    if (std::strcmp(typeName, "CSequenceContainer") == 0)
        return std::make_shared<CSequenceContainer>();
    if (std::strcmp(typeName, "CSample") == 0)
        return std::make_shared<CSample>();
    return {};
}

} // namespace Kelvo
