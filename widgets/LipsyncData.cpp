#include "widgets/LipsyncData.h"

#include "core/base/Log.h"
#include "core/base/PathUtils.h"
#include "core/base/StringLists.h"
#include "core/base/TextConversions.h"
#include "core/filesystem/ByteOrder.h"
#include "core/engine/interface/IXMLNode.h"
#include "core/filesystem/IFileSystem.h"
#include "core/filesystem/Stream.h"
#include "core/hierarchy/MapFileSupport.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>

namespace Kelvo {

namespace {

constexpr char kLipsyncCharacterMagic[4] = {'L', 'C', '0', '1'};
constexpr char kLipsyncDocumentMagic[4] = {'L', 'S', '0', '1'};
constexpr const char* kLipsyncCharacterExtension = ".lipbcha";
constexpr const char* kLipsyncDocumentExtension = ".lipbtex";
constexpr const char* kLipsyncDocumentSourceExtension = ".liptext";
// Entry sizes of the compiled forms.
constexpr uint64_t kLipsyncCharacterEntrySize = 4;
constexpr uint64_t kLipsyncDocumentEntrySize = 8;
// The writer stores name indices as signed 16-bit values.
constexpr size_t kMaxLipsyncCharacterNames = 0x8000;

uint32_t LipsyncBytesLeft(IStreamReader& stream)
{
    const uint32_t position = stream.GetPosition();
    const uint32_t size = stream.GetSize();
    return position < size ? size - position : 0;
}

bool ReadLipsyncMagic(IStreamReader& stream, const char (&magic)[4])
{
    char read[4] = {};
    return stream.Read(read, 4) == 4 && std::memcmp(read, magic, 4) == 0;
}

// A length-prefixed string whose bytes must all be there.
bool ReadLipsyncName(IStreamReader& stream, std::string& text)
{
    uint32_t length = 0;
    if (stream.ReadUInt(length) != 4 || length > LipsyncBytesLeft(stream))
        return false;
    text.assign(length, '\0');
    return length == 0 || stream.Read(text.data(), static_cast<int>(length)) == static_cast<int>(length);
}

// Exactly count bytes, or false.
bool ReadLipsyncEntries(IStreamReader& stream, std::vector<uint8_t>& block, uint64_t count)
{
    if (count > LipsyncBytesLeft(stream))
        return false;
    block.resize(static_cast<size_t>(count));
    return count == 0 || stream.Read(block.data(), static_cast<int>(count)) == static_cast<int>(count);
}

bool WriteLipsyncBytes(IStreamWriter& stream, const void* bytes, int size)
{
    return stream.Write(bytes, size) == size;
}

bool WriteLipsyncInt(IStreamWriter& stream, int32_t value)
{
    return stream.WriteInt(value) == 4;
}

// The whole stream as text; false for an empty or short one.
bool ReadLipsyncText(IStreamReader& stream, std::string& text)
{
    const uint32_t size = stream.GetSize();
    if (size == 0)
        return false;
    text.assign(size, '\0');
    return stream.Read(text.data(), static_cast<int>(size)) == static_cast<int>(size);
}

// The compiled form when it opens and reads, else the source form.
template <class ReadCompiled, class ReadSource>
bool LoadLipsyncEitherForm(const std::string& compiledName, const std::string& sourceName, ReadCompiled readCompiled,
                    ReadSource readSource)
{
    const std::shared_ptr<IFileSystem> files = GetFileSystem();
    if (!files)
        return false;
    if (const std::shared_ptr<IStreamReader> compiled = files->OpenFileDefault(compiledName))
        if (readCompiled(compiled))
            return true;
    const std::shared_ptr<IStreamReader> source = files->OpenFileEx(sourceName, false);
    return source && readSource(source);
}

// Opens the name through the file system and writes the compiled form into it.
template <class Write>
bool WriteLipsyncCompiled(const std::string& fileName, const std::string& outputFolder, std::string& outPath,
                   uint32_t flags, Write write)
{
    const std::shared_ptr<IFileSystem> files = GetFileSystem();
    if (!files)
        return false;
    bool written = false;
    {
        // Released before answering: some writers store their bytes on release.
        std::shared_ptr<IStreamWriter> stream = files->OpenForWrite(fileName, outputFolder, flags);
        if (!stream) {
            Log("Lipsync: cannot create %s in %s", fileName.c_str(), outputFolder.c_str());
            return false;
        }
        written = write(stream);
    }
    outPath = outputFolder + "/" + fileName;
    return written;
}

} // namespace

uint16_t LipsyncPhonemeCode(const std::string& phoneme)
{
    const auto first = static_cast<uint16_t>(phoneme.size() > 0 ? static_cast<unsigned char>(phoneme[0]) : 0);
    const auto second = static_cast<uint16_t>(phoneme.size() > 1 ? static_cast<unsigned char>(phoneme[1]) : 0);
    return static_cast<uint16_t>(first | second << 8);
}

std::string LipsyncCompiledCharacterName(const std::string& characterFile)
{
    return RemoveExtension(characterFile) + kLipsyncCharacterExtension;
}

// --- Character files ---

bool ReadLipsyncCharacterText(IStreamReader& stream, LipsyncImageMap& images)
{
    std::string text;
    if (!ReadLipsyncText(stream, text))
        return false;
    std::vector<std::string> lines;
    SplitString(text, lines, "\n", true);
    if (lines.empty() || lines.front().find("#bitmaps") == std::string::npos)
        return false;
    LipsyncImageMap read;
    std::vector<std::string> pieces;
    std::vector<std::string> tokens;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty() || lines[i].front() == '#')
            continue;
        SplitString(lines[i], pieces, " ", true);
        tokens.clear();
        for (std::string& piece : pieces)
            if (!piece.empty())
                tokens.push_back(std::move(piece));
        // Phoneme, (unused), image, (unused).
        if (tokens.size() == 4)
            read[LipsyncPhonemeCode(tokens[0])] = tokens[2];
    }
    for (auto& [code, image] : read)
        images[code] = std::move(image);
    return true;
}

bool ReadLipsyncCharacterBinary(IStreamReader& stream, LipsyncImageMap& images)
{
    uint32_t nameCount = 0;
    uint32_t entryCount = 0;
    if (!ReadLipsyncMagic(stream, kLipsyncCharacterMagic) || stream.ReadUInt(nameCount) != 4 ||
        stream.ReadUInt(entryCount) != 4)
        return false;
    // Every name takes at least its length.
    if (uint64_t(nameCount) * 4 + uint64_t(entryCount) * kLipsyncCharacterEntrySize > LipsyncBytesLeft(stream)) {
        Log("%s: %u names and %u entries do not fit the file", stream.GetName().c_str(), nameCount, entryCount);
        return false;
    }
    std::vector<std::string> names(nameCount);
    for (std::string& name : names)
        if (!ReadLipsyncName(stream, name))
            return false;
    std::vector<uint8_t> block;
    if (!ReadLipsyncEntries(stream, block, uint64_t(entryCount) * kLipsyncCharacterEntrySize))
        return false;
    LipsyncImageMap read;
    for (uint32_t i = 0; i < entryCount; ++i) {
        const uint8_t* entry = block.data() + i * kLipsyncCharacterEntrySize;
        const auto index = LoadLittleEndian<int16_t>(entry + 2);
        if (index < 0 || static_cast<uint32_t>(index) >= nameCount) {
            Log("%s: entry %u names image %d of %u", stream.GetName().c_str(), i, index, nameCount);
            return false;
        }
        read[LoadLittleEndian<uint16_t>(entry)] = names[static_cast<size_t>(index)];
    }
    for (auto& [code, image] : read)
        images[code] = std::move(image);
    return true;
}

bool WriteLipsyncCharacterBinary(const std::shared_ptr<IStreamWriter>& stream, const LipsyncImageMap& images)
{
    if (!stream || images.empty())
        return false;
    std::vector<std::string> names;
    std::vector<std::pair<uint16_t, size_t>> entries;
    for (const auto& [code, image] : images) {
        auto found = std::find(names.begin(), names.end(), image);
        if (found == names.end())
            found = names.insert(names.end(), image);
        entries.emplace_back(code, static_cast<size_t>(found - names.begin()));
    }
    if (names.size() > kMaxLipsyncCharacterNames)
        return false;
    bool ok = WriteLipsyncBytes(*stream, kLipsyncCharacterMagic, 4) &&
              WriteLipsyncInt(*stream, static_cast<int32_t>(names.size())) &&
              WriteLipsyncInt(*stream, static_cast<int32_t>(entries.size()));
    for (const std::string& name : names)
        ok = ok && stream->WriteString(name) == static_cast<int>(4 + name.size());
    for (const auto& [code, index] : entries) {
        uint8_t entry[4];
        StoreLittleEndian(code, entry);
        StoreLittleEndian(static_cast<uint16_t>(index), entry + 2);
        ok = ok && WriteLipsyncBytes(*stream, entry, 4);
    }
    return ok;
}

bool LoadLipsyncCharacter(const std::string& characterFile, LipsyncImageMap& images)
{
    images.clear();
    return LoadLipsyncEitherForm(
        LipsyncCompiledCharacterName(characterFile), characterFile,
        [&](const std::shared_ptr<IStreamReader>& stream) { return ReadLipsyncCharacterBinary(*stream, images); },
        [&](const std::shared_ptr<IStreamReader>& stream) { return ReadLipsyncCharacterText(*stream, images); });
}

// --- Line documents ---

bool ReadLipsyncDocumentText(const std::shared_ptr<IStreamReader>& stream, LipsyncTimeline& timeline)
{
    const std::shared_ptr<IXMLNode> root = ReadXmlDocument(stream);
    if (!root || !root->GetName() || std::strcmp(root->GetName(), "lipsync") != 0)
        return false;
    LipsyncTimeline read;
    int32_t end = 0;
    for (int i = 0; i < root->GetChildCount(); ++i) {
        const std::shared_ptr<IXMLNode> child = root->GetChild(i);
        if (!child || !child->GetName() || std::strcmp(child->GetName(), "phn") != 0)
            continue;
        const char* start = child->GetAttribute("msStart");
        const char* stop = child->GetAttribute("msSEnd");
        const char* phoneme = child->GetText();
        // Times out of range saturate instead of overflowing.
        read[CStringToInt(start)] = LipsyncPhonemeCode(phoneme ? phoneme : "");
        end = CStringToInt(stop);
    }
    // The mouth closes when the last phoneme ends.
    read[end] = kLipsyncRestCode;
    for (const auto& [time, code] : read)
        timeline[time] = code;
    return true;
}

bool ReadLipsyncDocumentBinary(IStreamReader& stream, LipsyncTimeline& timeline)
{
    uint32_t count = 0;
    if (!ReadLipsyncMagic(stream, kLipsyncDocumentMagic) || stream.ReadUInt(count) != 4)
        return false;
    std::vector<uint8_t> block;
    if (!ReadLipsyncEntries(stream, block, uint64_t(count) * kLipsyncDocumentEntrySize)) {
        Log("%s: %u timeline entries do not fit the file", stream.GetName().c_str(), count);
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = block.data() + i * kLipsyncDocumentEntrySize;
        timeline[LoadLittleEndian<int32_t>(entry)] = LoadLittleEndian<uint16_t>(entry + 4);
    }
    return true;
}

bool WriteLipsyncDocumentBinary(const std::shared_ptr<IStreamWriter>& stream, const LipsyncTimeline& timeline)
{
    if (!stream || timeline.empty())
        return false;
    bool ok = WriteLipsyncBytes(*stream, kLipsyncDocumentMagic, 4) &&
              WriteLipsyncInt(*stream, static_cast<int32_t>(timeline.size()));
    for (const auto& [time, code] : timeline)
        ok = ok && WriteLipsyncInt(*stream, time) && WriteLipsyncInt(*stream, static_cast<int16_t>(code));
    return ok;
}

bool LoadLipsyncDocument(const std::string& lineName, LipsyncTimeline& timeline)
{
    timeline.clear();
    return LoadLipsyncEitherForm(
        lineName + kLipsyncDocumentExtension, lineName + kLipsyncDocumentSourceExtension,
        [&](const std::shared_ptr<IStreamReader>& stream) { return ReadLipsyncDocumentBinary(*stream, timeline); },
        [&](const std::shared_ptr<IStreamReader>& stream) { return ReadLipsyncDocumentText(stream, timeline); });
}

// --- Compiling ---

bool CompileLipsyncDocument(const std::string& sourceName, const std::string& outputFolder, std::string& outPath,
                            uint32_t flags)
{
    const std::string lineName = RemoveExtension(sourceName);
    LipsyncTimeline timeline;
    if (!LoadLipsyncDocument(lineName, timeline))
        return false;
    return WriteLipsyncCompiled(lineName + kLipsyncDocumentExtension, outputFolder, outPath, flags,
                         [&](const std::shared_ptr<IStreamWriter>& stream) {
                             return WriteLipsyncDocumentBinary(stream, timeline);
                         });
}

bool CompileLipsyncCharacter(const std::string& characterFile, const std::string& outputFolder, std::string& outPath,
                             uint32_t flags)
{
    LipsyncImageMap images;
    if (!LoadLipsyncCharacter(characterFile, images))
        return false;
    return WriteLipsyncCompiled(LipsyncCompiledCharacterName(characterFile), outputFolder, outPath, flags,
                         [&](const std::shared_ptr<IStreamWriter>& stream) {
                             return WriteLipsyncCharacterBinary(stream, images);
                         });
}

bool CLipsyncFiles::ConvertLipsyncText(const std::string& path, const std::string& outputFolder, std::string& outPath,
                                       uint32_t flags)
{
    return CompileLipsyncDocument(path, outputFolder, outPath, flags);
}

bool CLipsyncFiles::ConvertLipsyncCharacter(const std::string& path, const std::string& outputFolder,
                                            std::string& outPath, uint32_t flags)
{
    return CompileLipsyncCharacter(path, outputFolder, outPath, flags);
}

bool CLipsyncFiles::CollectLipsyncCharacterBitmaps(const std::string& path, std::vector<std::string>& names)
{
    LipsyncImageMap images;
    if (!LoadLipsyncCharacter(path, images))
        return false;
    std::set<std::string> sorted;
    for (const auto& [code, image] : images)
        if (!image.empty())
            sorted.insert(image);
    names.assign(sorted.begin(), sorted.end());
    return true;
}

} // namespace Kelvo
