#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/filesystem/MemoryStream.h"
#include "scenario/TrackData.h"

#include <string>

namespace Kelvo::Fuzz {

// A packed key record; what reads is written again and every key is asked
// for its time, mode and each typed value.
int FuzzTrackKeys(const uint8_t* data, size_t size)
{
    std::shared_ptr<IStreamReader> reader = BytesStream(data, size, "fuzz.track");
    std::shared_ptr<CTrackData> keys = ReadTrackData(*reader);
    if (!keys)
        return 0;
    CMemoryStreamWriter writer;
    keys->Save(writer);
    const int count = static_cast<int>(keys->GetKeyCount());
    for (int i = -1; i <= count; ++i) {
        float time = 0.0f;
        int mode = 0;
        keys->GetKeyTime(i, time);
        keys->GetBlendMode(i, mode);
        std::string text;
        vec3 v3;
        vec2 v2;
        color c;
        bool b = false;
        float f = 0.0f;
        keys->GetString(i, text);
        keys->GetVec3(i, v3);
        keys->GetVec2(i, v2);
        keys->GetColor(i, c);
        keys->GetBool(i, b);
        keys->GetFloat(i, f);
        keys->KeyValuesEqual(i, count - 1 - i);
    }
    return 0;
}

} // namespace Kelvo::Fuzz
