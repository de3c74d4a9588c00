#include "scenario/TrackData.h"

#include "core/base/Log.h"
#include "core/filesystem/Stream.h"
#include "scenario/Key.h"

#include <type_traits>

namespace Kelvo {

namespace {

struct SKeyPair
{
    float Time = 0.0f;
    int32_t Mode = BLEND_LINEAR;
};

template <class T, int Kind = KeyValueKindOf<T>()>
class track_data final : public CTrackData
{
    static_assert(std::is_same_v<T, std::string> || std::is_same_v<T, bool> || sizeof(T) % 4 == 0,
                  "fixed-size values are whole floats");

public:
    void Add(const T& value, float time, int mode)
    {
        m_Values.push_back(value);
        m_Pairs.push_back({time, mode});
    }
    void Reserve(size_t count)
    {
        m_Values.reserve(count);
        m_Pairs.reserve(count);
    }

    uint32_t Save(IStreamWriter& writer) const override
    {
        uint32_t written = Count(writer.WriteUInt(static_cast<uint32_t>(Kind)));
        written += Count(writer.WriteUInt(GetKeyCount()));
        if (m_Values.empty())
            return written;
        if constexpr (std::is_same_v<T, bool>) {
            for (bool value : m_Values)
                written += Count(writer.WriteBool(value));
        } else if constexpr (std::is_same_v<T, std::string>) {
            for (const std::string& value : m_Values)
                written += Count(writer.WriteString(value));
        } else {
            written += Count(writer.Write(m_Values.data(), static_cast<int>(m_Values.size() * sizeof(T))));
        }
        for (const SKeyPair& pair : m_Pairs) {
            written += Count(writer.WriteFloat(pair.Time));
            written += Count(writer.WriteInt(pair.Mode));
        }
        return written;
    }

    // The rest of the record after the kind; false for a record that does
    // not fit the bytes left.
    bool Read(IStreamReader& reader)
    {
        uint32_t count = 0;
        if (reader.ReadUInt(count) != 4)
            return false;
        if (count == 0)
            return true;
        const uint64_t minimum = static_cast<uint64_t>(count) * (MinimumValueSize() + sizeof(SKeyPair));
        if (minimum > BytesLeft(reader))
            return false;
        m_Values.resize(count);
        if constexpr (std::is_same_v<T, bool>) {
            for (uint32_t i = 0; i < count; ++i) {
                uint8_t byte = 0;
                if (reader.ReadUChar(byte) != 1)
                    return false;
                m_Values[i] = byte != 0;
            }
        } else if constexpr (std::is_same_v<T, std::string>) {
            for (uint32_t i = 0; i < count; ++i) {
                uint32_t length = 0;
                if (reader.ReadUInt(length) != 4 || length > BytesLeft(reader))
                    return false;
                m_Values[i].resize(length);
                if (length > 0 && reader.Read(m_Values[i].data(), static_cast<int>(length)) != static_cast<int>(length))
                    return false;
            }
        } else {
            const int size = static_cast<int>(count * sizeof(T));
            if (reader.Read(m_Values.data(), size) != size)
                return false;
        }
        m_Pairs.resize(count);
        for (SKeyPair& pair : m_Pairs)
            if (reader.ReadFloat(pair.Time) != 4 || reader.ReadInt(pair.Mode) != 4)
                return false;
        return true;
    }

    uint32_t GetKeyCount() const override { return static_cast<uint32_t>(m_Values.size()); }
    int GetKind() const override { return Kind; }

    bool GetString(int i, std::string& out) const override { return GetTyped(i, out); }
    bool GetVec3(int i, vec3& out) const override { return GetTyped(i, out); }
    bool GetVec2(int i, vec2& out) const override { return GetTyped(i, out); }
    bool GetColor(int i, color& out) const override { return GetTyped(i, out); }
    bool GetBool(int i, bool& out) const override { return GetTyped(i, out); }
    bool GetFloat(int i, float& out) const override { return GetTyped(i, out); }
    bool SetString(int i, const std::string& value) override { return SetTyped(i, value); }
    bool SetVec3(int i, const vec3& value) override { return SetTyped(i, value); }
    bool SetVec2(int i, const vec2& value) override { return SetTyped(i, value); }
    bool SetColor(int i, const color& value) override { return SetTyped(i, value); }
    bool SetBool(int i, bool value) override { return SetTyped(i, value); }
    bool SetFloat(int i, float value) override { return SetTyped(i, value); }

    bool GetBlendMode(int index, int& out) const override
    {
        if (!InRange(index, m_Pairs.size()))
            return false;
        out = m_Pairs[index].Mode;
        return true;
    }
    bool SetBlendMode(int index, int mode) override
    {
        if (!InRange(index, m_Pairs.size()))
            return false;
        m_Pairs[index].Mode = mode;
        return true;
    }
    bool GetKeyTime(int index, float& out) const override
    {
        if (!InRange(index, m_Pairs.size()))
            return false;
        out = m_Pairs[index].Time;
        return true;
    }
    bool SetKeyTime(int index, float seconds) override
    {
        if (!InRange(index, m_Pairs.size()))
            return false;
        m_Pairs[index].Time = seconds;
        return true;
    }
    bool KeyValuesEqual(int i, int j) const override
    {
        return InRange(i, m_Values.size()) && InRange(j, m_Values.size()) && T(m_Values[i]) == T(m_Values[j]);
    }

    bool ApplyKey(IProperty& property, int index, float blend) const override
    {
        int mode = 0;
        if (!InRange(index, m_Values.size()) || !GetBlendMode(index, mode))
            return false;
        T value = m_Values[index];
        if (blend != 0.0f && !InterpolateTrackValue(mode, m_Values, static_cast<size_t>(index), blend, value))
            return false;
        WritePropertyValue(property, value);
        return true;
    }

private:
    static bool InRange(int index, size_t count) { return static_cast<uint32_t>(index) < count; }
    static uint32_t Count(int bytes) { return bytes > 0 ? static_cast<uint32_t>(bytes) : 0; }
    static uint64_t BytesLeft(IStreamReader& reader)
    {
        const uint32_t size = reader.GetSize();
        const uint32_t position = reader.GetPosition();
        return position < size ? size - position : 0;
    }
    static uint32_t MinimumValueSize()
    {
        if constexpr (std::is_same_v<T, bool>)
            return 1;
        else if constexpr (std::is_same_v<T, std::string>)
            return 4;
        else
            return sizeof(T);
    }

    template <class U>
    bool GetTyped(int index, U& out) const
    {
        if constexpr (std::is_same_v<U, T>) {
            if (!InRange(index, m_Values.size()))
                return false;
            out = m_Values[index];
            return true;
        } else {
            return false;
        }
    }
    template <class U>
    bool SetTyped(int index, const U& value)
    {
        if constexpr (std::is_same_v<U, T>) {
            if (!InRange(index, m_Values.size()))
                return false;
            m_Values[index] = value;
            return true;
        } else {
            return false;
        }
    }

    // std::vector<bool> keeps bools one bit each.
    std::vector<T> m_Values;
    std::vector<SKeyPair> m_Pairs;
};

static_assert(sizeof(SKeyPair) == 8, "a key pair is a float and an int");
static_assert(sizeof(vec2) == 8 && sizeof(vec3) == 12 && sizeof(color) == 16, "values are packed floats");

template <class T>
std::shared_ptr<CTrackData> Build(const std::vector<std::shared_ptr<CKey>>& keys)
{
    auto data = std::make_shared<track_data<T>>();
    data->Reserve(keys.size());
    for (const std::shared_ptr<CKey>& key : keys) {
        T value{};
        if (key && key->GetValue(value))
            data->Add(value, key->GetTimeOffset(), key->GetBlendMode());
    }
    return data;
}

template <class T>
std::shared_ptr<CTrackData> Load(IStreamReader& reader)
{
    auto data = std::make_shared<track_data<T>>();
    if (data->Read(reader))
        return data;
    Log("Packed track keys of kind %d in \"%s\" are truncated or corrupt; they are dropped", KeyValueKindOf<T>(),
        reader.GetName().c_str());
    return {};
}

} // namespace

std::shared_ptr<CTrackData> MakeTrackData(int kind, const std::vector<std::shared_ptr<CKey>>& keys)
{
    return VisitKeyValueKind(kind, std::shared_ptr<CTrackData>(),
                             [&keys](auto value) { return Build<decltype(value)>(keys); });
}

std::shared_ptr<CTrackData> ReadTrackData(IStreamReader& reader)
{
    uint32_t kind = 0;
    if (reader.ReadUInt(kind) != 4)
        return {};
    return VisitKeyValueKind(static_cast<int>(kind), std::shared_ptr<CTrackData>(),
                             [&reader](auto value) { return Load<decltype(value)>(reader); });
}

} // namespace Kelvo
