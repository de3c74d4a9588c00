// The image description reader (".meskimage") as the engine core uses it.
#pragma once

#include <string>
#include <vector>

namespace Kelvo {

class IMeskImageParser
{
public:
    virtual ~IMeskImageParser() = default;
    // The name is lower-cased by the caller; true when the description was read.
    virtual bool Parse(const std::string& fileName) = 0;
    // The texture files the last parse met, in order; every parse empties it first.
    virtual const std::vector<std::string>& GetTextureFiles() = 0;
};

// Made by IMesk::CreateImageParser. The reader itself comes with the
// resources subsystem; until then only stand-ins derive from it.
class CMeskImageParser : public IMeskImageParser
{
};

} // namespace Kelvo
