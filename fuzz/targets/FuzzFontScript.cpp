#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/base/TextConversions.h"
#include "core/engine/XMLNodeEx.h"
#include "core/engine/creation/Mesk.h"

namespace Kelvo::Fuzz {

// A font definition file: parsed as the engine parses it and read into a core
// of its own, so that the fonts of one input do not pile up in the next.
int FuzzFontScript(const uint8_t* data, size_t size)
{
    StartEngine();
    auto document = std::make_shared<CXMLNodeEx>();
    document->Load(BytesStream(data, size, "fuzz.meskfont"), 0);
    if (!StrIEquals(document->GetName(), "fontscript"))
        return 0;
    CMesk core;
    core.ReadFontScript(*document, "en", 1.0f);
    for (const std::string& name : core.GetFontNames()) {
        SFontDescription font;
        core.GetFontDescription(name, font);
    }
    return 0;
}

} // namespace Kelvo::Fuzz
