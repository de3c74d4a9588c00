// The reference of the classes a map may hold (docs/classes.md), written from
// the class registry of the program's libraries: this test program registers
// no classes of its own, so the registry holds exactly the program's. The
// test fails when the committed file differs from what it writes now.
//
// To regenerate the file after a change to a class:
//     KELVO_WRITE_DOCS=1 build/dev/layout_tests --gtest_filter='ClassReference.*'
#include "core/engine/XMLNodeEx.h"
#include "core/filesystem/MemoryStream.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/HierarchyObject.h"
#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/DropDownList.h"
#include "core/reflection/FunctionDef.h"
#include "core/reflection/Property.h"
#include "core/reflection/PrototypeBuild.h"
#include "core/reflection/RTTISystem.h"
#include "core/reflection/RttiClass.h"
#include "core/reflection/TriggerDef.h"
#include "core/reflection/Trigger.h"
#include "core/reflection/TriggerRecords.h"
#include "graphics/interface/IGfxObject.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"
#include "widgets/Widget.h"
#include "widgets/input/Cursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace Kelvo::Test {
namespace {

constexpr const char* kReferenceFile = "docs/classes.md";
// A default longer than this is cut: the table stays readable.
constexpr size_t kLongestDefault = 60;

bool Regenerating()
{
    const char* value = std::getenv("KELVO_WRITE_DOCS");
    return value && std::string(value) == "1";
}

// One line of a table cell: no bars, no line breaks.
std::string Cell(const std::string& text)
{
    std::string cell;
    for (char c : text) {
        if (c == '|')
            cell += "\\|";
        else if (c == '\n' || c == '\r' || c == '\t')
            cell += ' ';
        else
            cell += c;
    }
    return cell;
}

std::string Code(const std::string& text)
{
    return text.empty() ? std::string() : "`" + Cell(text) + "`";
}

bool IsEventField(const CClassField& field)
{
    return (field.GetEditType() & ~EDIT_TYPE_VECTOR) == EDIT_TYPE_EVENT || (field.GetFlags() & FIELD_FLAG_EVENT);
}

std::string FieldType(const CClassField& field)
{
    if (IsEventField(field))
        return "action list";
    std::shared_ptr<CTypeInfo> type = field.GetValueType();
    std::string name = type ? type->GetName() : std::string("?");
    if (field.GetFlags() & FIELD_FLAG_BIT)
        name = "bool";
    if (field.IsReference())
        name = "reference to " + name;
    if (field.IsVector())
        name = "list of " + name;
    return name;
}

std::string FieldDefault(const CClassField& field, CRttiClass* instance)
{
    std::string text;
    if (IsEventField(field) || !instance || !field.GetValueText(instance, text))
        return "–";
    if (field.IsReference() && !field.IsVector() && text == "0:0:0:0:0:0:0:0:0:0:0")
        return "(none)";
    if (text.size() > kLongestDefault)
        text = text.substr(0, kLongestDefault) + "…";
    return text.empty() ? "(empty)" : Code(text);
}

// The values a field offers from the list its declaration gives the editor
// ("1 Top left, 2 Top right, ..."); empty when it gives none. Event lists'
// lists name the action classes, which the reference lists anyway.
std::string FieldValues(const CClassField& field)
{
    using Provider = std::shared_ptr<CDropDownList> (*)();
    if (field.GetTag() == 0 || IsEventField(field) || field.IsVector())
        return {};
    const std::shared_ptr<CDropDownList> list = reinterpret_cast<Provider>(field.GetTag())();
    if (!list)
        return {};
    std::string values;
    for (int i = 0; i < list->GetCount(); ++i) {
        const std::string value =
            list->GetKind() == TYPE_ID_STRING ? list->GetStringAt(i) : std::to_string(list->GetIntAt(i));
        // Texts may hold commas.
        values += (i == 0 ? "" : "; ") + Code(value) + " " + list->GetTextAt(i);
    }
    return values;
}

std::vector<std::string> Marks(const CClassTypeInfo& type)
{
    const uint32_t flags = type.GetClassFlags();
    std::vector<std::string> marks;
    if (flags & CLASS_FLAG_ABSTRACT)
        marks.emplace_back("abstract (a map holds objects of the classes derived from it)");
    if (flags & CLASS_FLAG_NO_INSTANCES)
        marks.emplace_back("editor only (no object of it is made)");
    if (flags & CLASS_FLAG_PROJECT_NODE)
        marks.emplace_back("project node (goes in the project file)");
    if (flags & CLASS_FLAG_ACTION)
        marks.emplace_back("action");
    if (flags & CLASS_FLAG_CONDITION)
        marks.emplace_back("condition");
    return marks;
}

void WriteClass(std::string& out, CClassTypeInfo& type)
{
    out += "### `" + type.GetName() + "`\n\n";
    std::shared_ptr<CClassTypeInfo> base = type.GetBaseType();
    out += "Base: " + (base ? "`" + base->GetName() + "`" : std::string("none")) + ".";
    const std::vector<std::string> marks = Marks(type);
    for (size_t i = 0; i < marks.size(); ++i)
        out += (i == 0 ? " Marked " : ", ") + marks[i];
    out += marks.empty() ? "\n\n" : ".\n\n";

    // An object of the class itself gives the defaults; none is made of a
    // class that takes no instances.
    std::shared_ptr<CRttiClass> instance;
    {
        const CPrototypeBuild building;
        const MESK_GUID nullId{};
        const std::string noName;
        instance = type.CreateInstance(&nullId, &noName);
    }
    if (type.GetOwnFieldCount() > 0) {
        out += "| Field | Type | Default | Description |\n| --- | --- | --- | --- |\n";
        for (int i = 0; i < type.GetOwnFieldCount(); ++i) {
            std::shared_ptr<CClassField> field = type.GetOwnFieldAt(i);
            std::string description = field->GetDescription();
            if ((field->GetFlags() & FIELD_FLAG_NO_XML_READ) && !IsEventField(*field))
                description = "(not read from maps) " + description;
            if (const std::string values = FieldValues(*field); !values.empty())
                description += (description.empty() ? "Values: " : " Values: ") + values + ".";
            out += "| " + Code(field->GetFullName()) + " | " + Code(FieldType(*field)) + " | " +
                   FieldDefault(*field, instance.get()) + " | " + Cell(description) + " |\n";
        }
        out += "\n";
    }
    instance.reset();

    std::vector<std::string> events;
    for (int i = 0; i < type.GetTriggerDefCount(); ++i)
        if (std::shared_ptr<CTriggerDef> event = type.GetTriggerDefAt(i); event && event->GetOwnerType().get() == &type)
            events.push_back(event->GetName());
    std::vector<std::string> functions;
    for (int i = 0; i < type.GetFunctionCount(); ++i)
        if (std::shared_ptr<CFunctionDef> function = type.GetFunctionAt(i);
            function && function->GetOwnerType().get() == &type)
            functions.push_back(FormatFunId(*function));
    auto list = [&out](const char* title, std::vector<std::string> names) {
        if (names.empty())
            return;
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        out += title;
        for (size_t i = 0; i < names.size(); ++i)
            out += (i == 0 ? " " : ", ") + Code(names[i]);
        out += ".\n\n";
    };
    list("Events:", events);
    list("Functions:", functions);
}

std::vector<std::shared_ptr<CClassTypeInfo>> RegisteredClasses()
{
    CollectTypes();
    std::vector<std::shared_ptr<CClassTypeInfo>> classes;
    for (const std::shared_ptr<CTypeInfo>& type : CRTTISystem::Get()->GetRegisteredTypes())
        if (type && type->IsClassType())
            classes.push_back(std::static_pointer_cast<CClassTypeInfo>(type));
    std::sort(classes.begin(), classes.end(), [](const auto& a, const auto& b) { return a->GetName() < b->GetName(); });
    return classes;
}

// A small map written by the engine's own writer, with stable ids: a click
// on the button "Bell" shows the hidden panel "Note" through a trigger, and a
// use of the element "Door" does the same through its action list.
std::string EventExample()
{
    CollectTypes();
    const std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
    uint32_t made = 0;
    auto make = [&](const std::string& name, const std::string& className,
                    const std::shared_ptr<CHierarchyObject>& parent) {
        // Ids of no pattern, as a random one would look.
        MESK_GUID id{};
        id.Data1 = 0x5f3759df * ++made;
        id.Data2 = static_cast<uint16_t>(0x9e37 * made);
        id.Data3 = static_cast<uint16_t>(0x79b9 * made);
        for (uint32_t i = 0; i < 8; ++i)
            id.Data4[i] = static_cast<uint8_t>((made * 131 + i * 71) ^ (i * 29));
        const std::shared_ptr<CClassTypeInfo> type = FindClassByName(className);
        std::shared_ptr<CHierarchyObject> object =
            type ? map->CreateObjectOfClass(id, name, type, parent, false) : nullptr;
        EXPECT_TRUE(object) << className;
        return object;
    };
    const std::shared_ptr<CHierarchyObject> root = make("MyRoom", "CHierarchyRoot", nullptr);
    const std::shared_ptr<CHierarchyObject> scene = make("Scene", "CNonWideScene2D", root);
    const std::shared_ptr<CHierarchyObject> note = make("Note", "CPanel", scene);
    const std::shared_ptr<CHierarchyObject> bell = make("Bell", "CButton", scene);
    const std::shared_ptr<CHierarchyObject> door = make("Door", "CActiveElement", scene);
    const std::shared_ptr<CHierarchyObject> show = make("OnUse_ShowNote", "CShowAction", door);
    if (!root || !scene || !note || !bell || !door || !show)
        return {};
    note->FindProperty("Visible", "")->SetString("0");
    EXPECT_TRUE(bell->ConnectTrigger("OnClick", note, "Show"));
    EXPECT_TRUE(show->FindProperty("Target", "")->InsertElementId(0, note->GetGUID()));
    auto writer = std::make_shared<CMemoryStreamWriter>();
    EXPECT_TRUE(map->SaveXmlDocument(writer));
    map->Clear();
    return std::string(writer->GetData().begin(), writer->GetData().end());
}

// The values of number fields that the editor offers by name.
std::string NamedValues()
{
    struct SValue
    {
        int32_t value;
        const char* meaning;
    };
    struct SField
    {
        const char* fields;
        std::vector<SValue> values;
    };
    const SField named[] = {
        {"`Alpha Blend Mode` (and the fields that end in it)",
         {{GFX_BLEND_OPAQUE, "opaque: the picture replaces what lies behind it"},
          {GFX_BLEND_ALPHA, "blended by its alpha"},
          {GFX_BLEND_ADDITIVE, "added to what lies behind it"},
          {GFX_BLEND_SUBTRACTIVE, "taken from what lies behind it"},
          {GFX_BLEND_SILHOUETTE, "its shape in the tint colour"}}},
        {"`Horizontal Align`",
         {{HALIGN_LEFT, "left"}, {HALIGN_RIGHT, "right"}, {HALIGN_CENTRE, "centred (so is any other value)"}}},
        {"`Vertical Align`",
         {{VALIGN_AUTOMATIC, "automatic: a label takes the height of its text"},
          {VALIGN_TOP, "top"},
          {VALIGN_CENTRE, "centred"},
          {VALIGN_BOTTOM, "bottom"},
          {VALIGN_SPREAD, "spread: a label's first line at the top, its last at the bottom"}}},
    };
    std::string out = "| Field | Values |\n| --- | --- |\n";
    for (const SField& field : named) {
        std::string values;
        for (const SValue& value : field.values)
            values += (values.empty() ? "" : ", ") + Code(std::to_string(value.value)) + " " + value.meaning;
        out += std::string("| ") + field.fields + " | " + values + " |\n";
    }
    return out;
}

std::string WriteReference()
{
    std::string out =
        "# The classes of maps and projects\n"
        "\n"
        "Every class the program knows, by the name a map's `CLASSNAME` gives. Each lists its base class\n"
        "(an object of the class also has every field, event and function of its bases), its own fields by\n"
        "the name a map's `PROPERTY` gives (\"Group.Name\" for a field in a group) with their type, default\n"
        "and description, the events its objects fire (a map's `TRIGGER` names them) and the functions an\n"
        "event may call (a `FUNCTION`'s `FunID`). Classes marked abstract are bases only; project nodes go in\n"
        "the project file. A name that no class or field bears is dropped at loading and told in the log.\n"
        "\n"
        "This file is written by `tests/layout/ClassReferenceTest.cpp` from the class registry and the test\n"
        "fails when it differs; do not edit it by hand. After a change to a class, regenerate it:\n"
        "\n"
        "    cmake --build --preset dev --target layout_tests\n"
        "    KELVO_WRITE_DOCS=1 build/dev/layout_tests --gtest_filter='ClassReference.*'\n"
        "\n";
    out += "## Events in a map\n"
           "\n"
           "An object's events come in two kinds. An event listed under \"Events\" is a trigger: it calls\n"
           "functions of other objects. The object's `TRIGGERS` hold one `TRIGGER` for each event it uses,\n"
           "named by the event, and in it one `FUNCTION` for each call: its `FunID` is the function as a\n"
           "class lists it under \"Functions\", its `GUID` the id of the object it is called on. A field of the\n"
           "type \"action list\" runs actions instead: the actions among the object's children whose names begin\n"
           "with the list's name and \"_\" (or the children of a child named as the list), in their order.\n"
           "In this map a click on the button \"Bell\" shows the hidden panel \"Note\" through the trigger\n"
           "`OnClick`, and a use of the active element \"Door\" (a click, its \"Cursor type\" being the default \"Use\") does\n"
           "the same through its action list `OnUse`:\n"
           "\n"
           "```xml\n" +
           EventExample() +
           "```\n"
           "\n"
           "## Named values\n"
           "\n"
           "Number fields whose values have names take the number. A field whose list of values the class\n"
           "gives names them in its description; these the editor names:\n"
           "\n" +
           NamedValues() +
           "\n"
           "## Cursor names\n"
           "\n"
           "A field that names a cursor (\"Cursor\", an active element's \"Cursor type\", \"Custom Use Cursor\")\n"
           "takes one of these names, which the project's cursor presets give pictures:";
    for (int32_t id = 0; id < kCursorCount; ++id)
        out += (id == 0 ? " " : ", ") + Code(CursorNameById(id));
    out += ".\n\n";
    const std::vector<std::shared_ptr<CClassTypeInfo>> classes = RegisteredClasses();
    out += "## Classes\n\n";
    for (const std::shared_ptr<CClassTypeInfo>& type : classes)
        WriteClass(out, *type);
    // One line break at the end.
    while (out.size() > 1 && out[out.size() - 1] == '\n' && out[out.size() - 2] == '\n')
        out.pop_back();
    return out;
}

// The part of the reference about one class.
std::string SectionOf(const std::string& reference, const std::string& className)
{
    const std::string heading = "### `" + className + "`\n";
    const size_t start = reference.find(heading);
    if (start == std::string::npos)
        return {};
    const size_t end = reference.find("\n### ", start + heading.size());
    return reference.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(ClassReference, TheCommittedReferenceIsWhatTheRegistryWritesNow)
{
    const std::string written = WriteReference();
    const std::string path = SourceDir() + "/" + kReferenceFile;
    if (Regenerating()) {
        std::ofstream(path, std::ios::binary) << written;
        GTEST_SKIP() << "wrote " << path;
    }
    EXPECT_EQ(TempFolder::Read(path), written)
        << path << " differs from what the class registry writes now; regenerate it with\n"
        << "    KELVO_WRITE_DOCS=1 build/dev/layout_tests --gtest_filter='ClassReference.*'";
}

TEST(ClassReference, EveryClassIsListedWithItsBaseFieldsEventsAndFunctions)
{
    const std::string reference = WriteReference();
    EXPECT_EQ(reference, WriteReference()) << "two writings differ";
    for (const std::shared_ptr<CClassTypeInfo>& type : RegisteredClasses())
        EXPECT_FALSE(SectionOf(reference, type->GetName()).empty()) << type->GetName();

    const std::string switcher = SectionOf(reference, "CHierarchySwitcher");
    EXPECT_NE(switcher.find("| `Target` |"), std::string::npos) << switcher;
    EXPECT_NE(switcher.find("Base: `"), std::string::npos) << switcher;
    const std::string label = SectionOf(reference, "CLabel");
    EXPECT_NE(label.find("| `Caption` |"), std::string::npos) << label;
    EXPECT_NE(label.find("Select a key from the dictionary"), std::string::npos) << label;
    EXPECT_NE(SectionOf(reference, "CAchievement").find("abstract"), std::string::npos);
    EXPECT_NE(SectionOf(reference, "CProject_Location").find("project node"), std::string::npos);
    EXPECT_NE(SectionOf(reference, "CWidget").find("`OnClick`"), std::string::npos);
    EXPECT_NE(SectionOf(reference, "CVisibleObject").find("`void CVisibleObject::Show()`"), std::string::npos);
}

// What a newcomer writing a map by hand looks for: every name a cursor field
// takes, and a map showing both kinds of event that reads back as it says.
TEST(ClassReference, TheReferenceNamesTheCursorsAndShowsAnEventsMapThatReadsBack)
{
    const std::string reference = WriteReference();
    const size_t cursors = reference.find("## Cursor names");
    ASSERT_NE(cursors, std::string::npos);
    const std::string cursorSection = reference.substr(cursors, reference.find("\n## ", cursors + 1) - cursors);
    for (int32_t id = 0; id < kCursorCount; ++id)
        EXPECT_NE(cursorSection.find(Code(CursorNameById(id))), std::string::npos) << CursorNameById(id);
    EXPECT_NE(reference.find("| `Alpha Blend Mode`"), std::string::npos);

    const std::string example = EventExample();
    ASSERT_NE(reference.find("```xml\n" + example + "```"), std::string::npos) << "the example is not shown";
    const std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
    auto reader = std::make_shared<CMemoryStreamReader>(reinterpret_cast<const uint8_t*>(example.data()),
                                                        static_cast<uint32_t>(example.size()), "example");
    auto document = std::make_shared<CXMLNodeEx>();
    document->Load(reader, 0);
    map->LoadSourceReset(document, false);
    const std::shared_ptr<CHierarchyObject> note = map->FindObjectByPath("Scene.Note");
    const std::shared_ptr<CHierarchyObject> bell = map->FindObjectByPath("Scene.Bell");
    const std::shared_ptr<CHierarchyObject> door = map->FindObjectByPath("Scene.Door");
    ASSERT_TRUE(note && bell && door) << example;
    const std::shared_ptr<CTrigger> click = bell->FindTrigger("OnClick");
    EXPECT_TRUE(click && click->HasConnection(note, "Show")) << "the bell's click shows the note";
    std::shared_ptr<CClassField> list = door->GetTypeInfo()->FindField("OnUse", "Events");
    ASSERT_TRUE(list) << "the element's action list";
    const std::shared_ptr<CHierarchyObjectCollection> uses = FindObjectsByNamePrefix(door, list);
    ASSERT_EQ(uses->GetCount(), 1);
    EXPECT_EQ(uses->GetAt(0)->GetClassName(), "CShowAction");
    map->Clear();
}

} // namespace
} // namespace Kelvo::Test
