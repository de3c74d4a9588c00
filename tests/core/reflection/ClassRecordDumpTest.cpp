// Guards the class records of this program: a text dump of every registered
// class (sorted by name) must equal the committed file. A change of how a
// class is declared must leave its record alone; a change of what it declares
// shows up in the file's diff.
//
// To rewrite the file after an intended change of a declaration:
//     KELVO_WRITE_CLASS_RECORDS=1 build/dev/core_tests --gtest_filter='ClassRecordDump.*'

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/reflection/ClassField.h"
#include "core/reflection/FunctionDef.h"
#include "core/reflection/FunctionType.h"
#include "core/reflection/RTTISystem.h"
#include "core/reflection/RttiClass.h"
#include "core/reflection/TriggerDef.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

namespace Kelvo::Test {
namespace {

const std::string kRecordFile = Kelvo::Test::SourceDir() + "/testdata/class_records.txt";

bool Rewriting()
{
    const char* value = std::getenv("KELVO_WRITE_CLASS_RECORDS");
    return value && std::string(value) == "1";
}

std::string Hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "0x%x", value);
    return text;
}

std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(value));
    return text;
}

// One line per item: line breaks and quotes inside texts are escaped.
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + "\"";
}

std::string TypeNameOfNumber(int number)
{
    for (const auto& record : CRTTISystem::Get()->GetRegisteredTypes())
        if (record->GetTypeNumber() == number)
            return record->GetName();
    return "?" + std::to_string(number);
}

// Return and argument types by name: type numbers change whenever a class is added.
std::string Signature(const std::shared_ptr<CFunctionType>& type)
{
    auto impl = std::dynamic_pointer_cast<CFunctionTypeImpl>(type);
    if (!impl)
        return "(no type)";
    const CFunctionTypeImpl::Key& key = impl->GetKey();
    std::string text = std::to_string(key.m_ReturnFlags) + "." + TypeNameOfNumber(key.m_ReturnTypeNumber) + "(";
    for (int i = 0; i < key.m_ArgumentCount; ++i) {
        const CFunctionTypeImpl::Pair& pair = key.m_Arguments[static_cast<size_t>(i)];
        text += (i ? "," : "") + std::to_string(pair.m_Flags) + "." + TypeNameOfNumber(pair.m_TypeNumber);
    }
    return text + ")";
}

std::string DefaultText(const CClassField& field, CRttiClass* fresh)
{
    std::string text;
    if (!fresh || !field.GetValueText(fresh, text))
        return "-";
    return Quoted(text);
}

void DumpField(const CClassField& field, CRttiClass* fresh, std::string& out)
{
    auto type = field.GetValueType();
    out += "  field " + std::to_string(field.GetIndex()) + " " + Quoted(field.GetName()) +
           " group=" + Quoted(field.GetGroup()) + " category=" + Quoted(field.GetCategory()) +
           " flags=" + Hex(field.GetFlags()) + " edit=" + Hex(field.GetEditType()) +
           " value=" + (type ? type->GetName() : std::string("-")) + "/" + std::to_string(field.GetValueTypeId()) +
           " descriptor=" + Hex(field.GetDescriptor().Flags) + " precision=" + std::to_string(field.GetPrecision()) +
           " step=" + Number(field.GetStep()) + " mask=" + Hex(field.GetBitMask()) +
           " tag=" + (field.GetTag() ? "set" : "none") + "\n";
    out += "    default=" + DefaultText(field, fresh) + "\n";
    if (!field.GetDescription().empty())
        out += "    description=" + Quoted(field.GetDescription()) + "\n";
    if (!field.GetFileFilter().empty())
        out += "    filter=" + Quoted(field.GetFileFilter()) + "\n";
    if (!field.GetExtraText().empty())
        out += "    extra=" + Quoted(field.GetExtraText()) + "\n";
}

std::string DumpClass(CClassTypeInfo& record)
{
    auto base = record.GetBaseType();
    std::string out = "class " + record.GetName() + " base=" + (base ? base->GetName() : std::string("-")) +
                      " flags=" + Hex(record.GetClassFlags()) + "\n";
    // Defaults as a fresh object holds them; classes without instances show none.
    std::shared_ptr<CRttiClass> fresh = record.CreateInstance(nullptr, nullptr);
    const int inherited = record.GetFieldCount() - record.GetOwnFieldCount();
    for (int i = 0; i < record.GetFieldCount(); ++i) {
        std::shared_ptr<CClassField> field = record.GetFieldAt(i);
        if (i < inherited)
            out += "  inherited " + std::to_string(i) + " " + Quoted(field->GetFullName()) +
                   " default=" + DefaultText(*field, fresh.get()) + "\n";
        else
            DumpField(*field, fresh.get(), out);
    }
    for (int i = 0; i < record.GetTriggerDefCount(); ++i) {
        std::shared_ptr<CTriggerDef> trigger = record.GetTriggerDefAt(i);
        out += "  trigger " + Quoted(trigger->GetName()) + " " + Signature(trigger->GetFunctionType()) + "\n";
    }
    for (int i = 0; i < record.GetFunctionCount(); ++i) {
        std::shared_ptr<CFunctionDef> function = record.GetFunctionAt(i);
        out += "  function " + Quoted(function->GetSignature()) + " flags=" + Hex(function->GetFlags()) + "\n";
    }
    return out;
}

std::string DumpAllClasses()
{
    std::vector<std::shared_ptr<CClassTypeInfo>> classes;
    for (const auto& record : CRTTISystem::Get()->GetRegisteredTypes())
        if (auto type = std::dynamic_pointer_cast<CClassTypeInfo>(record))
            classes.push_back(type);
    std::sort(classes.begin(), classes.end(),
              [](const auto& left, const auto& right) { return left->GetName() < right->GetName(); });
    std::string out;
    for (const auto& record : classes)
        out += DumpClass(*record);
    return out;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The first differing line of the two dumps, with the class it belongs to.
std::string FirstDifference(const std::string& committed, const std::string& made)
{
    const std::vector<std::string> was = Lines(committed);
    const std::vector<std::string> now = Lines(made);
    std::string owner = "-";
    for (size_t i = 0; i < std::max(was.size(), now.size()); ++i) {
        const std::string before = i < was.size() ? was[i] : "(end)";
        const std::string after = i < now.size() ? now[i] : "(end)";
        if (before == after) {
            if (before.rfind("class ", 0) == 0)
                owner = before;
            continue;
        }
        return "line " + std::to_string(i + 1) + " in " + owner + "\n  committed: " + before +
               "\n  now:       " + after;
    }
    return "(no differing line)";
}

TEST(ClassRecordDump, EveryClassRecordEqualsTheCommittedDump)
{
    ASSERT_TRUE(CollectTypes());
    const std::string made = DumpAllClasses();
    ASSERT_FALSE(made.empty());
    if (Rewriting()) {
        std::ofstream(kRecordFile, std::ios::binary | std::ios::trunc) << made;
        std::printf("wrote %s\n", kRecordFile.c_str());
    }
    const std::string committed = TempFolder::Read(kRecordFile);
    EXPECT_TRUE(committed == made)
        << kRecordFile << " differs from the class records at\n"
        << FirstDifference(committed, made) << "\nWhen the change is intended, rewrite the file with\n"
        << "    KELVO_WRITE_CLASS_RECORDS=1 build/dev/core_tests --gtest_filter='ClassRecordDump.*'";
}

} // namespace
} // namespace Kelvo::Test
