// The stored forms of reflected objects: the compiled map block (fields and
// events by dictionary number), the self-describing stream record (fields by
// full name, events by name) and the XML "PROPERTY" and "TRIGGERS" elements.
#include "core/reflection/RttiClass.h"

#include <algorithm>
#include <vector>

#include "core/engine/interface/IPortingManager.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IXMLNode.h"
#include "core/filesystem/MemoryStream.h"
#include "core/reflection/BoundedStreamReader.h"
#include "core/reflection/ChunkReader.h"
#include "core/reflection/ChunkWriter.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/StreamRecord.h"
#include "core/reflection/Trigger.h"
#include "core/reflection/TriggerRecords.h"
#include "core/reflection/UnreadNames.h"

namespace Kelvo {
namespace {

constexpr uint8_t kObjectKind = 3;
constexpr uint8_t kObjectVersion = 2;
constexpr uint8_t kOldObjectVersion = 1;
constexpr uint8_t kFieldKind = 1;
constexpr uint8_t kFieldVersion = 2;
constexpr uint8_t kOldFieldVersion = 1;

constexpr uint16_t kFlagWordFollows = 0x8000;
constexpr uint16_t kMaxFieldRecords = 0xFFFF;
constexpr uint16_t kMaxTriggerRecords = 0x7FFF;

// Fields the XML form does not write, and the ones it does not read.
constexpr uint32_t kFieldFlagNotWritten = 0x800;
constexpr uint32_t kFieldFlagNotReadFromXml = 0x400;
// Old stream field records whose flags hold this carry no usable value.
constexpr uint8_t kOldFieldSkipped = 0x4;

// The smallest records, to refuse counts the bytes left cannot hold.
constexpr uint32_t kMinCompiledField = 6 + 4;
constexpr uint32_t kMinCompiledTrigger = 2 + 6 + 2;
constexpr uint32_t kMinStreamField = 6;
constexpr uint32_t kMinStreamTrigger = 4 + 6;

// Edit types of old stream field records, by their low four bits.
constexpr uint8_t kOldEditTypes[16] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 14, 15, 1};

void ReadCount16(IStreamReader& reader, uint16_t& value)
{
    int16_t read = 0;
    if (reader.ReadShort(read) == 2)
        value = static_cast<uint16_t>(read);
}

bool IsStored(const CClassField& field)
{
    return (field.GetFlags() & FIELD_FLAGS_NOT_STORED) == 0;
}

bool IsWritten(const CClassField& field, CRttiClass* object)
{
    return (field.GetFlags() & FIELD_FLAG_SKIP_DEFAULT_CHECK) || !field.IsDefault(object);
}

// Numbers from a stream's dictionary may name records of any class; only
// those of the object's class or a base may touch the object.
template <class Record>
bool BelongsTo(const Record& record, const CClassTypeInfo& type)
{
    std::shared_ptr<CClassTypeInfo> owner = record.GetOwnerType();
    return owner && type.IsDerivedFrom(owner.get());
}

// The object's event instances that have connections, in list order.
std::vector<std::shared_ptr<CTrigger>> ConnectedTriggers(const CRttiClass& object)
{
    std::vector<std::shared_ptr<CTrigger>> triggers;
    for (int i = 0; i < object.GetTriggerCount(); ++i) {
        std::shared_ptr<CTrigger> trigger = object.GetTrigger(i);
        if (trigger && trigger->GetConnectionCount() > 0)
            triggers.push_back(trigger);
    }
    return triggers;
}

uint16_t TriggerWord(size_t triggers, bool flagWord)
{
    return static_cast<uint16_t>(triggers | (flagWord ? kFlagWordFollows : 0));
}

// The text of a device-dependent property: the "VALUE" of the group the
// porting manager picks, else the last one without a group.
std::string ChooseMultiValue(const IXMLNode& element)
{
    std::string fallback;
    std::vector<std::string> groups;
    std::vector<std::string> texts;
    for (int i = 0; i < element.GetChildCount(); ++i) {
        std::shared_ptr<IXMLNode> value = element.GetChild(i);
        if (!value || !value->IsNamed("VALUE"))
            continue;
        const std::string group = value->GetAttribute("GROUP");
        if (group.empty()) {
            fallback = value->GetText();
        } else {
            groups.push_back(group);
            texts.emplace_back(value->GetText());
        }
    }
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IPortingManager> porting = core ? core->GetPortingManager() : nullptr;
    if (!porting || groups.empty())
        return fallback;
    std::vector<const char*> candidates;
    for (const std::string& group : groups)
        candidates.push_back(group.c_str());
    const int chosen = porting->SelectGroup(candidates);
    return chosen >= 0 && static_cast<size_t>(chosen) < texts.size() ? texts[static_cast<size_t>(chosen)] : fallback;
}

} // namespace

bool CRttiClass::SaveBinary(CChunkWriter& writer)
{
    std::shared_ptr<CClassTypeInfo> type = GetTypeInfo();
    writer.BeginChunk(kObjectKind, kObjectVersion);
    const uint32_t fieldCountPosition = writer.GetPosition();
    writer.WriteShort(0);
    const uint32_t triggerWordPosition = writer.GetPosition();
    writer.WriteShort(0);
    const bool flagWord = m_ObjectFlags != 0;
    if (flagWord)
        writer.WriteInt(m_ObjectFlags);

    uint16_t fields = 0;
    for (int i = 0; i < type->GetStoredFieldCount() && fields < kMaxFieldRecords; ++i) {
        std::shared_ptr<CClassField> field = type->GetStoredFieldAt(i);
        if (!IsWritten(*field, this))
            continue;
        writer.BeginChunk(kFieldKind, kFieldVersion);
        writer.WriteFieldRef(field);
        field->WriteBinary(this, writer.GetContent());
        writer.EndChunk();
        ++fields;
    }
    std::vector<std::shared_ptr<CTrigger>> triggers = ConnectedTriggers(*this);
    if (triggers.size() > kMaxTriggerRecords)
        triggers.resize(kMaxTriggerRecords);
    for (const std::shared_ptr<CTrigger>& trigger : triggers) {
        writer.WriteTriggerDefRef(trigger->GetDef());
        SaveTriggerBinary(*trigger, writer);
    }
    SaveCustomDataBinary(writer);

    writer.PatchShort(fields, fieldCountPosition);
    writer.PatchShort(TriggerWord(triggers.size(), flagWord), triggerWordPosition);
    writer.EndChunk();
    return true;
}

bool CRttiClass::LoadBinary(CChunkReader& reader, const GuidMap& idMap)
{
    uint8_t version = 0;
    if (!reader.ReadChunk(kObjectKind, version))
        return false;
    if (version != kObjectVersion) {
        reader.EndChunk();
        return false;
    }
    std::shared_ptr<CClassTypeInfo> type = GetTypeInfo();
    m_ObjectFlags = 0;
    uint16_t fieldCount = 0;
    uint16_t triggerWord = 0;
    reader.ReadShort(fieldCount);
    reader.ReadShort(triggerWord);
    if (triggerWord & kFlagWordFollows)
        reader.ReadInt(m_ObjectFlags);
    const uint32_t triggerCount = triggerWord & kMaxTriggerRecords;
    if (static_cast<uint64_t>(fieldCount) * kMinCompiledField + triggerCount * kMinCompiledTrigger >
        reader.GetBytesLeft()) {
        reader.EndChunk();
        return false;
    }

    for (uint16_t i = 0; i < fieldCount; ++i) {
        if (!reader.ReadChunk(kFieldKind, version))
            continue;
        uint32_t number = 0;
        if (version == kFieldVersion && reader.ReadInt(number) == 4) {
            if (CClassField* field = reader.FindClassField(*type, number))
                field->ReadBinary(this, reader.GetBytes());
            else
                NoteUnreadField(reader.GetFieldName(number));
        }
        reader.EndChunk();
    }
    for (uint32_t i = 0; i < triggerCount; ++i) {
        std::shared_ptr<CTriggerDef> definition = reader.ReadTriggerDefRef();
        std::shared_ptr<CTrigger> trigger =
            definition && BelongsTo(*definition, *type) ? GetOrCreateTriggerByDef(definition) : nullptr;
        if (trigger) {
            LoadTriggerBinary(*trigger, reader);
        } else {
            NoteUnreadEvent(reader.GetTriggerDefName(reader.GetLastRefNumber()));
            SkipTriggerBinary(reader);
        }
    }
    LoadCustomDataBinary(reader, idMap);
    reader.EndChunk();
    return true;
}

bool CRttiClass::SaveCustomDataBinary(CChunkWriter& writer)
{
    CMemoryStreamWriter data;
    SaveCustomData(data);
    if (data.GetData().empty()) {
        writer.WriteByte(0);
        return true;
    }
    writer.WriteByte(1);
    writer.WriteString(std::string(data.GetData().begin(), data.GetData().end()));
    return true;
}

bool CRttiClass::LoadCustomDataBinary(CChunkReader& reader, const GuidMap& idMap)
{
    uint8_t present = 0;
    std::string data;
    if (reader.ReadByte(present) == 1 && present == 1 && reader.ReadString(data) > 4) {
        CMemoryStreamReader stream(data.data(), static_cast<uint32_t>(data.size()), "custom data");
        LoadCustomData(stream, idMap);
    }
    return true;
}

bool CRttiClass::SaveCustomData(IStreamWriter&)
{
    return true;
}

bool CRttiClass::LoadCustomData(IStreamReader&, const GuidMap&)
{
    return true;
}

bool CRttiClass::SaveStream(IStreamWriter& stream, uint32_t& byteCount)
{
    std::shared_ptr<CClassTypeInfo> type = GetTypeInfo();
    CRecordWriter writer(stream);
    const uint32_t sizePosition = writer.BeginRecord(kObjectKind, kObjectVersion);
    writer.WriteShort(0);
    writer.WriteShort(0);
    const bool flagWord = m_ObjectFlags != 0;
    if (flagWord)
        writer.WriteInt(m_ObjectFlags);

    uint16_t fields = 0;
    for (int i = 0; i < type->GetStoredFieldCount() && fields < kMaxFieldRecords; ++i) {
        std::shared_ptr<CClassField> field = type->GetStoredFieldAt(i);
        if (!IsWritten(*field, this))
            continue;
        const uint32_t begin = writer.GetCount();
        const uint32_t fieldSize = writer.BeginRecord(kFieldKind, kFieldVersion);
        writer.WriteInt(field->GetFullNameHash());
        writer.WriteString(field->GetFullName());
        writer.WriteByte(static_cast<uint8_t>(field->GetValueTypeId()));
        const int written = field->WriteBinary(this, stream);
        if (written > 0)
            writer.Add(static_cast<uint32_t>(written));
        writer.EndRecord(fieldSize, begin);
        ++fields;
    }
    std::vector<std::shared_ptr<CTrigger>> triggers = ConnectedTriggers(*this);
    if (triggers.size() > kMaxTriggerRecords)
        triggers.resize(kMaxTriggerRecords);
    for (const std::shared_ptr<CTrigger>& trigger : triggers) {
        writer.WriteString(trigger->GetName());
        uint32_t written = 0;
        SaveTriggerToStream(*trigger, stream, written);
        writer.Add(written);
    }
    uint32_t written = 0;
    SaveCustomDataStream(stream, written);
    writer.Add(written);

    byteCount = writer.EndRecord(sizePosition, 0);
    writer.PatchShort(sizePosition + 4, fields);
    writer.PatchShort(sizePosition + 6, TriggerWord(triggers.size(), flagWord));
    return true;
}

bool CRttiClass::SaveCustomDataStream(IStreamWriter& stream, uint32_t& byteCount)
{
    CMemoryStreamWriter data;
    SaveCustomData(data);
    CRecordWriter writer(stream);
    writer.WriteInt(static_cast<uint32_t>(data.GetData().size()));
    if (!data.GetData().empty())
        writer.WriteBytes(data.GetData().data(), static_cast<int>(data.GetData().size()));
    byteCount = writer.GetCount();
    return true;
}

bool CRttiClass::LoadCustomDataStream(IStreamReader& stream, const GuidMap& idMap, uint32_t& byteCount)
{
    const uint32_t start = stream.GetPosition();
    uint32_t length = 0;
    if (stream.ReadUInt(length) == 4 && length > 0) {
        const uint32_t position = stream.GetPosition();
        const uint32_t size = stream.GetSize();
        std::vector<uint8_t> data(std::min(length, position < size ? size - position : 0));
        data.resize(static_cast<size_t>(std::max(stream.Read(data.data(), static_cast<int>(data.size())), 0)));
        if (data.size() == length) {
            CMemoryStreamReader reader(&data, "custom data");
            LoadCustomData(reader, idMap);
        }
    }
    byteCount = stream.GetPosition() - start;
    return true;
}

namespace {

// Reads one field record of the stream form into the object.
void LoadStreamField(CRttiClass& object, const CClassTypeInfo& type, IStreamReader& stream, std::string& name)
{
    SStreamRecord record;
    if (!ReadStreamRecordHeader(stream, record))
        return;
    CBoundedStreamReader reader(stream, record.End());
    if (record.Kind == kFieldKind && record.Version == kFieldVersion) {
        uint32_t hash = 0;
        uint8_t valueType = 0;
        reader.ReadUInt(hash);
        reader.ReadString(name);
        std::shared_ptr<CClassField> field = reader.ReadUChar(valueType) == 1 ? type.FindFieldByFullName(name) : nullptr;
        if (field && IsStored(*field) && field->GetValueTypeId() == valueType)
            field->ReadBinary(&object, reader);
    } else if (record.Kind == kFieldKind && record.Version == kOldFieldVersion) {
        std::string group;
        std::string unused;
        uint8_t code = 0;
        uint8_t flags = kOldFieldSkipped;
        reader.ReadString(name);
        reader.ReadString(group);
        reader.ReadString(unused);
        reader.ReadUChar(code);
        reader.ReadUChar(flags);
        const uint32_t editType = kOldEditTypes[code & 0xF] | (code & EDIT_TYPE_VECTOR);
        std::shared_ptr<CClassField> field = (flags & kOldFieldSkipped) ? nullptr : type.FindField(name, group);
        if (field && IsStored(*field)) {
            if (editType == field->GetEditType())
                field->ReadBinary(&object, reader);
            else if (field->IsVector() && editType == (field->GetEditType() & ~EDIT_TYPE_VECTOR))
                field->ReadBinaryElement(&object, reader);
        }
    }
    FinishStreamRecord(stream, record);
}

} // namespace

bool CRttiClass::LoadStream(IStreamReader& stream, const GuidMap& idMap, uint32_t& byteCount)
{
    m_ObjectFlags = 0;
    const uint32_t start = stream.GetPosition();
    SStreamRecord record;
    if (!ReadStreamRecordHeader(stream, record)) {
        byteCount = stream.GetPosition() - start;
        return false;
    }
    std::shared_ptr<CClassTypeInfo> type = GetTypeInfo();
    CBoundedStreamReader reader(stream, record.End());
    const bool known = record.Kind == kObjectKind &&
                       (record.Version == kObjectVersion || record.Version == kOldObjectVersion);
    bool accepted = true;
    if (known) {
        const bool old = record.Version == kOldObjectVersion;
        uint16_t fieldCount = 0;
        uint16_t triggerWord = 0;
        ReadCount16(reader, fieldCount);
        if (!old) {
            ReadCount16(reader, triggerWord);
            if (triggerWord & kFlagWordFollows)
                reader.ReadUInt(m_ObjectFlags);
        }
        accepted = static_cast<uint64_t>(fieldCount) * kMinStreamField <= reader.GetBytesLeft();
        std::string name;
        for (uint16_t i = 0; accepted && i < fieldCount; ++i)
            LoadStreamField(*this, *type, reader, name);
        if (accepted && old)
            ReadCount16(reader, triggerWord);
        const uint32_t triggerCount = old ? triggerWord : (triggerWord & kMaxTriggerRecords);
        accepted = accepted && static_cast<uint64_t>(triggerCount) * kMinStreamTrigger <= reader.GetBytesLeft();
        for (uint32_t i = 0; accepted && i < triggerCount; ++i) {
            reader.ReadString(name);
            std::shared_ptr<CTrigger> trigger = GetOrCreateTrigger(name);
            uint32_t consumed = 0;
            if (trigger)
                LoadTriggerFromStream(*trigger, reader, GetLayerValue(), consumed);
            else
                SkipTriggerStream(reader);
        }
        if (accepted && !old) {
            uint32_t consumed = 0;
            LoadCustomDataStream(reader, idMap, consumed);
        }
    }
    byteCount = FinishStreamRecord(stream, record);
    return accepted;
}

bool CRttiClass::SaveXml(IXMLNode& element)
{
    SaveXmlProperties(element, GetTypeInfo());
    const std::vector<std::shared_ptr<CTrigger>> triggers = ConnectedTriggers(*this);
    if (!triggers.empty()) {
        std::shared_ptr<IXMLNode> list = element.AddChild();
        list->SetName("TRIGGERS");
        for (auto trigger = triggers.rbegin(); trigger != triggers.rend(); ++trigger)
            SaveTriggerXml(**trigger, *list->AddChild());
    }
    return true;
}

void CRttiClass::SaveXmlProperties(IXMLNode& element, const std::shared_ptr<CClassTypeInfo>& type)
{
    if (!type)
        return;
    for (int i = 0; i < type->GetFieldCount(); ++i) {
        std::shared_ptr<CClassField> field = type->GetFieldAt(i);
        if (field->GetFlags() & (FIELD_FLAG_NO_XML_WRITE | kFieldFlagNotWritten))
            continue;
        if (!IsWritten(*field, this))
            continue;
        std::string text;
        field->GetValueText(this, text);
        std::shared_ptr<IXMLNode> property = element.AddChild();
        property->SetName("PROPERTY");
        property->SetAttribute("NAME", field->GetFullName());
        property->SetText(text);
    }
}

bool CRttiClass::LoadXml(const IXMLNode* element, const GuidMap& idMap)
{
    if (!element)
        return false;
    std::shared_ptr<CClassTypeInfo> type = GetTypeInfo();
    for (int i = 0; i < element->GetChildCount(); ++i) {
        std::shared_ptr<IXMLNode> child = element->GetChild(i);
        if (!child)
            continue;
        if (child->IsNamed("PROPERTY")) {
            LoadXmlProperty(type, *child, idMap);
        } else if (child->IsNamed("TRIGGERS")) {
            for (int j = 0; j < child->GetChildCount(); ++j) {
                std::shared_ptr<IXMLNode> record = child->GetChild(j);
                std::string name;
                if (!record || !ReadTriggerXmlName(*record, name))
                    continue;
                if (std::shared_ptr<CTrigger> trigger = GetOrCreateTrigger(name))
                    LoadTriggerXml(*trigger, *record, GetLayerValue());
                else
                    NoteUnreadEvent(name);
            }
        }
    }
    return true;
}

void CRttiClass::LoadXmlProperty(const std::shared_ptr<CClassTypeInfo>& type, const IXMLNode& element,
                                 const GuidMap& idMap)
{
    const std::string fullName = element.GetAttribute("NAME");
    const size_t dot = fullName.rfind('.');
    const std::string group = dot == std::string::npos ? std::string() : fullName.substr(0, dot);
    const std::string name = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
    if (name.empty() || !type)
        return;
    const std::string text = element.GetAttribute("MULTIVALUED")[0] == '1' ? ChooseMultiValue(element)
                                                                           : std::string(element.GetText());
    const uint32_t layer = GetLayerValue();
    const uint32_t notRead = FIELD_FLAG_NO_XML_READ | kFieldFlagNotReadFromXml;

    if (std::shared_ptr<CClassField> field = type->FindField(name, group)) {
        if (!(field->GetFlags() & notRead))
            field->SetFromText(this, text, layer, idMap);
        return;
    }
    bool wholeValue = false;
    std::shared_ptr<CClassField> legacy = GetLegacyField(name, group, wholeValue);
    if (legacy && legacy->GetOwnerType() == type) {
        if (legacy->GetFlags() & notRead)
            return;
        if (!legacy->IsVector() || wholeValue) {
            legacy->SetFromText(this, text, layer, idMap);
        } else {
            legacy->AppendElementFromText(this, text, layer);
            legacy->RemapIds(this, idMap);
        }
        return;
    }
    if (!LoadLegacyProperty(name, group, text))
        NoteUnreadField(fullName);
}

std::shared_ptr<CClassField> CRttiClass::GetLegacyField(const std::string&, const std::string&, bool&)
{
    return {};
}

bool CRttiClass::LoadLegacyProperty(const std::string&, const std::string&, const std::string&)
{
    return false;
}

} // namespace Kelvo
