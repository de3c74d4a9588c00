#include <gtest/gtest.h>

#include "core/reflection/GuidUtils.h"
#include "core/reflection/ObjectRegistry.h"
#include "core/filesystem/ByteOrder.h"
#include "core/filesystem/MemoryStream.h"
#include "core/reflection/ChunkReader.h"
#include "core/reflection/ChunkWriter.h"
#include "core/reflection/FunctionDef.h"
#include "core/reflection/StreamRecord.h"
#include "core/reflection/Trigger.h"
#include "core/reflection/TriggerRecords.h"
#include "tests/core/reflection/RecordingXMLNode.h"
#include "tests/core/reflection/StoredTestClasses.h"

namespace Kelvo::Test {
namespace {

class TriggerRecordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CollectTypes();
        m_Source = Make<CStoredThing>(1);
        m_Target = Make<CStoredDerived>(2);
        m_Trigger = m_Source->GetOrCreateTrigger("OnShow");
        ASSERT_TRUE(m_Trigger);
    }

    template <class C>
    std::shared_ptr<CRttiClass> Make(uint32_t number)
    {
        MESK_GUID id;
        id.Data1 = 0xABC00000 + number;
        id.Data4[7] = 9;
        id.Qualifier = 3;
        return C::GetStaticTypeInfo()->CreateInstance(&id, nullptr);
    }

    // Show of the target, an empty connection, Open of the target.
    void ConnectThree()
    {
        ASSERT_TRUE(m_Trigger->ConnectFunction(m_Target, "Show"));
        m_Trigger->CreateConnection();
        ASSERT_TRUE(m_Trigger->ConnectFunction(m_Target, "Open"));
    }

    // The connections as (function name, target id) pairs; empty ones as ("", null id).
    std::vector<std::pair<std::string, MESK_GUID>> Connections(CTrigger& trigger)
    {
        std::vector<std::pair<std::string, MESK_GUID>> list;
        for (int i = 0; i < trigger.GetConnectionCount(); ++i) {
            IFunctionBase* connection = trigger.GetConnection(i);
            std::shared_ptr<CFunctionDef> definition = connection->GetFunctionDef();
            list.emplace_back(definition ? definition->GetName() : "",
                              definition ? connection->GetTargetId() : MESK_GUID());
        }
        return list;
    }

    std::vector<std::pair<std::string, MESK_GUID>> Expected(uint32_t qualifier)
    {
        MESK_GUID id = m_Target->GetGUID();
        id.Qualifier = qualifier;
        return {{"Show", id}, {"", MESK_GUID()}, {"Open", id}};
    }

    std::shared_ptr<CTrigger> FreshTrigger() { return Make<CStoredThing>(5)->GetOrCreateTrigger("OnShow"); }

    std::shared_ptr<CRttiClass> m_Source;
    std::shared_ptr<CRttiClass> m_Target;
    std::shared_ptr<CTrigger> m_Trigger;
};

TEST_F(TriggerRecordsTest, XmlFormKeepsEveryConnectionInOrder)
{
    ConnectThree();
    CRecordingXMLNode element;
    SaveTriggerXml(*m_Trigger, element);
    EXPECT_EQ(element.m_Name, "TRIGGER");
    EXPECT_EQ(element.AttributeNames(), (std::vector<std::string>{"name", "connections"}));
    EXPECT_STREQ(element.GetAttribute("name"), "OnShow");
    EXPECT_STREQ(element.GetAttribute("connections"), "3");
    ASSERT_EQ(element.m_Children.size(), 3u);
    EXPECT_EQ(element.m_Children[0]->AttributeNames(), (std::vector<std::string>{"empty", "FunID", "GUID"}));
    EXPECT_STREQ(element.m_Children[0]->GetAttribute("empty"), "0");
    EXPECT_STREQ(element.m_Children[0]->GetAttribute("FunID"), "void CStoredThing::Show()");
    EXPECT_STREQ(element.m_Children[2]->GetAttribute("FunID"), "void CStoredDerived::Open()");
    EXPECT_EQ(element.m_Children[0]->GetAttribute("GUID"), GuidToString(m_Target->GetGUID()));
    EXPECT_EQ(element.m_Children[1]->AttributeNames(), std::vector<std::string>{"empty"});
    EXPECT_STREQ(element.m_Children[1]->GetAttribute("empty"), "1");

    std::shared_ptr<CTrigger> read = FreshTrigger();
    read->CreateConnection(); // replaced by the load
    ASSERT_TRUE(LoadTriggerXml(*read, element, 6));
    EXPECT_EQ(Connections(*read), Expected(6));
}

TEST_F(TriggerRecordsTest, DictionaryFormDropsTheQualifier)
{
    ConnectThree();
    auto out = std::make_shared<CMemoryStreamWriter>();
    CChunkWriter writer;
    writer.Begin(out);
    EXPECT_TRUE(SaveTriggerBinary(*m_Trigger, writer));
    ASSERT_TRUE(writer.Finish());
    const std::vector<uint8_t>& bytes = out->GetData();
    EXPECT_EQ(bytes[12], 6);
    EXPECT_EQ(LoadLittleEndian<uint16_t>(bytes.data() + 18), 3);
    // Bound: header, flag, 16-byte id, 16-bit number; empty: header and flag.
    EXPECT_EQ(LoadLittleEndian<uint32_t>(bytes.data() + 14), 6u + 2 + 25 + 7 + 25);

    CChunkReader reader;
    ASSERT_TRUE(reader.Begin(std::make_shared<CMemoryStreamReader>(&bytes)));
    std::shared_ptr<CTrigger> read = FreshTrigger();
    ASSERT_TRUE(LoadTriggerBinary(*read, reader));
    EXPECT_EQ(Connections(*read), Expected(0));
}

TEST_F(TriggerRecordsTest, StreamFormTakesTheReadersLayer)
{
    ConnectThree();
    CMemoryStreamWriter out;
    uint32_t written = 0;
    SaveTriggerToStream(*m_Trigger, out, written);
    EXPECT_EQ(written, out.GetData().size());
    EXPECT_EQ(LoadLittleEndian<uint32_t>(out.GetData().data() + 2), written);

    CMemoryStreamReader in(&out.GetData());
    std::shared_ptr<CTrigger> read = FreshTrigger();
    uint32_t consumed = 0;
    ASSERT_TRUE(LoadTriggerFromStream(*read, in, 4, consumed));
    EXPECT_EQ(consumed, written);
    EXPECT_EQ(Connections(*read), Expected(4));
}

TEST_F(TriggerRecordsTest, StreamFormFindsTheClassOfARegisteredTarget)
{
    // Stored under the declaring class, found through the registered target.
    ASSERT_TRUE(m_Trigger->ConnectFunction(m_Target, "Show"));
    CMemoryStreamWriter out;
    uint32_t written = 0;
    SaveTriggerToStream(*m_Trigger, out, written);
    MESK_GUID id = m_Target->GetGUID();
    std::vector<uint8_t> bytes = out.GetData();
    const std::string stored = "CStoredThing";
    auto at = std::search(bytes.begin(), bytes.end(), stored.begin(), stored.end());
    ASSERT_NE(at, bytes.end());
    std::copy_n("CStoredThinx", stored.size(), at);

    id.Qualifier = 1;
    m_Target->SetGUID(id);
    GetObjectRegistry().Register(m_Target);
    CMemoryStreamReader in(&bytes);
    std::shared_ptr<CTrigger> read = FreshTrigger();
    ASSERT_TRUE(LoadTriggerFromStream(*read, in, 1, written));
    GetObjectRegistry().Unregister(*m_Target);
    ASSERT_EQ(read->GetConnectionCount(), 1);
    EXPECT_EQ(read->GetConnection(0)->GetFunctionDef(), m_Target->FindFunction("Show"));
}

TEST_F(TriggerRecordsTest, RejectedRecordsLeaveNoConnections)
{
    ConnectThree();
    std::shared_ptr<CTrigger> read = FreshTrigger();
    read->CreateConnection();

    CRecordingXMLNode element;
    SaveTriggerXml(*m_Trigger, element);
    element.SetAttribute("name", "OnHide");
    EXPECT_FALSE(LoadTriggerXml(*read, element, 0));
    EXPECT_EQ(read->GetConnectionCount(), 0);
    std::string name = "kept";
    element.SetName("TRIGGERS");
    EXPECT_FALSE(ReadTriggerXmlName(element, name));
    EXPECT_EQ(name, "kept");

    // A record of another version is skipped by its size.
    CMemoryStreamWriter out;
    uint32_t written = 0;
    SaveTriggerToStream(*m_Trigger, out, written);
    std::vector<uint8_t> bytes = out.GetData();
    bytes[1] = 7;
    bytes.push_back(0xEE);
    CMemoryStreamReader in(&bytes);
    read->CreateConnection();
    uint32_t consumed = 0;
    EXPECT_FALSE(LoadTriggerFromStream(*read, in, 0, consumed));
    EXPECT_EQ(consumed, written);
    EXPECT_EQ(in.GetPosition(), written);
    EXPECT_EQ(read->GetConnectionCount(), 0);

    // A connection count the record cannot hold.
    StoreLittleEndian<uint32_t>(1000, bytes.data() + 6);
    bytes[1] = 1;
    in.Seek(0);
    EXPECT_FALSE(LoadTriggerFromStream(*read, in, 0, consumed));
    EXPECT_EQ(read->GetConnectionCount(), 0);
    EXPECT_EQ(in.GetPosition(), written);
}

TEST_F(TriggerRecordsTest, XmlConnectionForms)
{
    auto function = [](std::initializer_list<std::pair<const char*, std::string>> attributes) {
        CRecordingXMLNode node;
        node.SetName("FUNCTION");
        for (const auto& [name, value] : attributes)
            node.SetAttribute(name, value);
        return node;
    };
    const std::string guid = GuidToString(m_Target->GetGUID());
    Function<void()> connection;

    // "empty" wins over a function id.
    EXPECT_TRUE(LoadConnectionXml(connection, function({{"empty", "1"}, {"FunID", "void CStoredThing::Show()"}}), 0));
    EXPECT_FALSE(connection.GetFunctionDef());

    // Signature and scope: the target id keeps qualifier 0.
    ASSERT_TRUE(LoadConnectionXml(
        connection, function({{"empty", "0"}, {"ID", "0.void Open()"}, {"Scope", "CStoredDerived"}, {"GUID", guid},
                              {"FunID", "nonsense"}}),
        8));
    EXPECT_EQ(connection.GetFunctionDef(), m_Target->FindFunction("Open"));
    EXPECT_EQ(connection.GetTargetId().Qualifier, 0u);

    // A function id without a class parses and finds nothing.
    EXPECT_FALSE(LoadConnectionXml(connection, function({{"empty", "0"}, {"FunID", "void Show()"}, {"GUID", guid}}), 0));
    EXPECT_FALSE(connection.GetFunctionDef());
    EXPECT_FALSE(LoadConnectionXml(connection, function({{"FunID", "void CStoredThing::Nothing()"}}), 0));

    // Another element name reads as an empty connection.
    CRecordingXMLNode other = function({{"FunID", "void CStoredThing::Show()"}});
    other.SetName("CALL");
    EXPECT_FALSE(LoadConnectionXml(connection, other, 0));
    EXPECT_FALSE(connection.GetFunctionDef());
}

TEST_F(TriggerRecordsTest, OldStreamConnectionsNameTheirFunctionById)
{
    CMemoryStreamWriter out;
    CRecordWriter writer(out);
    const uint32_t size = writer.BeginRecord(5, 1);
    writer.WriteByte(0);
    writer.WriteString("void CStoredThing::Toggle(bool,)");
    writer.WriteGuid(m_Target->GetGUID());
    writer.EndRecord(size, 0);

    Function<void(bool)> connection;
    CMemoryStreamReader in(&out.GetData());
    EXPECT_EQ(LoadConnectionStream(connection, in, 2), out.GetData().size());
    EXPECT_EQ(connection.GetFunctionDef(), m_Target->FindFunction("Toggle"));
    EXPECT_EQ(connection.GetTargetId().Qualifier, 2u);
}

TEST(FunIdTest, FormatsAndParsesBack)
{
    CollectTypes();
    auto type = CStoredThing::GetStaticTypeInfo();
    for (const char* name : {"Show", "Toggle", "Hit"}) {
        std::shared_ptr<CFunctionDef> definition = type->FindFunction(name);
        const std::string text = FormatFunId(*definition);
        SFunId parsed;
        ASSERT_TRUE(ParseFunId(text, parsed)) << text;
        EXPECT_EQ(parsed.ClassName, "CStoredThing");
        EXPECT_EQ(parsed.FunctionName, name);
        EXPECT_EQ(parsed.Type, definition->GetFunctionType());
    }
    EXPECT_EQ(FormatFunId(*type->FindFunction("Toggle")), "void CStoredThing::Toggle(bool,)");
}

TEST(FunIdTest, ParserRules)
{
    CollectTypes();
    const std::string ten = "bool,bool,bool,bool,bool,bool,bool,bool,bool,bool,";
    struct SCase
    {
        std::string Text;
        bool Parses;
        const char* ClassName;
        const char* Name;
    };
    const SCase cases[] = {
        {"void C::F(" + ten + ")", true, "C", "F"},
        {"void C::F(" + ten + "bool,)", false, "", ""},
        {"void C::F(bool)", false, "", ""},
        {"void F()", true, "", "F"},
        {"void C::F()const", true, "C", "F"},
        {"const void C::F(const bool,vec2*,)", true, "C", "F"},
        {"void C:F()", false, "", ""},
        {"void C::()", false, "", ""},
        {"void C::F(", false, "", ""},
        {"void C::F", false, "", ""},
        {"nothing C::F()", false, "", ""},
        {"void C::F(unknown,)", false, "", ""},
        {"", false, "", ""},
    };
    for (const SCase& c : cases) {
        SFunId parsed;
        EXPECT_EQ(ParseFunId(c.Text, parsed), c.Parses) << c.Text;
        if (c.Parses) {
            EXPECT_EQ(parsed.ClassName, c.ClassName) << c.Text;
            EXPECT_EQ(parsed.FunctionName, c.Name) << c.Text;
        }
    }
}

} // namespace
} // namespace Kelvo::Test
