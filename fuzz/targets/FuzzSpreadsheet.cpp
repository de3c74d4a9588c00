#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/engine/Spreadsheet.h"

namespace Kelvo::Fuzz {

int FuzzSpreadsheet(const uint8_t* data, size_t size)
{
    TextDictionary texts;
    ReadSpreadsheet(BytesStream(data, size, "fuzz.xml"), texts, "Texts");
    for (const auto& [id, text] : texts)
        DecodeXmlEntities(text);
    return 0;
}

} // namespace Kelvo::Fuzz
