#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/engine/CurveManager.h"
#include "core/engine/interface/ICurve.h"

#include <vector>

namespace Kelvo::Fuzz {

// A pack is a record count and the records; each record goes through the
// manager's reader, and every curve read is evaluated across its range.
int FuzzCurvePack(const uint8_t* data, size_t size)
{
    std::shared_ptr<IStreamReader> reader = BytesStream(data, size, "fuzz.curves");
    uint32_t count = 0;
    if (reader->ReadUInt(count) != 4)
        return 0;
    CCurveManager manager;
    for (uint32_t i = 0; i < count && !reader->IsEof(); ++i) {
        std::shared_ptr<ICurve> curve = manager.ReadCurve(reader, "fuzz.curves");
        if (!curve)
            continue;
        curve->BuildTable(16);
        const float low = curve->GetMinX();
        const float high = curve->GetMaxX();
        for (int step = 0; step <= 8; ++step) {
            const float x = low + (high - low) * (static_cast<float>(step) / 8.0f);
            curve->Evaluate(x);
            curve->GetValue(x);
        }
    }
    return 0;
}

} // namespace Kelvo::Fuzz
