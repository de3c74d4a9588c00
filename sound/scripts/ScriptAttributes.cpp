#include "sound/scripts/ScriptAttributes.h"

#include "core/base/TextConversions.h"
#include "core/engine/interface/IXMLNode.h"

#include <cstdlib>

namespace Kelvo {

namespace {

// The attribute's text when the element has the key.
const char* Present(const IXMLNode& element, const char* key)
{
    if (!element.HasAttribute(key))
        return nullptr;
    const char* text = element.GetAttribute(key);
    return text ? text : "";
}

} // namespace

float ReadFloatAttribute(const IXMLNode& element, const char* key, float fallback, bool* present)
{
    const char* text = Present(element, key);
    if (present)
        *present = text != nullptr;
    return text ? static_cast<float>(std::atof(text)) : fallback;
}

int32_t ReadIntAttribute(const IXMLNode& element, const char* key, int32_t fallback)
{
    const char* text = Present(element, key);
    return text ? std::atoi(text) : fallback;
}

bool ReadBoolAttribute(const IXMLNode& element, const char* key, bool fallback)
{
    const char* text = Present(element, key);
    if (!text)
        return fallback;
    return text[0] == '1' || text[0] == 'T' || text[0] == 't';
}

std::string ReadTextAttribute(const IXMLNode& element, const char* key)
{
    const char* text = Present(element, key);
    return text ? std::string(text) : std::string();
}

const char* SoundTimeKey(ESoundTime time)
{
    switch (time) {
    case ESoundTime::FadeIn: return "FadeInTime";
    case ESoundTime::FadeOut: return "FadeOutTime";
    case ESoundTime::ForcedEnd: return "ForcedEndTime";
    }
    return "";
}

void WriteFloatAttribute(IXMLNode& element, const char* key, float value)
{
    element.SetAttribute(key, FormatString("%g", static_cast<double>(value)));
}

void WriteIntAttribute(IXMLNode& element, const char* key, int32_t value)
{
    element.SetAttribute(key, FormatString("%d", value));
}

void WriteBoolAttribute(IXMLNode& element, const char* key, bool value)
{
    element.SetAttribute(key, value ? "1" : "0");
}

} // namespace Kelvo
