// The form of the profile documents: the profile list "GlobalProfile.prf" and
// the profile files "Profile_NN.prf" are XML documents whose "root" element
// holds one child element per value, the key as its name and the value as
// its text. The files are the player's, outside the game's control: a value
// that does not read gives its default.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class IXMLNode;

inline constexpr const char* kProfileListFileName = "GlobalProfile.prf";
// Profile files are tried up to this number.
inline constexpr int32_t kMaxProfileFiles = 100;
// At least this many profile files are tried.
inline constexpr int32_t kMinProfileFiles = 10;

// "Profile_" with the number in at least two digits and ".prf".
std::string ProfileFileName(int32_t number);

// Values are looked up as the first child of that name. Integers and
// booleans read as the C conversion of the text (0 without digits; a boolean
// is any number but 0), floats as the C conversion to double.
bool HasProfileValue(const IXMLNode& root, const char* key);
int32_t ReadProfileInt(const IXMLNode& root, const char* key, int32_t fallback);
bool ReadProfileBool(const IXMLNode& root, const char* key, bool fallback);
float ReadProfileFloat(const IXMLNode& root, const char* key, float fallback);
std::string ReadProfileText(const IXMLNode& root, const char* key);

// Integers as "%d", booleans as "1" or "0", floats as "%g".
void AddProfileValue(IXMLNode& root, const char* key, const std::string& text);
void AddProfileInt(IXMLNode& root, const char* key, int32_t value);
void AddProfileBool(IXMLNode& root, const char* key, bool value);
void AddProfileFloat(IXMLNode& root, const char* key, float value);

// The objectives list is one text: every entry followed by "|". Read back,
// each piece loses its surrounding blanks and empty pieces are dropped.
std::string JoinLastObjectives(const std::vector<std::string>& entries);
std::vector<std::string> SplitLastObjectives(const std::string& text);

// The values of the profile list, with the defaults of a missing key.
struct SProfileList
{
    bool m_FullScreen = true;
    bool m_AspectCorrection = false;
    bool m_FirstRun = true;
    int32_t m_ActiveProfileIndex = 0;
    int32_t m_ProfilesCount = 0;

    void Read(const IXMLNode& root);
    void Write(IXMLNode& root) const;
};

// A new document with its "root" element.
std::shared_ptr<IXMLNode> NewProfileDocument();
// Parses the bytes; a document too large for a profile reads as empty.
std::shared_ptr<IXMLNode> ParseProfileDocument(const uint8_t* bytes, size_t size);
// Opens the path through the engine's file system; empty when there is no
// file system or the file does not open.
std::shared_ptr<IXMLNode> ReadProfileDocumentFile(const std::string& path);
// Writes folder + "/" + name outside the game's data through a temporary file
// renamed over the old one; a failure keeps the previous file and logs.
bool WriteProfileDocumentFile(IXMLNode& document, const std::string& name, const std::string& folder);

} // namespace Kelvo
