// The packed keys of a track: values and (time, blend mode) pairs in two
// parallel arrays, one container type per value kind, written into the
// track's custom data when a map is saved and read back when it loads.
#pragma once

#include "scenario/TrackValues.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CKey;
class IProperty;
class IStreamReader;
class IStreamWriter;

class CTrackData
{
public:
    virtual ~CTrackData() = default;

    // The byte record from the kind on; the count of bytes written.
    virtual uint32_t Save(IStreamWriter& writer) const = 0;
    virtual uint32_t GetKeyCount() const = 0;
    virtual int GetKind() const = 0;

    // Every index is compared unsigned with the key count; a type the
    // container does not hold answers false and touches nothing.
    virtual bool GetString(int, std::string&) const { return false; }
    virtual bool GetVec3(int, vec3&) const { return false; }
    virtual bool GetVec2(int, vec2&) const { return false; }
    virtual bool GetColor(int, color&) const { return false; }
    virtual bool GetBool(int, bool&) const { return false; }
    virtual bool GetFloat(int, float&) const { return false; }
    virtual bool SetString(int, const std::string&) { return false; }
    virtual bool SetVec3(int, const vec3&) { return false; }
    virtual bool SetVec2(int, const vec2&) { return false; }
    virtual bool SetColor(int, const color&) { return false; }
    virtual bool SetBool(int, bool) { return false; }
    virtual bool SetFloat(int, float) { return false; }

    virtual bool GetBlendMode(int index, int& out) const = 0;
    // Any number is kept.
    virtual bool SetBlendMode(int index, int mode) = 0;
    virtual bool GetKeyTime(int index, float& out) const = 0;
    // Never reorders.
    virtual bool SetKeyTime(int index, float seconds) = 0;
    // Both in range and exactly equal (NaN never is).
    virtual bool KeyValuesEqual(int i, int j) const = 0;
    // Sets the property to key index blended towards the next key; false
    // with the property untouched for a bad index or blend mode.
    virtual bool ApplyKey(IProperty& property, int index, float blend) const = 0;

    // The typed getters by overload.
    bool Get(int index, std::string& out) const { return GetString(index, out); }
    bool Get(int index, vec3& out) const { return GetVec3(index, out); }
    bool Get(int index, vec2& out) const { return GetVec2(index, out); }
    bool Get(int index, color& out) const { return GetColor(index, out); }
    bool Get(int index, bool& out) const { return GetBool(index, out); }
    bool Get(int index, float& out) const { return GetFloat(index, out); }
};

// A container of the kind holding the keys that give a value of its type,
// in list order; empty for a kind without a packed form.
std::shared_ptr<CTrackData> MakeTrackData(int kind, const std::vector<std::shared_ptr<CKey>>& keys);

// Reads a record from its kind on. Counts and lengths are bounded by the
// bytes the reader has left: a truncated or inconsistent record gives no
// container. Another kind gives none and leaves the reader after the kind.
std::shared_ptr<CTrackData> ReadTrackData(IStreamReader& reader);

} // namespace Kelvo
