#include "tests/game/DemoMapWriter.h"

#include "core/filesystem/MemoryStream.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/GuidUtils.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"

#include <cstdint>

namespace Kelvo {
namespace {

// 64-bit FNV-1a: stable across runs and machines.
uint64_t DemoPathHash(const std::string& text, uint64_t hash)
{
    for (const char c : text) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

MESK_GUID DemoObjectId(const std::string& file, const std::string& path)
{
    const std::string key = file + ":" + path;
    const uint64_t first = DemoPathHash(key, 14695981039346656037ull);
    const uint64_t second = DemoPathHash(key, first ^ 0x9e3779b97f4a7c15ull);
    MESK_GUID id;
    id.Data1 = static_cast<uint32_t>(first >> 32);
    id.Data2 = static_cast<uint16_t>(first >> 16);
    id.Data3 = static_cast<uint16_t>(first);
    for (int index = 0; index < 8; ++index)
        id.Data4[index] = static_cast<uint8_t>(second >> (8 * index));
    return id;
}

std::string DemoObjectIdText(const std::string& file, const std::string& path)
{
    return GuidToString(DemoObjectId(file, path));
}

CDemoMapWriter::CDemoMapWriter(std::string file) : m_File(std::move(file)), m_Map(CHierarchy::Create(false)) {}

CDemoMapWriter::~CDemoMapWriter()
{
    m_Map->Clear();
}

void CDemoMapWriter::Fail(const std::string& text)
{
    if (m_Error.empty())
        m_Error = m_File + ": " + text;
}

std::shared_ptr<CHierarchyObject> CDemoMapWriter::At(const std::string& path)
{
    auto found = m_Objects.find(path);
    std::shared_ptr<CHierarchyObject> object = found == m_Objects.end() ? nullptr : found->second.lock();
    if (!object)
        Fail("no object \"" + path + "\"");
    return object;
}

std::shared_ptr<CHierarchyObject> CDemoMapWriter::Add(const std::string& parentPath, const std::string& name,
                                                      const std::string& className)
{
    std::shared_ptr<CHierarchyObject> parent;
    if (!parentPath.empty() && !(parent = At(parentPath)))
        return nullptr;
    std::shared_ptr<CClassTypeInfo> type = FindClassByName(className);
    if (!type) {
        Fail("no class \"" + className + "\"");
        return nullptr;
    }
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    std::shared_ptr<CHierarchyObject> object =
        m_Map->CreateObjectOfClass(DemoObjectId(m_File, path), name, type, parent, false);
    if (!object) {
        Fail("\"" + path + "\" of class " + className + " was not made");
        return nullptr;
    }
    m_Objects[path] = object;
    return object;
}

void CDemoMapWriter::Set(const std::string& path, const std::string& field, const std::string& text)
{
    std::shared_ptr<CHierarchyObject> object = At(path);
    if (!object)
        return;
    const size_t dot = field.find('.');
    const std::string group = dot == std::string::npos ? std::string() : field.substr(0, dot);
    const std::string name = dot == std::string::npos ? field : field.substr(dot + 1);
    std::shared_ptr<IProperty> property =
        object->GetTypeInfo()->FindField(name, group) ? object->FindProperty(name, group) : nullptr;
    if (!property) {
        Fail("class " + object->GetClassName() + " has no field \"" + field + "\"");
        return;
    }
    property->SetString(text);
}

void CDemoMapWriter::Refer(const std::string& path, const std::string& field, const std::string& file,
                           const std::string& targetPath)
{
    Set(path, field, DemoObjectIdText(file, targetPath));
}

void CDemoMapWriter::List(const std::string& path, const std::string& field,
                          std::initializer_list<std::string> targetPaths, const std::string& file)
{
    std::shared_ptr<CHierarchyObject> object = At(path);
    if (!object)
        return;
    std::shared_ptr<IProperty> property =
        object->GetTypeInfo()->FindField(field, "") ? object->FindProperty(field, "") : nullptr;
    if (!property) {
        Fail("class " + object->GetClassName() + " has no field \"" + field + "\"");
        return;
    }
    int index = 0;
    for (const std::string& target : targetPaths)
        if (!property->InsertElementId(index++, DemoObjectId(file.empty() ? m_File : file, target)))
            Fail("\"" + path + "\" took no element in \"" + field + "\"");
}

void CDemoMapWriter::Connect(const std::string& path, const std::string& event, const std::string& targetPath,
                             const std::string& function)
{
    std::shared_ptr<CHierarchyObject> object = At(path);
    std::shared_ptr<CHierarchyObject> target = object ? At(targetPath) : nullptr;
    if (target && !object->ConnectTrigger(event, target, function))
        Fail("\"" + path + "\" has no event \"" + event + "\" to call \"" + function + "\" of \"" + targetPath +
             "\"");
}

std::string CDemoMapWriter::Save()
{
    if (!m_Error.empty())
        return {};
    auto writer = std::make_shared<CMemoryStreamWriter>();
    if (!m_Map->SaveXmlDocument(writer)) {
        Fail("the map was not written");
        return {};
    }
    return std::string(writer->GetData().begin(), writer->GetData().end());
}

} // namespace Kelvo
