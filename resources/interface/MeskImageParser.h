// The image description reader (".meskimage") as the engine core uses it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Kelvo {

// One animation frame of an image description.
struct SImageFrameRecord
{
    int32_t textureIndex = 0; // into the texture files
    float duration = 0.0f;    // seconds
    // Source rectangle as fractions of the texture's width and height.
    float left = 0.0f;
    float top = 0.0f;
    float right = 1.0f;
    float bottom = 1.0f;
    int32_t reserved[4] = {};
};

class IMeskImageParser
{
public:
    virtual ~IMeskImageParser() = default;
    // The name is lower-cased by the caller; true when the description was read.
    virtual bool Parse(const std::string& fileName) = 0;
    // The texture files the last parse met, in order; every parse empties it first.
    virtual const std::vector<std::string>& GetTextureFiles() = 0;
    // The frames the last parse met, in order.
    virtual const std::vector<SImageFrameRecord>& GetFrameRecords()
    {
        static const std::vector<SImageFrameRecord> s_None;
        return s_None;
    }
};

// Made by IMesk::CreateImageParser. The reader itself comes with the
// resources subsystem; until then only stand-ins derive from it.
class CMeskImageParser : public IMeskImageParser
{
};

} // namespace Kelvo
