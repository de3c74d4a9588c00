#include "fuzz/FuzzTargets.h"

#include "core/engine/LocaleSystem.h"
#include "core/engine/Spreadsheet.h"
#include "core/engine/interface/ILocaleEditor.h"

namespace Kelvo::Fuzz {

// A dictionary read as the loader reads one, handed to a localisation system
// (no core, so it loads nothing of its own); every text is then expanded,
// references to other texts included.
int FuzzLocale(const uint8_t* data, size_t size)
{
    TextDictionary texts;
    ReadDictionary(data, size, texts);
    std::shared_ptr<CLocaleSystem> system = CLocaleSystem::Create();
    if (!system)
        return 0;
    system->GetEditor()->ReplaceTexts(texts);
    std::string out;
    for (const auto& entry : texts)
        system->GetText(entry.first.c_str(), out);
    return 0;
}

} // namespace Kelvo::Fuzz
