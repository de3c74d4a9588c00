#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/engine/XMLNodeEx.h"
#include "resources/interface/MeskImageParser.h"

namespace Kelvo::Fuzz {

// The bytes as an animated image description; every frame names a source
// of the list.
int FuzzImageDescription(const uint8_t* data, size_t size)
{
    CXMLNodeEx root;
    root.Load(BytesStream(data, size, "fuzz.meskimage"), 0);
    CMeskImageParser parser;
    parser.ParseDocument(root);
    for (const SImageFrameRecord& frame : parser.GetFrames())
        if (frame.source < 0 || static_cast<size_t>(frame.source) >= parser.GetSources().size())
            __builtin_trap();
    return 0;
}

} // namespace Kelvo::Fuzz
