// Byte layout of package files (".mes"): the 268-byte header, the 264-byte
// entry records, the 8-byte trailer and the scrambling of the desktop mode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Kelvo {

// Not stored in the file: mobile device classes write plain packages, the
// desktop scrambled ones, and each reads only its own.
enum class EPackageMode
{
    Plain,
    Scrambled,
};

constexpr size_t kPackageHeaderSize = 268;
constexpr size_t kPackageRecordSize = 264;
constexpr size_t kPackageNameSize = 256;
constexpr size_t kPackageTrailerSize = 8;
constexpr const char* kPackageExtension = ".mes";
// Appended to a package path for the file written first and renamed over the
// package once it is whole, so a failed write leaves the previous package.
constexpr const char* kPackageTemporarySuffix = "_tmp";

// The trailer words of a plain package.
constexpr uint32_t kPackageMarker1 = 0x4B4C564Fu;
constexpr uint32_t kPackageMarker2 = 0x21534B50u;

// XORs every byte with the format's mask byte in the scrambled mode; the same
// call scrambles and unscrambles.
void ScramblePackageBytes(EPackageMode mode, void* bytes, size_t length);

// The header with its magic, version and title; only the entry count varies.
void EncodePackageHeader(uint32_t entryCount, uint8_t (&out)[kPackageHeaderSize]);
uint32_t DecodePackageEntryCount(const uint8_t (&header)[kPackageHeaderSize]);

struct SPackageRecord
{
    std::string name;
    uint32_t offset = 0;
    uint32_t size = 0;
};

// Names longer than the field are cut to it and then carry no terminator.
void EncodePackageRecord(const SPackageRecord& record, uint8_t* out);
// Reads a record from kPackageRecordSize bytes; the name ends at its terminator
// or at the end of the field.
SPackageRecord DecodePackageRecord(const uint8_t* bytes);

} // namespace Kelvo
