// The reference of the classes a map may hold (docs/classes.md), written from
// the class registry of the program's libraries: this test program registers
// no classes of its own, so the registry holds exactly the program's. The
// test fails when the committed file differs from what it writes now.
//
// To regenerate the file after a change to a class:
//     KELVO_WRITE_DOCS=1 build/dev/layout_tests --gtest_filter='ClassReference.*'
#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/FunctionDef.h"
#include "core/reflection/PrototypeBuild.h"
#include "core/reflection/RTTISystem.h"
#include "core/reflection/RttiClass.h"
#include "core/reflection/TriggerDef.h"
#include "core/reflection/TriggerRecords.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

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

} // namespace
} // namespace Kelvo::Test
