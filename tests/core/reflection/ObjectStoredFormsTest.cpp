#include <gtest/gtest.h>

#include <algorithm>

#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/MeskServices.h"
#include "core/engine/PortingManager.h"
#include "core/filesystem/ByteOrder.h"
#include "core/filesystem/MemoryStream.h"
#include "core/reflection/ChunkReader.h"
#include "core/reflection/ChunkWriter.h"
#include "core/reflection/FunctionDef.h"
#include "core/reflection/StreamBlock.h"
#include "core/reflection/StreamRecord.h"
#include "core/reflection/Trigger.h"
#include "tests/core/reflection/RecordingXMLNode.h"
#include "tests/core/reflection/StoredTestClasses.h"

namespace Kelvo::Test {
namespace {

enum class EForm
{
    Compiled,
    Stream,
    Xml,
};

MESK_GUID Id(uint32_t number)
{
    MESK_GUID id;
    id.Data1 = 0x5100 + number;
    id.Data4[0] = 1;
    return id;
}

template <class C>
std::shared_ptr<C> Make(uint32_t number)
{
    const MESK_GUID id = Id(number);
    return std::static_pointer_cast<C>(C::GetStaticTypeInfo()->CreateInstance(&id, nullptr));
}

std::vector<uint8_t> SaveCompiled(CRttiClass& object)
{
    auto out = std::make_shared<CMemoryStreamWriter>();
    CChunkWriter writer;
    writer.Begin(out);
    EXPECT_TRUE(object.SaveBinary(writer));
    EXPECT_TRUE(writer.Finish());
    return out->GetData();
}

std::vector<uint8_t> SaveStreamed(CRttiClass& object, uint32_t* byteCount = nullptr)
{
    CMemoryStreamWriter out;
    uint32_t written = 0;
    EXPECT_TRUE(object.SaveStream(out, written));
    EXPECT_EQ(written, out.GetData().size());
    if (byteCount)
        *byteCount = written;
    return out.GetData();
}

bool LoadCompiled(CRttiClass& object, const std::vector<uint8_t>& bytes, const GuidMap& idMap = {})
{
    CChunkReader reader;
    if (!reader.Begin(std::make_shared<CMemoryStreamReader>(bytes.data(), static_cast<uint32_t>(bytes.size()))))
        return false;
    return object.LoadBinary(reader, idMap);
}

bool LoadStreamed(CRttiClass& object, const std::vector<uint8_t>& bytes, uint32_t* byteCount = nullptr)
{
    CMemoryStreamReader reader(&bytes);
    uint32_t consumed = 0;
    const bool loaded = object.LoadStream(reader, {}, consumed);
    if (byteCount)
        *byteCount = consumed;
    return loaded;
}

// Writes the object in the form and reads it into the other one.
void RoundTrip(EForm form, CRttiClass& from, CRttiClass& to, const GuidMap& idMap = {})
{
    switch (form) {
    case EForm::Compiled:
        ASSERT_TRUE(LoadCompiled(to, SaveCompiled(from), idMap));
        break;
    case EForm::Stream: {
        const std::vector<uint8_t> bytes = SaveStreamed(from);
        CMemoryStreamReader reader(&bytes);
        uint32_t consumed = 0;
        ASSERT_TRUE(to.LoadStream(reader, idMap, consumed));
        EXPECT_EQ(consumed, bytes.size());
        break;
    }
    case EForm::Xml: {
        CRecordingXMLNode element;
        ASSERT_TRUE(from.SaveXml(element));
        ASSERT_TRUE(to.LoadXml(&element, idMap));
        break;
    }
    }
}

std::vector<std::string> Connections(CRttiClass& object, const char* event)
{
    std::vector<std::string> list;
    std::shared_ptr<CTrigger> trigger = object.FindTrigger(event);
    for (int i = 0; trigger && i < trigger->GetConnectionCount(); ++i) {
        std::shared_ptr<CFunctionDef> definition = trigger->GetConnection(i)->GetFunctionDef();
        list.push_back(definition ? definition->GetName() + "@" + std::to_string(trigger->GetConnection(i)->GetTargetId().Data1)
                                  : "-");
    }
    return list;
}

size_t Find(const std::vector<uint8_t>& bytes, const std::string& what, size_t from = 0)
{
    auto found = std::search(bytes.begin() + static_cast<long>(from), bytes.end(), what.begin(), what.end());
    return found == bytes.end() ? std::string::npos : static_cast<size_t>(found - bytes.begin());
}

class ObjectStoredFormsTest : public ::testing::TestWithParam<EForm>
{
protected:
    void SetUp() override { CollectTypes(); }
};

TEST_P(ObjectStoredFormsTest, RoundTripKeepsValuesConnectionsAndCustomData)
{
    auto source = Make<CStoredCustom>(1);
    auto target = Make<CStoredDerived>(2);
    source->m_Count = 9;
    source->m_Label = "door";
    source->m_Speed = 2.5f;
    source->m_Always = 3;
    source->m_Unsaved = 4;
    source->m_Numbers = {1, 2, 3};
    source->m_Link = reference_ptr<CRttiClass>(Id(7));
    source->m_Links = {reference_ptr<CRttiClass>(Id(7)), reference_ptr<CRttiClass>(Id(8))};
    source->SetObjectFlags(0x41);
    source->m_Secret = "behind the door";
    std::shared_ptr<CTrigger> shown = source->GetOrCreateTrigger("OnShow");
    ASSERT_TRUE(shown->ConnectFunction(target, "Show"));
    shown->CreateConnection();
    ASSERT_TRUE(shown->ConnectFunction(target, "Open"));
    ASSERT_TRUE(source->ConnectTrigger("OnToggle", target, "Toggle"));
    source->GetOrCreateTrigger("OnOpen"); // without connections: not stored

    auto read = Make<CStoredCustom>(3);
    read->m_Unsaved = 0;
    RoundTrip(GetParam(), *source, *read);
    EXPECT_EQ(read->m_Count, 9);
    EXPECT_EQ(read->m_Label, "door");
    EXPECT_EQ(read->m_Speed, 2.5f);
    EXPECT_EQ(read->m_Always, 3);
    EXPECT_EQ(read->m_Unsaved, 0);
    EXPECT_EQ(read->m_Numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(read->m_Link.GetId(), Id(7));
    ASSERT_EQ(read->m_Links.size(), 2u);
    EXPECT_EQ(read->m_Links[1].GetId(), Id(8));
    const std::string at = "@" + std::to_string(Id(2).Data1);
    EXPECT_EQ(Connections(*read, "OnShow"), (std::vector<std::string>{"Show" + at, "-", "Open" + at}));
    EXPECT_EQ(Connections(*read, "OnToggle"), std::vector<std::string>{"Toggle" + at});
    EXPECT_FALSE(read->FindTrigger("OnOpen"));
    // The XML form carries the flag bits through their fields and no custom data.
    const bool xml = GetParam() == EForm::Xml;
    EXPECT_EQ(read->GetObjectFlags(), xml ? 0x1u : 0x41u);
    EXPECT_EQ(read->m_Secret, xml ? "" : "behind the door");
}

TEST_P(ObjectStoredFormsTest, ReadingIntoAnotherClassTakesOnlyWhatItHas)
{
    auto source = Make<CStoredStranger>(1);
    source->m_Count = 9;
    ASSERT_TRUE(source->ConnectTrigger("OnShow", Make<CStoredThing>(2), "Show"));
    auto read = Make<CStoredThing>(3);
    RoundTrip(GetParam(), *source, *read);
    // The compiled form names fields by their class: a stranger's field never
    // touches the object. The other forms go by name.
    EXPECT_EQ(read->m_Count, GetParam() == EForm::Compiled ? 5 : 9);
    EXPECT_EQ(Connections(*read, "OnShow").size(), GetParam() == EForm::Compiled ? 0u : 1u);
}

std::string FormName(const ::testing::TestParamInfo<EForm>& info)
{
    static const char* const kNames[] = {"Compiled", "Stream", "Xml"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Forms, ObjectStoredFormsTest, ::testing::Values(EForm::Compiled, EForm::Stream, EForm::Xml),
                         FormName);

class ObjectBlockTest : public ::testing::Test
{
protected:
    void SetUp() override { CollectTypes(); }
};

TEST_F(ObjectBlockTest, DefaultObjectsWriteMinimalBlocks)
{
    auto object = Make<CStoredStranger>(1);
    const std::vector<uint8_t> compiled = SaveCompiled(*object);
    EXPECT_EQ(compiled[12], 3);
    EXPECT_EQ(compiled[13], 2);
    EXPECT_EQ(LoadLittleEndian<uint32_t>(compiled.data() + 14), 6u + 2 + 2 + 1);
    uint32_t written = 0;
    SaveStreamed(*object, &written);
    EXPECT_EQ(written, 6u + 2 + 2 + 4);
    CRecordingXMLNode element;
    object->SaveXml(element);
    EXPECT_TRUE(element.m_Children.empty());
}

TEST_F(ObjectBlockTest, AlwaysSavedAndNeverSavedFields)
{
    auto object = Make<CStoredThing>(1);
    object->m_Unsaved = 7;
    const std::vector<uint8_t> compiled = SaveCompiled(*object);
    EXPECT_EQ(LoadLittleEndian<uint16_t>(compiled.data() + 18), 1);
    const std::vector<uint8_t> streamed = SaveStreamed(*object);
    EXPECT_EQ(LoadLittleEndian<uint16_t>(streamed.data() + 6), 1);
    EXPECT_NE(Find(streamed, "Always"), std::string::npos);
    EXPECT_EQ(Find(streamed, "Unsaved"), std::string::npos);
    CRecordingXMLNode element;
    object->SaveXml(element);
    ASSERT_EQ(element.m_Children.size(), 1u);
    EXPECT_EQ(element.m_Children[0]->m_Name, "PROPERTY");
    EXPECT_STREQ(element.m_Children[0]->GetAttribute("NAME"), "Always");
    EXPECT_EQ(element.m_Children[0]->m_Text, "0");
}

TEST_F(ObjectBlockTest, FlagWordOnlyWhenSetAndResetOnRead)
{
    auto object = Make<CStoredStranger>(1);
    auto read = Make<CStoredStranger>(2);
    read->SetObjectFlags(0xFF);
    std::vector<uint8_t> compiled = SaveCompiled(*object);
    EXPECT_EQ(LoadLittleEndian<uint16_t>(compiled.data() + 20), 0);
    ASSERT_TRUE(LoadCompiled(*read, compiled));
    EXPECT_EQ(read->GetObjectFlags(), 0u);

    object->SetObjectFlags(0x800000);
    ASSERT_TRUE(object->ConnectTrigger("OnShow", Make<CStoredThing>(3), "Show"));
    compiled = SaveCompiled(*object);
    EXPECT_EQ(LoadLittleEndian<uint16_t>(compiled.data() + 20), 0x8001);
    EXPECT_EQ(LoadLittleEndian<uint32_t>(compiled.data() + 22), 0x800000u);
    ASSERT_TRUE(LoadCompiled(*read, compiled));
    EXPECT_EQ(read->GetObjectFlags(), 0x800000u);
}

TEST_F(ObjectBlockTest, CompiledFieldRecordsThatCannotBeReadAreSkipped)
{
    auto object = Make<CStoredThing>(1);
    object->m_Count = 1;
    object->m_Label = "two";
    object->m_Speed = 3.0f;
    std::vector<uint8_t> bytes = SaveCompiled(*object);
    // The first field record (Count) becomes version 1; Label's dictionary
    // entry names a field that does not exist.
    ASSERT_EQ(bytes[22], 1);
    bytes[23] = 1;
    const size_t label = Find(bytes, "Texts.Label", LoadLittleEndian<uint32_t>(bytes.data() + 4));
    ASSERT_NE(label, std::string::npos);
    bytes[label] = 'X';

    auto read = Make<CStoredThing>(2);
    ASSERT_TRUE(LoadCompiled(*read, bytes));
    EXPECT_EQ(read->m_Count, 5);
    EXPECT_EQ(read->m_Label, "thing");
    EXPECT_EQ(read->m_Speed, 3.0f);
}

TEST_F(ObjectBlockTest, StreamRecordsOfOtherVersionsOrChangedFieldsAreSkipped)
{
    auto object = Make<CStoredThing>(1);
    object->m_Count = 1;
    object->m_Speed = 3.0f;
    std::vector<uint8_t> bytes = SaveStreamed(*object);
    // Count's value type id (int32, 7) follows its name.
    const size_t count = Find(bytes, "Count");
    ASSERT_EQ(bytes[count + 5], 7);
    bytes[count + 5] = 9;
    auto read = Make<CStoredThing>(2);
    uint32_t consumed = 0;
    ASSERT_TRUE(LoadStreamed(*read, bytes, &consumed));
    EXPECT_EQ(consumed, bytes.size());
    EXPECT_EQ(read->m_Count, 5);
    EXPECT_EQ(read->m_Speed, 3.0f);

    bytes[1] = 7;
    bytes.push_back(0);
    read->SetObjectFlags(1);
    read->m_Speed = 1.0f;
    ASSERT_TRUE(LoadStreamed(*read, bytes, &consumed));
    EXPECT_EQ(consumed, bytes.size() - 1);
    EXPECT_EQ(read->m_Speed, 1.0f);
    EXPECT_EQ(read->GetObjectFlags(), 0u);
}

TEST_F(ObjectBlockTest, OldStreamRecordsAreRead)
{
    CMemoryStreamWriter out;
    CRecordWriter writer(out);
    const uint32_t object = writer.BeginRecord(3, 1);
    writer.WriteShort(3);
    auto field = [&](const char* name, uint8_t code, uint8_t flags, int value) {
        const uint32_t begin = writer.GetCount();
        const uint32_t size = writer.BeginRecord(1, 1);
        writer.WriteString(name);
        writer.WriteString("");
        writer.WriteString("unused");
        writer.WriteByte(code);
        writer.WriteByte(flags);
        writer.WriteInt(static_cast<uint32_t>(value));
        writer.EndRecord(size, begin);
    };
    field("Count", 0, 0, 42);   // code 0: int
    field("Numbers", 0, 0, 7);  // one element of the int list
    field("Always", 0, 4, 99);  // flags 4: no value
    writer.WriteShort(0);
    writer.EndRecord(object, 0);

    auto read = Make<CStoredThing>(1);
    uint32_t consumed = 0;
    ASSERT_TRUE(LoadStreamed(*read, out.GetData(), &consumed));
    EXPECT_EQ(consumed, out.GetData().size());
    EXPECT_EQ(read->m_Count, 42);
    EXPECT_EQ(read->m_Numbers, std::vector<int>{7});
    EXPECT_EQ(read->m_Always, 0);
}

TEST_F(ObjectBlockTest, XmlTriggersAreWrittenOldestFirst)
{
    auto object = Make<CStoredThing>(1);
    auto target = Make<CStoredThing>(2);
    ASSERT_TRUE(object->ConnectTrigger("OnShow", target, "Show"));
    ASSERT_TRUE(object->ConnectTrigger("OnToggle", target, "Toggle"));
    CRecordingXMLNode element;
    object->SaveXml(element);
    ASSERT_EQ(element.m_Children.size(), 2u); // "Always", then the events
    const auto& triggers = *element.m_Children[1];
    EXPECT_EQ(triggers.m_Name, "TRIGGERS");
    ASSERT_EQ(triggers.m_Children.size(), 2u);
    EXPECT_STREQ(triggers.m_Children[0]->GetAttribute("name"), "OnShow");
    EXPECT_STREQ(triggers.m_Children[1]->GetAttribute("name"), "OnToggle");
}

std::shared_ptr<CRecordingXMLNode> Property(const std::string& name, const std::string& text)
{
    auto node = std::make_shared<CRecordingXMLNode>();
    node->SetName("PROPERTY");
    node->SetAttribute("NAME", name);
    node->SetText(text);
    return node;
}

TEST_F(ObjectBlockTest, XmlPropertyNames)
{
    auto object = Make<CStoredThing>(1);
    CRecordingXMLNode schema;
    for (auto [name, text] : std::vector<std::pair<std::string, std::string>>{{"Texts.Label", "sign"},
                                                                              {"Label", "lost"},
                                                                              {"Speed.", "8"},
                                                                              {"Old count", "12"},
                                                                              {"Old names", "4"},
                                                                              {"Old names", "5"},
                                                                              {"Unknown.Thing", "x"}})
        schema.m_Children.push_back(Property(name, text));
    schema.m_Children.push_back(std::make_shared<CRecordingXMLNode>()); // nameless: passed over
    ASSERT_TRUE(object->LoadXml(&schema, {}));
    EXPECT_EQ(object->m_Label, "sign");
    EXPECT_EQ(object->m_Speed, 1.5f);
    EXPECT_EQ(object->m_Count, 12);
    EXPECT_EQ(object->m_Numbers, (std::vector<int>{4, 5}));
    EXPECT_EQ(object->m_LegacyProperties, (std::vector<std::string>{"|Label|lost", "Unknown|Thing|x"}));

    schema.m_Children = {Property("Old list", "1|2")};
    ASSERT_TRUE(object->LoadXml(&schema, {}));
    EXPECT_EQ(object->m_Numbers, (std::vector<int>{1, 2}));
    EXPECT_FALSE(object->LoadXml(nullptr, {}));
}

TEST_F(ObjectBlockTest, XmlReferencesTakeTheIdMapAndTheLayer)
{
    auto object = Make<CStoredThing>(1);
    const std::string seven = GuidToString(Id(7));
    CRecordingXMLNode schema;
    schema.m_Children = {Property("Link", seven), Property("Links", seven + "|" + GuidToString(Id(8)))};
    ASSERT_TRUE(object->LoadXml(&schema, {{Id(7), Id(9)}}));
    EXPECT_EQ(object->m_Link.GetId(), Id(9));
    ASSERT_EQ(object->m_Links.size(), 2u);
    EXPECT_EQ(object->m_Links[0].GetId(), Id(9));
    EXPECT_EQ(object->m_Links[1].GetId(), Id(8));

    object->m_Layer = 4;
    ASSERT_TRUE(object->LoadXml(&schema, {}));
    EXPECT_EQ(object->m_Link.GetId().Qualifier, 4u);
    EXPECT_EQ(object->m_Links[1].GetId().Qualifier, 4u);
}

TEST_F(ObjectBlockTest, MultivaluedPropertiesFollowThePortingManager)
{
    CRecordingXMLNode property;
    property.SetName("PROPERTY");
    property.SetAttribute("NAME", "Count");
    property.SetAttribute("MULTIVALUED", "1");
    for (auto [group, text] : std::vector<std::pair<std::string, std::string>>{
             {"Phone", "1"}, {"", "2"}, {"Tablet", "3"}, {"", "4"}}) {
        auto value = std::static_pointer_cast<CRecordingXMLNode>(property.AddChild());
        value->SetName("VALUE");
        if (!group.empty())
            value->SetAttribute("GROUP", group);
        value->SetText(text);
    }
    CRecordingXMLNode schema;
    schema.m_Children = {std::make_shared<CRecordingXMLNode>(property)};
    auto object = Make<CStoredThing>(1);
    ASSERT_TRUE(object->LoadXml(&schema, {}));
    EXPECT_EQ(object->m_Count, 4); // no core: the last value without a group

    auto previous = MeskFactories().m_CreatePortingManager;
    MeskFactories().m_CreatePortingManager = [] {
        auto manager = std::make_shared<CPortingManager>();
        manager->SetPreferredGroups({"Desktop", "Tablet"});
        return manager;
    };
    {
        CMesk core;
        SetMeskInstance(&core);
        object->LoadXml(&schema, {});
        SetMeskInstance(nullptr);
    }
    MeskFactories().m_CreatePortingManager = previous;
    EXPECT_EQ(object->m_Count, 3);
}

TEST(StreamBlockTest, HeaderOfAnotherKindLeavesTheReaderInPlace)
{
    CMemoryStreamWriter out;
    out.WriteInt(77);
    const uint32_t block = BeginStreamBlock(3, out);
    out.WriteInt(1);
    ASSERT_TRUE(EndStreamBlock(block, 4, out));
    EXPECT_EQ(out.GetPosition(), 16u);

    CMemoryStreamReader in(&out.GetData());
    in.Seek(4);
    EXPECT_EQ(ReadStreamBlockHeader(1, in), 0u);
    EXPECT_EQ(in.GetPosition(), 4u);
    EXPECT_EQ(ReadStreamBlockHeader(3, in), 4u);
    EXPECT_EQ(in.GetPosition(), 12u);
    in.Seek(14);
    EXPECT_EQ(ReadStreamBlockHeader(3, in), 0u);
    EXPECT_EQ(in.GetPosition(), 14u);
}

TEST(StreamBlockTest, AnEmptyBlockIsPassedOverSoWhatFollowsReadsRight)
{
    CMemoryStreamWriter out;
    const uint32_t block = BeginStreamBlock(3, out);
    ASSERT_TRUE(EndStreamBlock(block, 0, out));
    out.WriteInt(42);

    CMemoryStreamReader in(&out.GetData());
    EXPECT_EQ(ReadStreamBlockHeader(3, in), 0u);
    EXPECT_EQ(in.GetPosition(), 8u);
    int32_t next = 0;
    EXPECT_EQ(in.ReadInt(next), 4);
    EXPECT_EQ(next, 42);
}

// Saves already on disk hold these bytes: the size, the kind, a 32-bit 1.
TEST(StreamBlockTest, AFlagBlockIsItsHeaderAndAOneAndReadsBackOnlyForItsKind)
{
    CMemoryStreamWriter out;
    ASSERT_TRUE(WriteFlagBlock(2, out));
    out.WriteInt(42);
    const std::vector<uint8_t> expected = {4, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 42, 0, 0, 0};
    EXPECT_EQ(out.GetData(), expected);

    CMemoryStreamReader in(&out.GetData());
    bool flag = true;
    EXPECT_FALSE(ReadFlagBlock(3, in, flag)) << "another kind";
    EXPECT_TRUE(flag) << "the flag stays";
    EXPECT_EQ(in.GetPosition(), 0u);
    flag = false;
    EXPECT_TRUE(ReadFlagBlock(2, in, flag));
    EXPECT_TRUE(flag);
    int32_t next = 0;
    EXPECT_EQ(in.ReadInt(next), 4);
    EXPECT_EQ(next, 42) << "what follows the block reads right";

    // A block of another writer holding a clear flag clears it.
    CMemoryStreamWriter clear;
    const uint32_t block = BeginStreamBlock(2, clear);
    clear.WriteUInt(0);
    ASSERT_TRUE(EndStreamBlock(block, 4, clear));
    CMemoryStreamReader cleared(&clear.GetData());
    EXPECT_TRUE(ReadFlagBlock(2, cleared, flag));
    EXPECT_FALSE(flag);
    // A block cut short is not read.
    CMemoryStreamReader cut(clear.GetData().data(), 10);
    flag = true;
    EXPECT_FALSE(ReadFlagBlock(2, cut, flag));
    EXPECT_TRUE(flag);
}

} // namespace
} // namespace Kelvo::Test
