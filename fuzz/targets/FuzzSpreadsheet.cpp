#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/engine/Spreadsheet.h"

namespace Kelvo::Fuzz {

bool ReadDictionary(const uint8_t* data, size_t size, TextDictionary& texts)
{
    // The reader takes its XML parser from the core.
    StartEngine();
    // Both worksheet names the dictionary loader accepts.
    std::shared_ptr<IStreamReader> stream = BytesStream(data, size, "fuzz.xml");
    if (ReadSpreadsheet(stream, texts, "Worksheet"))
        return true;
    stream->Seek(0);
    return ReadSpreadsheet(stream, texts, "ss:Worksheet");
}

int FuzzSpreadsheet(const uint8_t* data, size_t size)
{
    TextDictionary texts;
    ReadDictionary(data, size, texts);
    for (const auto& [id, text] : texts)
        DecodeXmlEntities(text);
    return 0;
}

} // namespace Kelvo::Fuzz
