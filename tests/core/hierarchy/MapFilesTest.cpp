#include "core/reflection/GuidUtils.h"
#include "core/engine/interface/IIOListener.h"
#include "core/engine/IOManager.h"
#include "core/engine/interface/MeskServices.h"
#include "core/reflection/DropDownList.h"
#include "core/reflection/SchemaSelection.h"
#include "core/reflection/ObjectRegistry.h"
#include "core/engine/XMLNodeEx.h"
#include "core/filesystem/ByteOrder.h"
#include "core/filesystem/MemoryStream.h"
#include "core/reflection/ChunkReader.h"
#include "core/reflection/Trigger.h"
#include "core/hierarchy/MapDamage.h"
#include "game_module/Subsystems.h"
#include "core/base/Log.h"
#include "tests/core/hierarchy/HierarchyTestSupport.h"
#include "tests/core/hierarchy/MapTestClasses.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/InstalledSlots.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <random>
#include <set>
#include <thread>

namespace Kelvo::Test {
namespace {

enum class EForm
{
    Source,
    Compiled,
    Stream,
};

std::shared_ptr<IXMLNode> Parse(const std::vector<uint8_t>& bytes)
{
    auto document = std::make_shared<CXMLNodeEx>();
    document->Load(std::make_shared<CMemoryStreamReader>(bytes.data(), static_cast<uint32_t>(bytes.size())), 0);
    return document;
}

std::shared_ptr<IStreamReader> Reader(const std::vector<uint8_t>& bytes)
{
    return std::make_shared<CMemoryStreamReader>(bytes.data(), static_cast<uint32_t>(bytes.size()), "map");
}

size_t Find(const std::vector<uint8_t>& bytes, const std::string& what)
{
    auto found = std::search(bytes.begin(), bytes.end(), what.begin(), what.end());
    return found == bytes.end() ? std::string::npos : static_cast<size_t>(found - bytes.begin());
}

std::vector<MESK_GUID> ConnectionTargets(const std::shared_ptr<CHierarchyObject>& object, const char* event)
{
    std::vector<MESK_GUID> targets;
    std::shared_ptr<CTrigger> trigger = object->FindTrigger(event);
    for (int i = 0; trigger && i < trigger->GetConnectionCount(); ++i)
        targets.push_back(trigger->GetConnection(i)->GetFunctionDef() ? trigger->GetConnection(i)->GetTargetId()
                                                                       : MESK_GUID());
    return targets;
}

class MapFilesTest : public EditorHierarchyTest
{
protected:
    void SetUp() override
    {
        EditorHierarchyTest::SetUp();
        MeskServices().m_FileSystem = m_Files;
        LoadLog().clear();
        // The object a map refers to from outside.
        m_Other = NewMap("Other");
        m_External = Make<CMapThing>(m_Other, "External");
    }

    // Level: Door (dynamic; refers to Key and External; its OnShow calls
    // Key, nothing, External) with a child Handle that refers back to Door;
    // then Key.
    std::shared_ptr<CHierarchy> BuildSample(const std::string& name = "Level")
    {
        auto map = NewMap(name);
        auto door = Make<CMapThing>(map, "Door");
        auto handle = Make<CMapThing>(map, "Handle", door);
        auto key = Make<CMapThing>(map, "Key");
        door->SetDynamic(true);
        door->m_Count = 3;
        door->m_Label = "a door";
        door->m_Target = reference_ptr<CHierarchyObject>(key->GetGUID());
        door->m_Targets = {reference_ptr<CHierarchyObject>(key->GetGUID()),
                           reference_ptr<CHierarchyObject>(m_External->GetGUID())};
        std::shared_ptr<CTrigger> shown = door->GetOrCreateTrigger("OnShow");
        shown->ConnectFunction(key, "Show");
        shown->CreateConnection();
        shown->ConnectFunction(m_External, "Hide");
        handle->m_Target = reference_ptr<CHierarchyObject>(door->GetGUID());
        key->m_Label = "key";
        return map;
    }

    std::vector<uint8_t> SourceBytes(const std::shared_ptr<CHierarchy>& map)
    {
        auto writer = std::make_shared<CMemoryStreamWriter>();
        EXPECT_TRUE(map->SaveXmlDocument(writer));
        return writer->GetData();
    }

    std::vector<uint8_t> CompiledBytes(const std::shared_ptr<CHierarchy>& map)
    {
        auto writer = std::make_shared<CMemoryStreamWriter>();
        EXPECT_TRUE(map->SaveBinary(writer));
        return writer->GetData();
    }

    std::vector<uint8_t> StreamBytes(const std::shared_ptr<CHierarchy>& map, const std::shared_ptr<CHierarchyObject>& object)
    {
        auto writer = std::make_shared<CMemoryStreamWriter>();
        map->SaveSubtreeStream(writer, object);
        return writer->GetData();
    }

    // The stored root's children (Door, Key) under the parent, in the form.
    void LoadUnder(EForm form, const std::shared_ptr<CHierarchy>& map, const std::vector<uint8_t>& bytes,
                   const std::shared_ptr<CHierarchyObject>& parent)
    {
        switch (form) {
        case EForm::Source:
            map->LoadSourceDocument(Parse(bytes), parent);
            break;
        case EForm::Compiled: {
            CChunkReader reader;
            ASSERT_TRUE(reader.Begin(Reader(bytes)));
            map->ReadCompiled(reader, parent);
            break;
        }
        case EForm::Stream:
            map->LoadObjectsFromMemory(Reader(bytes), parent);
            break;
        }
    }

    std::vector<uint8_t> Save(EForm form, const std::shared_ptr<CHierarchy>& map)
    {
        switch (form) {
        case EForm::Source:
            return SourceBytes(map);
        case EForm::Compiled:
            return CompiledBytes(map);
        case EForm::Stream:
            break;
        }
        return StreamBytes(map, map->GetRoot());
    }

    // Every object of the map is linked both ways, belongs to it, is found by
    // its id and has a name of its own among its siblings; clearing the map
    // frees them all and leaves the object registry as large as it was.
    void ExpectWholeThenFreed(const std::shared_ptr<CHierarchy>& map, size_t registryBefore)
    {
        std::vector<std::weak_ptr<CHierarchyObject>> seen;
        std::function<void(const std::shared_ptr<CHierarchyObject>&)> visit = [&](const auto& object) {
            seen.push_back(object);
            EXPECT_EQ(object->GetHierarchy(), map) << object->GetName();
            EXPECT_EQ(map->FindObjectById(object->GetGUID()), object) << object->GetName();
            std::set<std::string> names;
            for (int i = 0; i < object->GetChildCount(); ++i) {
                std::shared_ptr<CHierarchyObject> child = object->GetChild(i);
                ASSERT_NE(child, nullptr);
                EXPECT_EQ(child->GetParent(), object) << child->GetName();
                EXPECT_TRUE(names.insert(child->GetName()).second) << "a second child named " << child->GetName();
                visit(child);
            }
        };
        if (map->HasRoot()) {
            EXPECT_EQ(map->GetRoot()->GetParent(), nullptr);
            visit(map->GetRoot());
        }
        map->Clear();
        for (const auto& object : seen)
            EXPECT_TRUE(object.expired());
        EXPECT_EQ(GetObjectRegistry().GetEntryCount(), registryBefore);
    }

    std::shared_ptr<CHierarchy> NewEditorMap(const std::string& name)
    {
        auto map = CHierarchy::Create(true);
        map->SetName(name);
        m_Maps.push_back(map);
        return map;
    }

    std::shared_ptr<CMemoryFileSystem> m_Files = std::make_shared<CMemoryFileSystem>();
    std::shared_ptr<CHierarchy> m_Other;
    std::shared_ptr<CMapThing> m_External;
};

class MapFormsTest : public MapFilesTest, public ::testing::WithParamInterface<EForm>
{
};

TEST_P(MapFormsTest, LoadedTwiceIntoOneMapTheCopiesGetFreshIdsAndRewiredReferences)
{
    auto source = BuildSample();
    const std::vector<uint8_t> bytes = Save(GetParam(), source);
    auto target = NewMap("Target");
    std::shared_ptr<CHierarchyObject> firstParent = Make<CMapThing>(target, "First");
    std::shared_ptr<CHierarchyObject> secondParent = Make<CMapThing>(target, "Second");
    LoadUnder(GetParam(), target, bytes, firstParent);
    LoadUnder(GetParam(), target, bytes, secondParent);

    std::set<MESK_GUID> doors{source->FindObjectByPath("Level.Door")->GetGUID()};
    for (const auto& parent : {firstParent, secondParent}) {
        ASSERT_EQ(ChildNames(parent), (std::vector<std::string>{"Door", "Key"}));
        auto door = std::dynamic_pointer_cast<CMapThing>(parent->GetChild(0));
        auto key = parent->GetChild(1);
        auto handle = std::dynamic_pointer_cast<CMapThing>(door->GetChild(0));
        EXPECT_TRUE(doors.insert(door->GetGUID()).second);
        EXPECT_EQ(target->FindObjectById(door->GetGUID()), door);
        EXPECT_TRUE(door->IsDynamic());
        EXPECT_FALSE(key->IsDynamic());
        EXPECT_EQ(door->m_Count, 3);
        EXPECT_EQ(door->m_Label, "a door");
        EXPECT_EQ(door->m_Target.GetId(), key->GetGUID());
        ASSERT_EQ(door->m_Targets.size(), 2u);
        EXPECT_EQ(door->m_Targets[0].GetId(), key->GetGUID());
        EXPECT_EQ(door->m_Targets[1].GetId(), m_External->GetGUID());
        EXPECT_EQ(handle->m_Target.GetId(), door->GetGUID());
        EXPECT_EQ(ConnectionTargets(door, "OnShow"),
                  (std::vector<MESK_GUID>{key->GetGUID(), MESK_GUID(), m_External->GetGUID()}));
    }
    // Parents are finished before their children.
    EXPECT_EQ(LoadLog(), (std::vector<std::string>{"Door", "Handle", "Key", "Door", "Handle", "Key"}));
}

TEST_P(MapFormsTest, StoredSiblingsOfOneNameAreRenamedAsIfMadeOneByOne)
{
    // Names a file may hold though the editor never gives them: each later
    // one is renamed against the siblings loaded before it.
    auto source = NewMap("Level");
    auto box = Make<CMapThing>(source, "Box");
    const std::vector<std::string> stored{"A", "A", "A_1", "A"};
    for (const auto& parent : std::vector<std::shared_ptr<CHierarchyObject>>{nullptr, box})
        for (size_t i = 0; i < stored.size(); ++i)
            Make<CMapThing>(source, "Made" + std::to_string(i), parent)->SetNameRaw(stored[i]);
    const std::vector<uint8_t> bytes = Save(GetParam(), source);
    auto target = NewMap("Target");
    std::shared_ptr<CHierarchyObject> parent = Make<CMapThing>(target, "Parent");
    LoadUnder(GetParam(), target, bytes, parent);

    ASSERT_EQ(ChildNames(parent), (std::vector<std::string>{"Box", "A", "A_1", "A_2", "A_3"}));
    EXPECT_EQ(ChildNames(parent->GetChild(0)), (std::vector<std::string>{"A", "A_1", "A_2", "A_3"}));
    EXPECT_TRUE(parent->HasChildNamed("A_3"));
    EXPECT_TRUE(parent->GetChild(0)->HasChildNamed("A_2"));
}

TEST_P(MapFormsTest, AnIdStoredOnTwoObjectsGivesTheLaterOneAFreshIdAndKeepsReferencesOnTheFirst)
{
    auto source = NewMap("Level");
    auto first = Make<CMapThing>(source, "First");
    auto second = Make<CMapThing>(source, "Second");
    Make<CMapThing>(source, "Inner", second);
    auto pointer = Make<CMapThing>(source, "Pointer");
    pointer->m_Target = reference_ptr<CHierarchyObject>(first->GetGUID());
    const MESK_GUID stored = first->GetGUID();
    const MESK_GUID own = second->GetGUID();
    second->SetGUID(stored);
    const std::vector<uint8_t> bytes = Save(GetParam(), source);
    second->SetGUID(own);
    source->Clear();

    // Loaded twice: the second time every stored id is taken already.
    const size_t registryBefore = GetObjectRegistry().GetEntryCount();
    auto target = NewMap("Target");
    std::vector<std::shared_ptr<CHierarchyObject>> parents{Make<CMapThing>(target, "A"), Make<CMapThing>(target, "B")};
    std::set<MESK_GUID> ids;
    for (const auto& parent : parents) {
        LoadUnder(GetParam(), target, bytes, parent);
        ASSERT_EQ(ChildNames(parent), (std::vector<std::string>{"First", "Second", "Pointer"}));
        ASSERT_EQ(ChildNames(parent->GetChild(1)), (std::vector<std::string>{"Inner"}));
        for (const auto& object : {parent->GetChild(0), parent->GetChild(1), parent->GetChild(1)->GetChild(0),
                                   parent->GetChild(2)}) {
            EXPECT_TRUE(ids.insert(object->GetGUID()).second) << object->GetName() << " shares its id";
            EXPECT_EQ(target->FindObjectById(object->GetGUID()), object) << object->GetName();
        }
        EXPECT_EQ(std::dynamic_pointer_cast<CMapThing>(parent->GetChild(2))->m_Target.GetId(),
                  parent->GetChild(0)->GetGUID());
    }
    EXPECT_EQ(parents[0]->GetChild(0)->GetGUID(), stored) << "the first object keeps the stored id";
    parents.clear();
    ExpectWholeThenFreed(target, registryBefore);
}

std::string FormName(const ::testing::TestParamInfo<EForm>& info)
{
    static const char* const kNames[] = {"Source", "Compiled", "Stream"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Forms, MapFormsTest, ::testing::Values(EForm::Source, EForm::Compiled, EForm::Stream),
                         FormName);

// The source map with an attribute of the stored root's child Door set.
std::vector<uint8_t> WithDoorAttribute(const std::vector<uint8_t>& source, const char* name, const char* value)
{
    std::shared_ptr<IXMLNode> document = Parse(source);
    std::shared_ptr<IXMLNode> root = document->GetChildCount() > 0 ? document->GetChild(0) : nullptr;
    for (int i = 0; root && i < root->GetChildCount(); ++i)
        if (std::string(root->GetChild(i)->GetAttribute("NAME")) == "Door")
            root->GetChild(i)->SetAttribute(name, value);
    auto writer = std::make_shared<CMemoryStreamWriter>();
    document->Save(writer);
    return writer->GetData();
}

TEST_F(MapFilesTest, LoadsBelowAParentLeaveNoReservedIdsBehind)
{
    auto sample = BuildSample();
    const std::vector<uint8_t> source = SourceBytes(sample);
    std::vector<uint8_t> compiled = CompiledBytes(sample);
    const std::vector<uint8_t> stream = StreamBytes(sample, sample->GetRoot());
    sample->Clear();
    // Door (with its child Handle) is never made: an editor-only record in a
    // game map, or an unknown class. The stored root is never made either.
    const size_t door = Find(compiled, "Door");
    ASSERT_NE(door, std::string::npos);
    compiled[door + 4 + 16] |= 0x2;
    // The first class name of the stream after the root's is Door's.
    std::vector<uint8_t> renamedClass = stream;
    const size_t doorClass = Find(renamedClass, "CMapThing");
    ASSERT_NE(doorClass, std::string::npos);
    renamedClass[doorClass + 8] = 'X';
    struct SCase
    {
        const char* what;
        EForm form;
        std::vector<uint8_t> bytes;
    };
    const SCase cases[] = {
        {"source, editor-only", EForm::Source, WithDoorAttribute(source, "EDITORONLY", "1")},
        {"source, unknown class", EForm::Source, WithDoorAttribute(source, "CLASSNAME", "CNoSuchThing")},
        {"compiled, editor-only", EForm::Compiled, compiled},
        {"stream, unknown class", EForm::Stream, renamedClass},
    };
    auto target = NewMap("Target");
    auto parent = Make<CMapThing>(target, "Parent");
    SetLogSink([](const std::string&) {});
    for (const SCase& c : cases) {
        const size_t before = GetObjectRegistry().GetEntryCount();
        for (int i = 0; i < 1000; ++i) {
            LoadUnder(c.form, target, c.bytes, parent);
            ASSERT_EQ(ChildNames(parent), std::vector<std::string>{"Key"}) << c.what;
            target->RemoveObject(parent->GetChild(0));
        }
        EXPECT_EQ(GetObjectRegistry().GetEntryCount(), before) << c.what;
    }
    SetLogSink(nullptr);
}

TEST_F(MapFilesTest, CompiledNames)
{
    const std::pair<const char*, const char*> cases[] = {
        {"maps/a.meskmap", "maps/a.meskbin"}, {"a.meskmap.xml", "a.meskmap.bin"}, {"a.map", ""}, {"a.xml", ""},
        {"maps/A.MESKMAP", ""},
    };
    for (const auto& [path, compiled] : cases)
        EXPECT_EQ(CHierarchy::GetCompiledMapName(path), compiled) << path;
}

TEST_F(MapFilesTest, RootOnlyMap)
{
    auto map = NewMap("L");
    std::shared_ptr<CHierarchyObject> root = map->GetRoot();
    const std::vector<uint8_t> compiled = CompiledBytes(map);
    const uint32_t flagWord = root->GetObjectFlags() != 0 ? 4 : 0;
    const uint32_t fields = 6 + 2 + 2 + flagWord + 1;
    const uint32_t record = 6 + 2 + (4 + 1) + 16 + 2 + fields + 2;
    const uint32_t mapChunk = 6 + 4 + 16 + 4 + record;
    const uint32_t dictionary = 4 * 8 + (4 + 4 + 14); // one type: "CHierarchyRoot"
    EXPECT_EQ(compiled.size(), 12 + mapChunk + dictionary);
    EXPECT_EQ(LoadLittleEndian<uint32_t>(compiled.data() + 14), mapChunk);

    auto node = std::make_shared<CXMLNodeEx>();
    map->SaveXmlNode(node);
    EXPECT_STREQ(node->GetName(), "HIERARCHY");
    ASSERT_EQ(node->GetChildCount(), 1);
    std::shared_ptr<IXMLNode> object = node->GetChild(0);
    EXPECT_STREQ(object->GetName(), "OBJECT");
    EXPECT_EQ(object->GetChildCount(), 0);
    EXPECT_STREQ(object->GetAttribute("CLASSNAME"), "CHierarchyRoot");
    EXPECT_STREQ(object->GetAttribute("NAME"), "L");
    EXPECT_FALSE(object->HasAttribute("HIDDEN"));
    EXPECT_EQ(object->GetAttribute("GUID"), GuidToString(root->GetGUID()));
}

TEST_F(MapFilesTest, RoundTripsAreByteIdentical)
{
    auto map = BuildSample();
    const std::vector<uint8_t> source = SourceBytes(map);
    map->Clear();

    auto compiledFromSource = NewMap("Level");
    compiledFromSource->LoadSourceReset(Parse(source), false);
    const std::vector<uint8_t> compiled = CompiledBytes(compiledFromSource);
    compiledFromSource->Clear();

    auto reloaded = NewMap("Level");
    reloaded->ReloadFromMemory(Reader(compiled), false);
    EXPECT_EQ(ChildNames(reloaded->GetRoot()), (std::vector<std::string>{"Door", "Key"}));
    EXPECT_EQ(CompiledBytes(reloaded), compiled);
    const std::vector<uint8_t> sourceAgain = SourceBytes(reloaded);
    EXPECT_EQ(std::string(sourceAgain.begin(), sourceAgain.end()), std::string(source.begin(), source.end()));
}

// Every object below the root, depth first: its depth, name and label.
std::vector<std::string> Describe(const std::shared_ptr<CHierarchyObject>& root)
{
    std::vector<std::string> lines;
    std::vector<std::pair<std::shared_ptr<CHierarchyObject>, int>> pending{{root, 0}};
    while (!pending.empty()) {
        auto [object, depth] = pending.back();
        pending.pop_back();
        auto thing = std::dynamic_pointer_cast<CMapThing>(object);
        lines.push_back(std::to_string(depth) + "|" + object->GetName() + "|" + (thing ? thing->m_Label : "-"));
        for (int i = object->GetChildCount() - 1; i >= 0; --i)
            pending.emplace_back(object->GetChild(i), depth + 1);
    }
    return lines;
}

TEST_F(MapFilesTest, EveryTextSurvivesTheSourceFormAsTheCompiledFormKeepsIt)
{
    const std::string texts[] = {
        "a<b", "x&y", "&amp;", "say \"hi\" it's", "   ", "\n", "line\nbreak", "\t tab", "&#65;", "a>b</c>",
        "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \xE2\x82\xAC \xF0\x9F\x98\x80",
    };
    // Each text names a probe and is its label; a kid under each probe and a
    // group after them show whether a text cut the document short.
    auto map = NewMap("Texts");
    for (const std::string& text : texts) {
        auto probe = Make<CMapThing>(map, text);
        probe->m_Label = text;
        Make<CMapThing>(map, "Kid", probe)->m_Label = text + text;
    }
    Make<CMapThing>(map, "Sibling", Make<CMapThing>(map, "Group"));
    const std::vector<std::string> original = Describe(map->GetRoot());
    ASSERT_EQ(original.size(), 2 * std::size(texts) + 3);
    const std::vector<uint8_t> source = SourceBytes(map);
    const std::vector<uint8_t> compiled = CompiledBytes(map);
    map->Clear();

    auto fromSource = NewMap("Texts");
    fromSource->LoadSourceReset(Parse(source), false);
    auto fromCompiled = NewMap("Texts");
    fromCompiled->ReloadFromMemory(Reader(compiled), false);
    EXPECT_EQ(Describe(fromCompiled->GetRoot()), original);
    EXPECT_EQ(Describe(fromSource->GetRoot()), Describe(fromCompiled->GetRoot()));
    // Saved again, the source reads the same.
    EXPECT_EQ(SourceBytes(fromSource), source);
}

TEST_F(MapFilesTest, MapsWithPlainTextsAreWrittenAsTheyWere)
{
    auto map = NewMap("Plain");
    auto thing = Make<CMapThing>(map, "Say \"hi\"");
    thing->m_Label = "label > 2 'x' \"y\"";
    const std::vector<uint8_t> bytes = SourceBytes(map);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find(" NAME='Say \"hi\"'"), std::string::npos) << text;
    EXPECT_NE(text.find(">label > 2 'x' \"y\"</PROPERTY>"), std::string::npos) << text;
    EXPECT_EQ(text.find('&'), std::string::npos) << text;
}

TEST_F(MapFilesTest, LoadingReplacesTheRootAndKeepsStoredIds)
{
    auto map = BuildSample();
    const MESK_GUID doorId = map->FindObjectByPath("Level.Door")->GetGUID();
    const std::vector<uint8_t> compiled = CompiledBytes(map);
    map->Clear();

    auto target = NewMap("Level");
    auto oldRoot = target->GetRoot();
    auto oldChild = Make<CMapThing>(target, "Old");
    target->ReloadFromMemory(Reader(compiled), false);
    EXPECT_NE(target->GetRoot(), oldRoot);
    EXPECT_EQ(target->FindObjectByPath("Level.Door")->GetGUID(), doorId);
    // The replaced tree has left the map.
    EXPECT_FALSE(oldChild->GetHierarchy());
    EXPECT_FALSE(target->FindObjectById(oldChild->GetGUID()));
    EXPECT_FALSE(FindRegisteredObject(oldChild->GetGUID()));

    // A layer value of its own keeps the stored ids apart from the first copy's.
    auto layered = NewMap("Level");
    layered->SetLayerFlag(2);
    layered->ReloadFromMemory(Reader(compiled), false);
    MESK_GUID expected = doorId;
    expected.Qualifier = 2;
    EXPECT_EQ(layered->FindObjectByPath("Level.Door")->GetGUID(), expected);
}

TEST_F(MapFilesTest, AVisitedMapStoredAndLoadedAgainIsNoLongerOnItsFirstVisit)
{
    for (EForm form : {EForm::Source, EForm::Compiled}) {
        auto map = NewMap("Hall");
        map->Activate();
        map->Deactivate();
        const std::vector<uint8_t> bytes = Save(form, map);
        map->Clear();

        auto loaded = NewMap("Hall");
        if (form == EForm::Source)
            loaded->LoadSourceDocument(Parse(bytes), nullptr);
        else
            loaded->ReloadFromMemory(Reader(bytes), false);
        auto root = std::dynamic_pointer_cast<CHierarchyRoot>(loaded->GetRoot());
        ASSERT_TRUE(root);
        EXPECT_TRUE(root->IsFirstEnterSet());
        EXPECT_TRUE(root->IsFirstEnterPassed());
        loaded->Activate();
        EXPECT_FALSE(root->IsFirstEnterSet()) << "the second visit after the load";
        EXPECT_TRUE(root->IsFirstEnterPassed());
        loaded->Deactivate();
    }
}

TEST_F(MapFilesTest, AFileWithSeveralRootsKeepsTheLastAndFreesTheRest)
{
    auto document = std::make_shared<CXMLNodeEx>();
    document->SetName("HIERARCHY");
    auto object = [&](const char* name, const char* className) {
        std::shared_ptr<IXMLNode> element = document->AddChild();
        element->SetName("OBJECT");
        element->SetAttribute("NAME", name);
        element->SetAttribute("CLASSNAME", className);
        const MESK_GUID id = NewGuid();
        element->SetAttribute("GUID", GuidToString(id));
        return id;
    };
    // The object between the roots lands below the first one.
    const MESK_GUID first = object("First", "CHierarchyRoot");
    const MESK_GUID between = object("Between", "CMapThing");
    const MESK_GUID second = object("Second", "CHierarchyRoot");

    const size_t before = GetObjectRegistry().GetEntryCount();
    auto map = NewMap("Level");
    map->LoadSourceReset(document, false);
    EXPECT_EQ(map->GetRoot()->GetGUID(), second);
    EXPECT_EQ(map->GetRoot()->GetChildCount(), 0);
    // The first root and what lay below it are gone, not kept alive by their own links.
    EXPECT_FALSE(FindRegisteredObject(first));
    EXPECT_FALSE(FindRegisteredObject(between));
    map->Clear();
    EXPECT_EQ(GetObjectRegistry().GetEntryCount(), before);
}

TEST_F(MapFilesTest, UnknownClassesAreReportedInOrderAndSkipped)
{
    auto document = std::make_shared<CXMLNodeEx>();
    document->SetName("HIERARCHY");
    auto object = [](const std::shared_ptr<IXMLNode>& parent, const char* name, const char* className) {
        std::shared_ptr<IXMLNode> element = parent->AddChild();
        element->SetName("OBJECT");
        element->SetAttribute("NAME", name);
        element->SetAttribute("CLASSNAME", className);
        element->SetAttribute("GUID", GuidToString(NewGuid()));
        return element;
    };
    std::shared_ptr<IXMLNode> root = object(document, "Level", "CHierarchyRoot");
    object(object(root, "Lost", "CNoSuchClass"), "LostChild", "CMapThing");
    object(root, "Kept", "CMapThing");
    object(root, "Gone", "COtherMissing")->SetAttribute("EDITORONLY", "0");
    object(root, "Last", "CMapThing")->SetAttribute("HIDDEN", "true");

    auto map = NewMap("Level");
    map->LoadSourceReset(document, false);
    EXPECT_EQ(ChildNames(map->GetRoot()), (std::vector<std::string>{"Kept", "Last"}));
    EXPECT_FALSE(map->FindObjectByPath("Level.Last")->IsDynamic());
    EXPECT_EQ(m_Editor->Lines("1|"), std::vector<std::string>{"1|Missing class|Class: CNoSuchClassdoesn't exist."
                                                              "Object: Lost would be deleted from map.\n"
                                                              "Probably you have old program build."});

    // An editor map keeps editor-only objects (and so reports the missing class).
    m_Editor->m_Log.clear();
    auto editor = NewEditorMap("Level");
    editor->LoadSourceReset(document, false);
    EXPECT_EQ(ChildNames(editor->GetRoot()), (std::vector<std::string>{"Kept", "Last"}));
    const std::vector<std::string> messages = m_Editor->Lines("1|");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[1].find("COtherMissing"), std::string::npos);
}

TEST_F(MapFilesTest, EditorOnlyCompiledRecordsLoadOnlyInEditorMaps)
{
    auto map = BuildSample();
    std::vector<uint8_t> compiled = CompiledBytes(map);
    map->Clear();
    const size_t name = Find(compiled, "Door");
    ASSERT_NE(name, std::string::npos);
    compiled[name + 4 + 16] |= 0x2;

    auto game = NewMap("Level");
    game->ReloadFromMemory(Reader(compiled), false);
    EXPECT_EQ(ChildNames(game->GetRoot()), std::vector<std::string>{"Key"});
    game->Clear();
    auto editor = NewEditorMap("Level");
    editor->ReloadFromMemory(Reader(compiled), false);
    EXPECT_EQ(ChildNames(editor->GetRoot()), (std::vector<std::string>{"Door", "Key"}));
}

TEST_F(MapFilesTest, CompiledFileIsPreferredOutsideTheEditor)
{
    auto fromSource = NewMap("a");
    Make<CMapThing>(fromSource, "FromSource");
    m_Files->File("levels/a.meskmap") = SourceBytes(fromSource);
    fromSource->Clear();
    auto fromCompiled = NewMap("a");
    Make<CMapThing>(fromCompiled, "FromCompiled");
    m_Files->File("levels/a.meskbin") = CompiledBytes(fromCompiled);
    fromCompiled->Clear();

    auto game = NewMap("a");
    game->LoadMap("levels/a.meskmap", nullptr);
    EXPECT_EQ(ChildNames(game->GetRoot()), std::vector<std::string>{"FromCompiled"});
    game->Clear();

    auto editor = NewEditorMap("a");
    editor->LoadMapEx("levels/a.meskmap", true);
    EXPECT_EQ(ChildNames(editor->GetRoot()), std::vector<std::string>{"FromSource"});
    editor->Clear();

    m_Files->m_Files.erase("data/levels/a.meskbin");
    auto withoutCompiled = NewMap("x");
    withoutCompiled->LoadMapEx("levels/a.meskmap", true);
    EXPECT_EQ(withoutCompiled->GetName(), "a");
    EXPECT_EQ(ChildNames(withoutCompiled->GetRoot()), std::vector<std::string>{"FromSource"});

    auto missing = NewMap("y");
    missing->LoadMapEx("dir\\sub/x.y.meskmap", false);
    EXPECT_EQ(missing->GetName(), "x.y");
    EXPECT_FALSE(missing->HasRoot());
}

// A whole-map load tells what was wrong with its file; what it could read
// stays loaded. Lenient recoveries the forms allow are no damage.
TEST_F(MapFilesTest, AWholeMapLoadTellsWhetherItsFileWasReadWhole)
{
    auto sample = BuildSample();
    const std::vector<uint8_t> source = SourceBytes(sample);
    const std::vector<uint8_t> compiled = CompiledBytes(sample);
    sample->Clear();
    const size_t firstEnd = Find(source, "</OBJECT>") + 9;
    const size_t secondStart = Find(source, "<OBJECT CLASSNAME=\"CMapThing\"") + 5;
    ASSERT_LT(firstEnd, source.size());
    auto cut = [](const std::vector<uint8_t>& bytes, size_t end) {
        return std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(end));
    };
    struct Case
    {
        const char* name;
        const char* file;
        std::vector<uint8_t> bytes;
        EMapDamage damage;
    };
    const Case cases[] = {
        {"whole source", "s.meskmap", source, EMapDamage::None},
        {"source cut between tags", "s.meskmap", cut(source, firstEnd), EMapDamage::CutShort},
        {"source cut inside a tag", "s.meskmap", cut(source, secondStart), EMapDamage::Unreadable},
        {"empty source", "s.meskmap", {}, EMapDamage::Unreadable},
        {"a class no longer there", "s.meskmap", WithDoorAttribute(source, "CLASSNAME", "CNoSuchThing"),
         EMapDamage::None},
        {"compiled cut in the middle", "c.meskbin", cut(compiled, compiled.size() / 2), EMapDamage::Unreadable},
        {"whole compiled", "c.meskbin", compiled, EMapDamage::None},
        {"no file", "", {}, EMapDamage::NotFound},
    };
    SetLogSink([](const std::string&) {});
    // One map throughout: each load tells of its own file only.
    auto map = NewMap("Loaded");
    EXPECT_EQ(GetMapLoadDamage(*map), EMapDamage::None) << "before any load";
    for (const Case& c : cases) {
        m_Files->m_Files.clear();
        if (*c.file)
            m_Files->File(std::string("levels/") + c.file) = c.bytes;
        const std::string path = std::string("levels/") + (*c.file == 'c' ? "c.meskmap" : "s.meskmap");
        map->LoadMapEx(path, true);
        EXPECT_EQ(GetMapLoadDamage(*map), c.damage) << c.name;
        if (c.damage == EMapDamage::CutShort) {
            ASSERT_TRUE(map->HasRoot());
            EXPECT_EQ(ChildNames(map->GetRoot()), std::vector<std::string>{"Door"})
                << "what was read before the cut stays";
        }
    }
    SetLogSink(nullptr);
    map->Clear();
}

TEST_F(MapFilesTest, SavesKeepThePreviousFileUntilTheNewOneIsComplete)
{
    auto map = BuildSample();
    map->SetModified(true);
    ASSERT_TRUE(map->SaveSourceFile("levels/level.meskmap", "data"));
    EXPECT_FALSE(map->IsModified());
    const std::vector<uint8_t> saved = m_Files->File("levels/level.meskmap");
    EXPECT_EQ(saved, SourceBytes(map));

    Make<CMapThing>(map, "Added");
    map->SetModified(true);
    m_Files->m_WriteBudget = 100;
    EXPECT_FALSE(map->SaveSourceFile("levels/level.meskmap", "data"));
    EXPECT_TRUE(map->IsModified());
    EXPECT_EQ(m_Files->File("levels/level.meskmap"), saved);
    EXPECT_FALSE(m_Files->Has("levels/level.meskmap.tmp"));

    m_Files->m_WriteBudget = -1;
    ASSERT_TRUE(map->SaveXmlFile("door.meskmap", "data", map->FindObjectByPath("Level.Door"), false));
    auto document = Parse(m_Files->File("door.meskmap"));
    ASSERT_EQ(document->GetChildCount(), 1);
    EXPECT_STREQ(document->GetChild(0)->GetAttribute("HIDDEN"), "1");
    EXPECT_FALSE(document->GetChild(0)->FindChild("OBJECT"));
}

struct SCorruptFile
{
    const char* Name;
    void (*Apply)(std::vector<uint8_t>& bytes);
};

class CorruptCompiledMapTest : public MapFilesTest, public ::testing::WithParamInterface<SCorruptFile>
{
};

TEST_P(CorruptCompiledMapTest, FailsCleanly)
{
    auto map = BuildSample();
    std::vector<uint8_t> bytes = CompiledBytes(map);
    map->Clear();
    GetParam().Apply(bytes);
    m_Files->File("levels/broken.meskbin") = bytes;
    SetLogSink([](const std::string&) {});
    const size_t registryBefore = GetObjectRegistry().GetEntryCount();
    auto target = NewMap("Broken");
    target->LoadMap("levels/broken.meskmap", nullptr);
    auto parent = Make<CMapThing>(target, "Parent");
    target->LoadCompiled("levels/broken.meskbin", parent);
    target->LoadObjectsFromMemory(Reader(bytes), nullptr);
    SetLogSink(nullptr);
    EXPECT_TRUE(target->HasRoot());
    parent.reset();
    ExpectWholeThenFreed(target, registryBefore);
}

const SCorruptFile kCorruptFiles[] = {
    {"FiveBytes", [](std::vector<uint8_t>& b) { b.erase(b.begin() + 5, b.end()); }},
    {"WrongMagic", [](std::vector<uint8_t>& b) { b[3] = 0; }},
    {"MapChunkPastTheEnd", [](std::vector<uint8_t>& b) { StoreLittleEndian<uint32_t>(0xFFFFFFF0u, b.data() + 14); }},
    {"HugeIdCount", [](std::vector<uint8_t>& b) { StoreLittleEndian<uint32_t>(0x7FFFFFFFu, b.data() + 18); }},
    {"HugeRootCount", [](std::vector<uint8_t>& b) {
         StoreLittleEndian<uint32_t>(0xFFFFFFFFu, b.data() + 22 + 16 * LoadLittleEndian<uint32_t>(b.data() + 18));
     }},
    {"CutInTheMiddle", [](std::vector<uint8_t>& b) { b.erase(b.begin() + static_cast<long>(b.size() / 2), b.end()); }},
    {"DictionaryGone", [](std::vector<uint8_t>& b) { b.erase(b.begin() + LoadLittleEndian<uint32_t>(b.data() + 4), b.end()); }},
};

INSTANTIATE_TEST_SUITE_P(Files, CorruptCompiledMapTest, ::testing::ValuesIn(kCorruptFiles),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MapFilesTest, RandomlyCorruptedMapsLoadWithoutHarm)
{
    auto map = BuildSample();
    const std::vector<uint8_t> compiled = CompiledBytes(map);
    const std::vector<uint8_t> stream = StreamBytes(map, map->GetRoot());
    map->Clear();
    SetLogSink([](const std::string&) {});
    std::mt19937 random(777);
    for (int round = 0; round < 400; ++round) {
        for (const std::vector<uint8_t>* original : {&compiled, &stream}) {
            std::vector<uint8_t> bytes = *original;
            for (int change = 0; change < 3; ++change) {
                const size_t at = random() % bytes.size();
                bytes[at] = static_cast<uint8_t>(random());
            }
            SCOPED_TRACE(round);
            const size_t registryBefore = GetObjectRegistry().GetEntryCount();
            auto target = NewMap("Fuzz");
            if (original == &compiled)
                target->ReloadFromMemory(Reader(bytes), false);
            else
                target->LoadObjectsFromMemory(Reader(bytes), nullptr);
            ExpectWholeThenFreed(target, registryBefore);
            m_Maps.pop_back();
        }
    }
    SetLogSink(nullptr);
}

TEST_F(MapFilesTest, TheEngineCoreReachesTheMapFilesAndTheSelectionView)
{
    InstallSubsystems();
    std::shared_ptr<IHierarchy> made = m_Core.CreateHierarchy(true);
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->IsEditorHierarchy());
    made->Clear();
    EXPECT_TRUE(m_Core.CreateSchemaSelection());
    EXPECT_TRUE(m_Core.CreateDropDownList(11));
    EXPECT_FALSE(m_Core.CreateDropDownList(12));

    auto source = NewMap("a");
    Make<CMapThing>(source, "Stored");
    m_Files->File("levels/a.meskmap") = SourceBytes(source);
    m_Files->File("levels/a.meskbin") = CompiledBytes(source);
    source->Clear();
    auto saved = std::make_shared<CMemoryStreamWriter>();
    auto map = NewMap("a");
    HierarchyIOOperations().m_LoadFile(map, "levels/a.meskmap", true);
    HierarchyIOOperations().m_Save(map, saved);
    EXPECT_EQ(saved->GetData(), m_Files->File("levels/a.meskbin"));
    map->Clear();

    // A second stream's objects join the loaded map below its root.
    auto other = NewMap("b");
    const std::vector<uint8_t> extra = StreamBytes(other, Make<CMapThing>(other, "Extra"));
    other->Clear();
    auto withFile = NewMap("a");
    HierarchyIOOperations().m_LoadFileAndStream(withFile, "levels/a.meskmap", Reader(extra));
    EXPECT_EQ(ChildNames(withFile->GetRoot()), (std::vector<std::string>{"Stored", "Extra"}));
    withFile->Clear();
    auto withDocument = NewMap("a");
    HierarchyIOOperations().m_LoadDocumentAndStream(withDocument, Parse(m_Files->File("levels/a.meskmap")),
                                                    Reader(extra));
    EXPECT_EQ(ChildNames(withDocument->GetRoot()), (std::vector<std::string>{"Stored", "Extra"}));
    withDocument->Clear();
    ClearInstalledSlots();
}

} // namespace
} // namespace Kelvo::Test

namespace Kelvo::Test {
namespace {

struct SFinishRecorder : IIOListener
{
    void OnLoadStarted(std::shared_ptr<IIOManager>) override {}
    void OnLoadNotStarted(std::shared_ptr<IIOManager>) override {}
    void OnLoadFinished(std::shared_ptr<IIOManager>) override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Threads.push_back(std::this_thread::get_id());
    }
    std::mutex m_Lock;
    std::vector<std::thread::id> m_Threads;
};

TEST_F(MapFilesTest, MapsLoadInTheBackgroundWhileTheMainThreadLooksUpTheirObjects)
{
    InstallSubsystems();

    auto source = NewMap("big");
    std::vector<MESK_GUID> ids;
    for (int i = 0; i < 300; ++i)
        ids.push_back(Make<CMapThing>(source, "Thing" + std::to_string(i))->GetGUID());
    m_Files->File("levels/big.meskmap") = SourceBytes(source);
    m_Files->File("levels/big.meskbin") = CompiledBytes(source);
    source->Clear();

    std::shared_ptr<IIOManager> manager = CIOManager::GetInstance();
    auto recorder = std::make_shared<SFinishRecorder>();
    manager->AddListener(recorder);
    auto first = NewMap("big");
    auto second = NewMap("copy");
    ASSERT_TRUE(manager->LoadHierarchyFromFile(first, "levels/big.meskmap", true));
    // The second waits for the first job to end, then loads fresh ids.
    ASSERT_TRUE(manager->LoadHierarchyFromFile(second, "levels/big.meskmap", true));
    while (manager->IsBusy())
        for (const MESK_GUID& id : ids)
            FindRegisteredObject(id);
    manager->WaitUntilIdle();
    manager->RemoveListener(recorder);

    ASSERT_EQ(first->GetRoot()->GetChildCount(), 300);
    ASSERT_EQ(second->GetRoot()->GetChildCount(), 300);
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(FindRegisteredObject(ids[i]), first->GetRoot()->GetChild(static_cast<int>(i)));
        EXPECT_NE(second->GetRoot()->GetChild(static_cast<int>(i))->GetGUID(), ids[i]);
    }
    ASSERT_EQ(recorder->m_Threads.size(), 2u);
    EXPECT_NE(recorder->m_Threads[0], std::this_thread::get_id());
    EXPECT_NE(recorder->m_Threads[1], std::this_thread::get_id());
    first->Clear();
    second->Clear();
    ClearInstalledSlots();
}

TEST_F(MapFilesTest, ABackgroundSaveSeesTheTreeWholeWhileTheMainThreadEditsIt)
{
    InstallSubsystems();
    auto map = NewMap("busy");
    for (int i = 0; i < 1000; ++i)
        Make<CMapThing>(map, "Thing" + std::to_string(i));
    auto writer = std::make_shared<CMemoryStreamWriter>();
    std::shared_ptr<IIOManager> manager = CIOManager::GetInstance();
    ASSERT_TRUE(manager->SaveHierarchy(map, writer));
    // The main thread goes on editing child lists while the saver walks them.
    while (manager->IsBusy()) {
        auto added = Make<CMapThing>(map, "Added");
        map->RemoveObject(added);
    }
    manager->WaitUntilIdle();

    // The save saw each edit whole: the map before or after it.
    auto copy = NewMap("busy");
    copy->ReloadFromMemory(Reader(writer->GetData()), false);
    const std::vector<std::string> names = ChildNames(copy->GetRoot());
    ASSERT_GE(names.size(), 1000u);
    ASSERT_LE(names.size(), 1001u);
    for (size_t i = 0; i < 1000; ++i)
        EXPECT_EQ(names[i], "Thing" + std::to_string(i));
    if (names.size() == 1001) {
        EXPECT_EQ(names.back(), "Added");
    }
    ClearInstalledSlots();
}

} // namespace
} // namespace Kelvo::Test
