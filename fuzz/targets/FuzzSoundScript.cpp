#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/engine/XMLNodeEx.h"
#include "sound/scripts/SoundInstance.h"

#include <string>
#include <vector>

namespace Kelvo::Fuzz {

// A ".snd" script: read into a sound tree, copied, written and read back.
int FuzzSoundScript(const uint8_t* data, size_t size)
{
    auto element = std::make_shared<CXMLNodeEx>();
    element->Load(BytesStream(data, size, "fuzz.snd"), 0);
    auto root = std::make_shared<CSoundInstance>();
    if (!root->Load(element, true))
        return 0;
    std::vector<std::string> names;
    root->CollectFileNames(names);
    std::shared_ptr<ISoundInstance> copy = root->Clone(false);
    auto written = std::make_shared<CXMLNodeEx>();
    copy->Save(written);
    auto again = std::make_shared<CSoundInstance>();
    again->Load(written, true);
    return 0;
}

} // namespace Kelvo::Fuzz
