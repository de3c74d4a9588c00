#include "resources/info/TextureInformationReport.h"

#include "core/base/Log.h"
#include "core/filesystem/IFileSystem.h"
#include "core/filesystem/Stream.h"

#include <functional>

namespace Kelvo {

namespace {

void WriteReportItems(IStreamWriter& writer, const TextureMap& textures,
                const std::function<bool(const TextureDescriptor&)>& listed)
{
    for (const auto& [key, record] : textures) {
        if (listed && (!record || !listed(*record)))
            continue;
        writer.WriteCString("<li>");
        writer.WriteStringData(key);
        writer.WriteCString("</li>");
    }
}

} // namespace

void WriteTextureReport(const std::shared_ptr<IFileSystem>& files, const TextureMap& missing,
                        const TextureMap& unused, const TextureMap& used)
{
    if (!files)
        return;
    const std::shared_ptr<IStreamWriter> writer = files->OpenForWrite("texturesDump.html", "dumps", OPEN_WRITE_OUTSIDE_DATA);
    if (!writer) {
        Log("Texture report: dumps/texturesDump.html does not open for writing");
        return;
    }
    // Textures packed into atlases are not worth listing as unused.
    // Asked by the path the record was made for: a key is lower-cased in
    // every letter, and the file system folds only A to Z.
    const auto outsideAtlas = [&](const TextureDescriptor& record) {
        return files->FileExists(record.m_Name) &&
               files->GetFileLocation(record.m_Name).find("/atlas/") == std::string::npos;
    };
    writer->WriteCString("<h3>Texture raport</h3></br><br>");
    writer->WriteCString("<h4>Missing textures</h4><ul>");
    WriteReportItems(*writer, missing, nullptr);
    writer->WriteCString("</ul><h4 color=\"darkorange\">Unused textures</h4><ul>");
    WriteReportItems(*writer, unused, outsideAtlas);
    writer->WriteCString("</ul><h4 color=\"green\">Used textures</h4><ul>");
    WriteReportItems(*writer, used, nullptr);
    writer->WriteCString("</ul>");
}

} // namespace Kelvo
