// Reading and writing the attribute values of ".snd" script elements. Numbers
// read as the C library's atof and atoi read them (0 when there is none); a
// bool is true when its text begins with "1", "T" or "t".
#pragma once

#include "sound/scripts/SoundMix.h"

#include <cstdint>
#include <string>

namespace Kelvo {

class IXMLNode;

// The default when the key is absent; present, when given, tells which.
float ReadFloatAttribute(const IXMLNode& element, const char* key, float fallback, bool* present = nullptr);
int32_t ReadIntAttribute(const IXMLNode& element, const char* key, int32_t fallback);
bool ReadBoolAttribute(const IXMLNode& element, const char* key, bool fallback);
std::string ReadTextAttribute(const IXMLNode& element, const char* key);

// "FadeInTime", "FadeOutTime" or "ForcedEndTime".
const char* SoundTimeKey(ESoundTime time);

// Written as "%g", "%d", and "1" or "0".
void WriteFloatAttribute(IXMLNode& element, const char* key, float value);
void WriteIntAttribute(IXMLNode& element, const char* key, int32_t value);
void WriteBoolAttribute(IXMLNode& element, const char* key, bool value);

} // namespace Kelvo
