// The reports of a walk through a project, written into "dumps/" as raw
// bytes for people to read: the hidden-object items with their pictures,
// the texts that are missing, the known sounds and music, and the texts the
// project uses as a spreadsheet.
#include "resources/info/ResourceInformationManager.h"

#include "core/base/Log.h"
#include "core/engine/Spreadsheet.h"
#include "core/engine/interface/ILocaleSystem.h"
#include "core/engine/interface/IMesk.h"
#include "core/filesystem/FileNameRules.h"
#include "core/filesystem/IFileSystem.h"
#include "core/filesystem/Stream.h"
#include "core/hierarchy/MapFileSupport.h"

#include <algorithm>
#include <map>
#include <set>

namespace Kelvo {

namespace {

constexpr const char* kReportFolder = "dumps";
constexpr const char* kPictureFolder = "dumps/images";
// The texts the program shows itself, whichever scene uses them.
constexpr const char* kProgramKeys[] = {"GAME_TITLE", "GAME_TITLE_SE", "GAME_ALREADY_RUN", "CORRUPTED_DATA"};

std::shared_ptr<ILocaleSystem> Locale()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetLocaleSystem() : nullptr;
}

std::shared_ptr<IStreamWriter> OpenReport(IFileSystem& files, const std::string& name, const char* folder)
{
    std::shared_ptr<IStreamWriter> writer = files.OpenForWrite(name, folder, OPEN_WRITE_OUTSIDE_DATA);
    if (!writer)
        Log("Resource reports: %s/%s does not open for writing", folder, name.c_str());
    return writer;
}

// The whole file, or the empty text when it does not open.
std::string ReadText(IFileSystem& files, const std::string& name)
{
    const std::shared_ptr<IStreamReader> reader = files.OpenFileEx(name, false);
    std::string text;
    if (!reader)
        return text;
    text.resize(reader->GetSize());
    text.resize(static_cast<size_t>(std::max(0, reader->Read(text.data(), static_cast<int>(text.size())))));
    return text;
}

// The item's picture below the picture folder, at the path the row shows.
// A path that would leave that folder is not copied.
void CopyPicture(IFileSystem& files, const std::string& texture)
{
    if (!IsContainedRelativePath(texture))
        return;
    const std::shared_ptr<IStreamReader> source = files.OpenFileEx(texture, false);
    if (!source)
        return;
    // An empty picture leaves no empty file behind.
    const uint32_t size = source->GetSize();
    const std::shared_ptr<IStreamWriter> copy = size ? OpenReport(files, "_" + texture, kPictureFolder) : nullptr;
    if (!copy)
        return;
    std::string bytes(size, '\0');
    const int read = source->Read(bytes.data(), static_cast<int>(size));
    if (read > 0)
        copy->Write(bytes.data(), read);
}

} // namespace

void CResourceInformationManager::WriteHoItemsReport(const std::string& /*projectFile*/,
                                                     const std::vector<std::string>& itemNames,
                                                     const std::vector<std::string>& itemTextures,
                                                     bool copyItemPictures)
{
    const std::shared_ptr<IFileSystem> files = GetFileSystem();
    const std::shared_ptr<IStreamWriter> writer = files ? OpenReport(*files, "hoItems.html", kReportFolder) : nullptr;
    if (!writer)
        return;
    const std::shared_ptr<ILocaleSystem> locale = Locale();
    writer->WriteCString("<html><head></head><body><table border=\"1\" CELLPADDING=\"1\" CELLSPACING=\"0\">\n");
    std::set<std::string> written;
    const size_t count = std::min(itemNames.size(), itemTextures.size());
    for (size_t i = 0; i < count; ++i) {
        const std::string& name = itemNames[i];
        const std::string& texture = itemTextures[i];
        std::string text = name;
        if (locale)
            locale->GetText(name.c_str(), text);
        if (!written.insert(name + "\t" + text + "\t" + texture + "\n").second)
            continue;
        writer->WriteStringData("<tr><td>" + name + "</td><td>" + text + "</td><td><img src=\"images/_" + texture +
                                "\" /></td></tr>\n");
        if (copyItemPictures)
            CopyPicture(*files, texture);
    }
    writer->WriteCString("</table></body></html>");
}

void CResourceInformationManager::WriteTextAndSoundReports(const std::string& /*projectFile*/,
                                                           std::vector<std::string>& dictionaryKeys,
                                                           const std::vector<std::string>& missingTextLines)
{
    const std::shared_ptr<IFileSystem> files = GetFileSystem();
    if (!files)
        return;
    if (const std::shared_ptr<IStreamWriter> missing = OpenReport(*files, "missingTexts.html", kReportFolder)) {
        missing->WriteCString("<h3>Missing texts</h3>");
        for (const std::string& line : missingTextLines)
            missing->WriteStringData(line);
    }
    if (const std::shared_ptr<IStreamWriter> used = OpenReport(*files, "usedSoundsAndMusic.html", kReportFolder)) {
        used->WriteCString("<h3>Used sounds and music</h3>");
        for (const std::string& name : m_KnownResources)
            used->WriteStringData(name + "</br>");
    }

    // Rows follow the dictionary file: each key at the first place its cell
    // appears, once however often the project uses it.
    const std::string dictionary = ReadText(*files, "text.xml");
    dictionaryKeys.insert(dictionaryKeys.end(), std::begin(kProgramKeys), std::end(kProgramKeys));
    std::map<size_t, std::string> keysByPlace;
    for (const std::string& key : dictionaryKeys) {
        const size_t place = dictionary.find("<Data ss:Type=\"String\">" + key + "</Data>");
        if (place != std::string::npos)
            keysByPlace.emplace(place, key);
    }

    const std::shared_ptr<IStreamWriter> texts = OpenReport(*files, "usedTexts.xml", kReportFolder);
    if (!texts)
        return;
    const std::shared_ptr<ILocaleSystem> locale = Locale();
    SpreadsheetRows rows;
    for (const auto& [place, key] : keysByPlace) {
        if (!locale || !locale->HasText(key.c_str()))
            continue;
        std::string text;
        locale->GetText(key.c_str(), text);
        rows.emplace_back(key, text);
    }
    WriteSpreadsheetRows(texts, rows);
}

} // namespace Kelvo
