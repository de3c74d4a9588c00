// Blocks inside the custom data of a class: an 8-byte header (32-bit payload
// size, 32-bit kind chosen by the class) before the payload.
#pragma once

#include <cstdint>

namespace Kelvo {

class IStreamReader;
class IStreamWriter;

// Writes the header with size 0; the position to give EndStreamBlock.
uint32_t BeginStreamBlock(uint32_t kind, IStreamWriter& writer);
// Writes the payload size into the header; the writer's position stays.
bool EndStreamBlock(uint32_t position, uint32_t size, IStreamWriter& writer);
// The payload size of a block of that kind at the position, the reader then
// after the header (an empty block is passed over, so what follows it reads
// right); 0 with the reader where it was for another kind or a missing block.
uint32_t ReadStreamBlockHeader(uint32_t kind, IStreamReader& reader);

// A block of one set flag: its payload a 32-bit 1. A clear flag is told by
// writing no block.
bool WriteFlagBlock(uint32_t kind, IStreamWriter& writer);
// With a block of that kind at the reader, the flag takes its payload and
// the answer is true; else the flag stays and the reader where it was.
bool ReadFlagBlock(uint32_t kind, IStreamReader& reader, bool& flag);

} // namespace Kelvo
