#include "scenario/Track.h"

#include "core/base/Log.h"
#include "core/engine/EditorModeDispatcher.h"
#include "core/engine/interface/IXMLNode.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/Property.h"
#include "core/reflection/StreamBlock.h"
#include "core/filesystem/MemoryStream.h"
#include "scenario/ITrackKeyPacking.h"
#include "scenario/TimelineAction.h"
#include "scenario/TrackData.h"
#include "scenario/ValueKeys.h"

#include <algorithm>
#include <charconv>

namespace Kelvo {

KELVO_REGISTER_CLASS(CTrack, 0)

namespace {

// The custom-data block that holds the packed keys.
constexpr uint32_t kPackedKeysBlock = 3;
// The source form's element with the packed record, two hex digits a byte.
constexpr const char* kPackedKeysElement = "PACKEDKEYS";

std::string ToHex(const std::vector<uint8_t>& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (uint8_t byte : bytes) {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0xF]);
    }
    return text;
}

// False for an odd length or a character that is no hex digit.
bool FromHex(const std::string& text, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    if (text.size() % 2 != 0)
        return false;
    for (size_t at = 0; at < text.size(); at += 2) {
        uint8_t byte = 0;
        const char* end = text.data() + at + 2;
        const auto [stop, error] = std::from_chars(text.data() + at, end, byte, 16);
        if (error != std::errc() || stop != end)
            return false;
        bytes.push_back(byte);
    }
    return true;
}

// The value kind of one key object; 0 for a key without a value of a kind.
int KeyKind(const CKey& key)
{
    if (dynamic_cast<const CKeyBaseFloat*>(&key))
        return TRACK_VALUE_FLOAT;
    if (dynamic_cast<const CKeyBool*>(&key))
        return TRACK_VALUE_BOOL;
    if (dynamic_cast<const CKeyColor*>(&key))
        return TRACK_VALUE_COLOR;
    if (dynamic_cast<const CKeyQuaternion*>(&key))
        return TRACK_VALUE_QUATERNION;
    if (dynamic_cast<const CKeyString*>(&key))
        return TRACK_VALUE_STRING;
    if (dynamic_cast<const CKeyVec2*>(&key))
        return TRACK_VALUE_VEC2;
    if (dynamic_cast<const CKeyVec3*>(&key))
        return TRACK_VALUE_VEC3;
    return TRACK_VALUE_NONE;
}

// Inserts before the first entry with a later time; true when it went to the end.
template <class T>
bool InsertByTime(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& entry)
{
    const float time = entry->GetTimeOffset();
    auto later = std::find_if(list.begin(), list.end(), [time](const auto& e) { return e->GetTimeOffset() > time; });
    const bool atEnd = later == list.end();
    list.insert(later, entry);
    return atEnd;
}

template <class T>
void EraseFirst(std::vector<std::shared_ptr<T>>& list, const T* entry)
{
    auto found = std::find_if(list.begin(), list.end(), [entry](const auto& e) { return e.get() == entry; });
    if (found != list.end())
        list.erase(found);
}

} // namespace

bool CTrack::DeclareClass(CClassDeclaration<CTrack>& c)
{
    using C = CTrack;
    c.Field<&C::m_Target>("Object").Describe(
        "Select an object which will have one of its properties animated by this Track.");
    c.Field<&C::m_Property>("Property")
        .Flags(FIELD_FLAG_EDITOR_HINT)
        .Describe("The property which will have its value animated by this Track.");
    return true;
}

std::shared_ptr<CHierarchyObject> CTrack::GetTargetObject() const
{
    return m_Target.Get();
}

unsigned CTrack::GetKeyCount() const
{
    return m_Packed ? m_Packed->GetKeyCount() : static_cast<unsigned>(m_Keys.size());
}

std::shared_ptr<CKey> CTrack::GetKey(int index)
{
    SortIfUnsorted();
    if (m_Packed || static_cast<unsigned>(index) >= m_Keys.size())
        return {};
    return m_Keys[index];
}

std::shared_ptr<IProperty> CTrack::GetTargetProperty() const
{
    std::shared_ptr<CHierarchyObject> target = GetTargetObject();
    if (!target || m_Property.empty())
        return {};
    std::vector<std::string> parts;
    size_t begin = 0;
    for (size_t dot = m_Property.find('.'); dot != std::string::npos; dot = m_Property.find('.', begin)) {
        parts.push_back(m_Property.substr(begin, dot - begin));
        begin = dot + 1;
    }
    parts.push_back(m_Property.substr(begin));
    if (parts.size() == 2)
        return target->FindProperty(parts[1], parts[0]);
    return target->FindProperty(parts[0], "");
}

void CTrack::SetTargetObject(const MESK_GUID& id)
{
    if (std::shared_ptr<IProperty> property = FindProperty("Object", ""))
        property->SetId(id);
    RefreshPropertyList();
}

void CTrack::SetTargetProperty(const std::string& name, const std::string& group)
{
    if (std::shared_ptr<IProperty> property = FindProperty("Property", ""))
        property->SetString(group + "." + name);
    RefreshPropertyList();
}

void CTrack::Start(float time, bool forward)
{
    if (GetKeyCount() < 2) {
        for (const std::shared_ptr<CAction>& action : m_Actions)
            action->Start();
        return;
    }
    m_Time = time;
    m_Forward = forward;
    m_CurrentKey = -1;
    EvaluateKeysAt(time);
    m_Running = true;
}

std::shared_ptr<CAction> CTrack::GetLastAction() const
{
    return m_Actions.empty() ? nullptr : m_Actions.back();
}

int CTrack::FindKeyIndex(float t)
{
    SortIfUnsorted();
    const int n = static_cast<int>(GetKeyCount());
    if (n <= 1)
        return n - 1;
    for (int i = 1; i < n; ++i) {
        float time = 0.0f;
        if (KeyTime(i, time) && t < time)
            return i - 1;
    }
    return n - 1;
}

int CTrack::FindActionIndex(float t)
{
    SortIfUnsorted();
    const int n = static_cast<int>(m_Actions.size());
    for (int i = 0; i < n; ++i)
        if (m_Actions[i]->GetTimeOffset() >= t)
            return i - 1;
    return n - 1;
}

void CTrack::SortKeys()
{
    if (!IsSorting())
        return;
    if (!m_Keys.empty())
        std::sort(m_Keys.begin(), m_Keys.end(),
                  [](const auto& a, const auto& b) { return a->GetTimeOffset() < b->GetTimeOffset(); });
    else
        std::sort(m_Actions.begin(), m_Actions.end(), [](const auto& a, const auto& b) {
            return a->GetTimeOffset() + a->GetDuration() < b->GetTimeOffset() + b->GetDuration();
        });
    m_Unsorted = false;
}

void CTrack::SortIfUnsorted()
{
    if (m_Unsorted)
        SortKeys();
}

void CTrack::EvaluateKeysAt(float t)
{
    if (m_Actions.empty() && GetKeyCount() > 0 && FindKeyIndex(t) >= 0)
        ApplyKeyAt(t);
}

std::shared_ptr<CKey> CTrack::FindKeyAt(float t)
{
    SortIfUnsorted();
    const int i = FindKeyIndex(t);
    if (i < 0)
        return {};
    float t0 = 0.0f;
    float t1 = 0.0f;
    if (KeyTime(i, t0) && KeyTime(i + 1, t1) && t - t0 > t1 - t)
        return GetKey(i + 1);
    return GetKey(i);
}

void CTrack::EndKeyEdit()
{
    m_AutoSort = true;
    SortKeys();
}

void CTrack::SetPaused(bool paused)
{
    if (GetKeyCount() > 0) {
        m_Running = !paused;
        return;
    }
    for (const std::shared_ptr<CAction>& action : m_Actions)
        action->SetPaused(paused);
}

float CTrack::GetDuration()
{
    SortKeys();
    float time = 0.0f;
    if (GetKeyCount() > 0)
        return KeyTime(static_cast<int>(GetKeyCount()) - 1, time) ? time : 0.0f;
    if (!m_Actions.empty())
        return m_Actions.back()->GetTimeOffset() + m_Actions.back()->GetDuration();
    return 0.0f;
}

void CTrack::ResetInitState()
{
    for (const std::shared_ptr<CAction>& action : m_Actions)
        action->ResetInitState();
}

void CTrack::StartAndUpdateActions(float t)
{
    // A finished action's handlers may remove the track, which empties the list.
    const std::shared_ptr<CHierarchyObject> self = GetSelf();
    const std::vector<std::shared_ptr<CAction>> actions = m_Actions;
    for (const std::shared_ptr<CAction>& action : actions) {
        action->Start();
        action->Update(t);
    }
}

void CTrack::SkipToEnd(float t, int mode)
{
    if (GetKeyCount() >= 2) {
        m_Running = false;
        if (mode == 0)
            ApplyKey(0, 0.0f);
        else if (mode == 1)
            ApplyLastKey();
        else if (mode == 2)
            ApplyKeyAt(t);
        return;
    }
    if (mode != 0)
        StartAndUpdateActions(t);
}

void CTrack::ApplyEndState(float t)
{
    if (GetKeyCount() >= 2) {
        m_Running = false;
        if (t == 0.0f)
            ApplyKey(0, 0.0f);
        else
            ApplyLastKey();
        return;
    }
    if (t != 0.0f)
        StartAndUpdateActions(t);
}

void CTrack::SetTime(float t)
{
    m_Time = t;
    for (const std::shared_ptr<CAction>& action : m_Actions)
        action->SeekToTime(t);
}

template <class T>
bool CTrack::GetKeyValue(int index, T& out)
{
    if (m_Packed)
        return m_Packed->Get(index, out);
    std::shared_ptr<CKey> key = GetKey(index);
    return key && key->GetValue(out);
}

bool CTrack::GetKeyString(int index, std::string& out)
{
    return GetKeyValue(index, out);
}
bool CTrack::GetKeyVec3(int index, vec3& out)
{
    return GetKeyValue(index, out);
}
bool CTrack::GetKeyVec2(int index, vec2& out)
{
    return GetKeyValue(index, out);
}
bool CTrack::GetKeyColor(int index, color& out)
{
    return GetKeyValue(index, out);
}
bool CTrack::GetKeyBool(int index, bool& out)
{
    return GetKeyValue(index, out);
}
bool CTrack::GetKeyFloat(int index, float& out)
{
    return GetKeyValue(index, out);
}

bool CTrack::SetKeyString(int index, const std::string& value)
{
    return m_Packed && m_Packed->SetString(index, value);
}
bool CTrack::SetKeyVec3(int index, const vec3& value)
{
    return m_Packed && m_Packed->SetVec3(index, value);
}
bool CTrack::SetKeyVec2(int index, const vec2& value)
{
    if (m_Packed)
        return m_Packed->SetVec2(index, value);
    auto key = std::dynamic_pointer_cast<CKeyVec2>(GetKey(index));
    if (!key)
        return false;
    key->SetValue(value);
    return true;
}
bool CTrack::SetKeyColor(int index, const color& value)
{
    return m_Packed && m_Packed->SetColor(index, value);
}
bool CTrack::SetKeyBool(int index, bool value)
{
    return m_Packed && m_Packed->SetBool(index, value);
}
bool CTrack::SetKeyFloat(int index, float value)
{
    return m_Packed && m_Packed->SetFloat(index, value);
}

bool CTrack::GetKeyBlendMode(int index, int& out)
{
    if (m_Packed)
        return m_Packed->GetBlendMode(index, out);
    std::shared_ptr<CKey> key = GetKey(index);
    if (!key)
        return false;
    out = key->GetBlendMode();
    return true;
}

bool CTrack::GetKeyTime(int index, float& out)
{
    if (m_Packed)
        return m_Packed->GetKeyTime(index, out);
    std::shared_ptr<CKey> key = GetKey(index);
    if (!key)
        return false;
    out = key->GetTimeOffset();
    return true;
}

bool CTrack::SetKeyTime(int index, float t)
{
    if (m_Packed)
        return m_Packed->SetKeyTime(index, t);
    std::shared_ptr<CKey> key = GetKey(index);
    if (!key)
        return false;
    key->SetTimeOffset(t);
    return true;
}

bool CTrack::KeyValuesEqual(int i, int j)
{
    if (m_Packed)
        return m_Packed->KeyValuesEqual(i, j);
    std::shared_ptr<CKey> a = GetKey(i);
    std::shared_ptr<CKey> b = GetKey(j);
    return a && b && a->HasSameValue(b);
}

bool CTrack::CanPackKeys() const
{
    auto* scenario = dynamic_cast<ITrackKeyPacking*>(GetParent().get());
    return scenario && scenario->CanPackTrackKeys();
}

int CTrack::GetUniformKeyType() const
{
    // A key without a value kind anywhere keeps every key object: packing
    // the others would delete that key from the map.
    int kind = TRACK_VALUE_NONE;
    for (const std::shared_ptr<CKey>& key : m_Keys) {
        const int each = KeyKind(*key);
        if (each == TRACK_VALUE_NONE || (kind != TRACK_VALUE_NONE && each != kind))
            return TRACK_VALUE_NONE;
        kind = each;
    }
    return kind;
}

template <class T>
bool CTrack::ApplyTypedKey(IProperty& property, int index, float blend)
{
    int mode = 0;
    if (static_cast<unsigned>(index) >= GetKeyCount() || !GetKeyBlendMode(index, mode))
        return false;
    T value{};
    if (blend == 0.0f) {
        if (!GetKeyValue(index, value))
            return false;
    } else {
        std::vector<T> values(GetKeyCount(), ZeroTrackValue<T>());
        for (size_t k = 0; k < values.size(); ++k) {
            T each{};
            if (GetKeyValue(static_cast<int>(k), each))
                values[k] = each;
        }
        if (!InterpolateTrackValue(mode, values, static_cast<size_t>(index), blend, value))
            return false;
    }
    WritePropertyValue(property, value);
    return true;
}

bool CTrack::ApplyKey(int index, float blend)
{
    std::shared_ptr<IProperty> property = GetTargetProperty();
    if (!property)
        return false;
    if (m_Packed)
        return m_Packed->ApplyKey(*property, index, blend);
    return VisitKeyValueKind(GetPropertyValueKind(*property), false, [&](auto value) {
        return ApplyTypedKey<decltype(value)>(*property, index, blend);
    });
}

bool CTrack::ApplyKeyAt(float t)
{
    const int n = static_cast<int>(GetKeyCount());
    if (n == 0)
        return false;
    if (n == 1)
        return ApplyKey(0, 0.0f);
    const int i = FindKeyIndex(t);
    if (i == n - 1)
        return ApplyLastKey();
    float t0 = 0.0f;
    float t1 = 0.0f;
    if (!KeyTime(i, t0) || !KeyTime(i + 1, t1))
        return false;
    float blend = 0.0f;
    if (t1 - t0 > 0.0f)
        blend = std::max(1.0f - (t1 - t) / (t1 - t0), 0.0f);
    return ApplyKey(i, blend);
}

bool CTrack::ApplyFirstKey()
{
    if (GetKeyCount() == 0)
        return false;
    ApplyKey(0, 0.0f);
    return true;
}

bool CTrack::ApplyLastKey()
{
    if (GetKeyCount() == 0)
        return false;
    ApplyKey(static_cast<int>(GetKeyCount()) - 1, 0.0f);
    return true;
}

bool CTrack::RemoveRedundantKeys()
{
    const bool empty = GetKeyCount() == 0 && m_Actions.empty();
    // Packed keys cannot be removed one by one.
    if (m_Packed || m_Keys.size() < 3)
        return empty;
    std::stable_sort(m_Keys.begin(), m_Keys.end(),
                     [](const auto& a, const auto& b) { return a->GetTimeOffset() < b->GetTimeOffset(); });
    m_Unsorted = false;
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    size_t i = 1;
    while (i + 1 < m_Keys.size()) {
        const size_t before = m_Keys.size();
        const int at = static_cast<int>(i);
        if (KeyValuesEqual(at - 1, at) && KeyValuesEqual(at, at + 1)) {
            std::shared_ptr<CKey> key = m_Keys[i];
            if (map)
                map->RemoveObjectById(key->GetGUID());
            if (m_Keys.size() == before)
                RemoveChild(key);
            if (m_Keys.size() == before)
                break;
        }
        if (m_Keys.size() == before)
            ++i;
    }
    return empty;
}

void CTrack::RefreshPropertyList()
{
    m_PropertyChoices.clear();
    std::shared_ptr<CHierarchyObject> target = GetTargetObject();
    std::shared_ptr<CClassTypeInfo> type = target ? target->GetTypeInfo() : nullptr;
    for (int i = 0; type && i < type->GetFieldCount(); ++i)
        if (std::shared_ptr<CClassField> field = type->GetFieldAt(i))
            m_PropertyChoices.push_back(field->GetName());
    if (IEditorModeListner* listener = GetEditorModeListener())
        listener->RefreshProperty(GetSelf(), FindProperty("Property", ""));
}

void CTrack::Update(float seconds)
{
    if (!m_Actions.empty())
        CHierarchyObject::Update(seconds);
    if (!m_Running)
        return;
    const int n = static_cast<int>(GetKeyCount());
    float time = 0.0f;
    if (m_Forward) {
        m_Time += seconds;
        if (m_CurrentKey == -1) {
            if (!KeyTime(0, time) || time > m_Time)
                return;
            m_CurrentKey = FindKeyIndex(m_Time);
        }
        while (m_CurrentKey + 1 < n && KeyTime(m_CurrentKey + 1, time) && time <= m_Time)
            ++m_CurrentKey;
        if (m_CurrentKey + 1 >= n) {
            m_Running = false;
            ApplyLastKey();
            return;
        }
    } else {
        m_Time -= seconds;
        if (m_CurrentKey == -1) {
            if (!KeyTime(n - 1, time) || time < m_Time)
                return;
            m_CurrentKey = FindKeyIndex(m_Time);
        }
        while (m_CurrentKey >= 0 && KeyTime(m_CurrentKey, time) && time >= m_Time)
            --m_CurrentKey;
        if (m_CurrentKey < 0) {
            m_Running = false;
            ApplyFirstKey();
            return;
        }
    }
    ApplyKeyAt(m_Time);
}

void CTrack::Destroy()
{
    m_Packed.reset();
    m_Keys.clear();
    m_Actions.clear();
    CHierarchyObject::Destroy();
}

void CTrack::OnLoad()
{
    CHierarchyObject::OnLoad();
    RefreshPropertyList();
}

void CTrack::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CHierarchyObject::OnPropertyChanged(field);
    if (IsField<&CTrack::m_Target>(field))
        RefreshPropertyList();
}

void CTrack::AppendChild(const std::shared_ptr<CHierarchyObject>& child)
{
    if (auto key = std::dynamic_pointer_cast<CKey>(child)) {
        if (InsertByTime(m_Keys, key))
            m_Unsorted = true;
    } else if (auto action = std::dynamic_pointer_cast<CAction>(child)) {
        if (InsertByTime(m_Actions, action))
            m_Unsorted = true;
    }
    CHierarchyObject::AppendChild(child);
}

void CTrack::RemoveChildAt(int index)
{
    if (index >= 0 && index < GetChildCount()) {
        CHierarchyObject* child = GetChild(index).get();
        if (auto* key = dynamic_cast<CKey*>(child))
            EraseFirst(m_Keys, key);
        else if (auto* action = dynamic_cast<CAction*>(child))
            EraseFirst(m_Actions, action);
    }
    CHierarchyObject::RemoveChildAt(index);
}

std::shared_ptr<CHierarchyObject> CTrack::FindObjectAt(const vec2&, bool, bool& found)
{
    found = false;
    return {};
}

void CTrack::PackKeys()
{
    if (m_Packed || !CanPackKeys())
        return;
    if (std::any_of(m_Keys.begin(), m_Keys.end(),
                    [](const std::shared_ptr<CKey>& key) { return key && key->IsKeptAsObject(); }))
        return;
    SortKeys();
    m_Packed = MakeTrackData(GetUniformKeyType(), m_Keys);
    if (!m_Packed)
        return;
    const std::vector<std::shared_ptr<CKey>> keys = m_Keys;
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    for (const std::shared_ptr<CKey>& key : keys) {
        const int index = GetChildIndex(key);
        if (index >= 0)
            RemoveChildAt(index);
        if (map)
            map->RemoveObjectById(key->GetGUID());
    }
    m_Keys.clear();
}

bool CTrack::SaveCustomData(IStreamWriter& writer)
{
    CHierarchyObject::SaveCustomData(writer);
    PackKeys();
    if (!m_Packed)
        return true;
    const uint32_t header = BeginStreamBlock(kPackedKeysBlock, writer);
    const uint32_t size = m_Packed->Save(writer);
    EndStreamBlock(header, size, writer);
    return true;
}

bool CTrack::LoadCustomData(IStreamReader& reader, const GuidMap& idMap)
{
    CHierarchyObject::LoadCustomData(reader, idMap);
    const uint32_t size = ReadStreamBlockHeader(kPackedKeysBlock, reader);
    if (size == 0)
        return true;
    // The record is read from its own block, so it cannot run into what follows.
    const uint32_t position = reader.GetPosition();
    const uint32_t left = position < reader.GetSize() ? reader.GetSize() - position : 0;
    std::vector<uint8_t> bytes(std::min(size, left));
    bytes.resize(static_cast<size_t>(std::max(reader.Read(bytes.data(), static_cast<int>(bytes.size())), 0)));
    CMemoryStreamReader block(&bytes, "packed track keys");
    m_Packed = ReadTrackData(block);
    return true;
}

bool CTrack::SaveXml(IXMLNode& element)
{
    CHierarchyObject::SaveXml(element);
    if (!m_Packed)
        return true;
    CMemoryStreamWriter record;
    m_Packed->Save(record);
    std::shared_ptr<IXMLNode> packed = element.AddChild();
    packed->SetName(kPackedKeysElement);
    packed->SetText(ToHex(record.GetData()));
    return true;
}

bool CTrack::LoadXml(const IXMLNode* element, const GuidMap& idMap)
{
    if (!CHierarchyObject::LoadXml(element, idMap))
        return false;
    std::shared_ptr<IXMLNode> packed = element->FindChild(kPackedKeysElement);
    if (!packed)
        return true;
    std::vector<uint8_t> bytes;
    if (!FromHex(packed->GetText(), bytes)) {
        Log("Packed track keys of \"%s\" in a source form are no hex record; they are dropped", GetName().c_str());
        return true;
    }
    CMemoryStreamReader record(&bytes, "packed track keys");
    m_Packed = ReadTrackData(record);
    return true;
}

} // namespace Kelvo
