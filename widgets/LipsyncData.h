// The lip-sync files: character files mapping phoneme codes to mouth images
// ("#bitmaps" text, compiled ".lipbcha") and line documents listing the
// phonemes of a voice line by time ("lipsync" XML ".liptext", compiled
// ".lipbtex"), their readers and writers, and the compiling the resource
// build asks for through ILipsyncFiles.
#pragma once

#include "resources/info/LipsyncFiles.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class IStreamReader;
class IStreamWriter;

// Phoneme code -> image file name.
using LipsyncImageMap = std::map<uint16_t, std::string>;
// Time in milliseconds -> phoneme code.
using LipsyncTimeline = std::map<int32_t, uint16_t>;

// The closed mouth at rest.
constexpr uint16_t kLipsyncRestCode = 0x0078;

// The first character in the low byte, the second in the high byte.
uint16_t LipsyncPhonemeCode(const std::string& phoneme);

// "chars/anna.lipchar" gives "chars/anna.lipbcha".
std::string LipsyncCompiledCharacterName(const std::string& characterFile);

// The readers add to the map only when the whole file reads; a compiled file
// whose counts exceed its bytes, or whose name index is out of range, fails.
bool ReadLipsyncCharacterText(IStreamReader& stream, LipsyncImageMap& images);
bool ReadLipsyncCharacterBinary(IStreamReader& stream, LipsyncImageMap& images);
bool WriteLipsyncCharacterBinary(const std::shared_ptr<IStreamWriter>& stream, const LipsyncImageMap& images);
// Clears the map, then the compiled form, falling back to the file named.
bool LoadLipsyncCharacter(const std::string& characterFile, LipsyncImageMap& images);

bool ReadLipsyncDocumentText(const std::shared_ptr<IStreamReader>& stream, LipsyncTimeline& timeline);
bool ReadLipsyncDocumentBinary(IStreamReader& stream, LipsyncTimeline& timeline);
bool WriteLipsyncDocumentBinary(const std::shared_ptr<IStreamWriter>& stream, const LipsyncTimeline& timeline);
// Clears the timeline, then line + ".lipbtex", falling back to line + ".liptext".
bool LoadLipsyncDocument(const std::string& lineName, LipsyncTimeline& timeline);

// Load the source and write its compiled form into the output folder through
// the file system with the flags; outPath gets folder + "/" + the file's name.
bool CompileLipsyncDocument(const std::string& sourceName, const std::string& outputFolder, std::string& outPath,
                            uint32_t flags);
bool CompileLipsyncCharacter(const std::string& characterFile, const std::string& outputFolder, std::string& outPath,
                             uint32_t flags);

// What the resource records need of these files.
class CLipsyncFiles : public ILipsyncFiles
{
public:
    bool ConvertLipsyncText(const std::string& path, const std::string& outputFolder, std::string& outPath,
                            uint32_t flags) override;
    bool ConvertLipsyncCharacter(const std::string& path, const std::string& outputFolder, std::string& outPath,
                                 uint32_t flags) override;
    bool CollectLipsyncCharacterBitmaps(const std::string& path, std::vector<std::string>& names) override;
};

} // namespace Kelvo
