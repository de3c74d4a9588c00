// The check every reflected class of a program passes, run by each test
// program over its whole class registry: the class is created by name, its
// base chain reaches CRttiClass, its object is found in the object registry
// by id, and an object with default values survives the XML form and both
// binary forms (written, read into a fresh object, written again: equal
// bytes, equal values) and, for map objects, both ways of cloning.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/reflection/GuidUtils.h"
#include "core/engine/creation/Mesk.h"
#include "core/reflection/ObjectRegistry.h"
#include "core/engine/XMLNodeEx.h"
#include "core/filesystem/MemoryStream.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/HierarchyRoot.h"
#include "core/hierarchy/MapFileSupport.h"
#include "core/reflection/ChunkReader.h"
#include "core/reflection/ChunkWriter.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/RTTISystem.h"
#include "core/reflection/RttiClass.h"

namespace Kelvo::Test {

// Every registered class that can have objects: abstract classes and classes
// without instances are left out.
inline std::vector<std::shared_ptr<CClassTypeInfo>> ConcreteClasses()
{
    std::vector<std::shared_ptr<CClassTypeInfo>> classes;
    for (const auto& record : CRTTISystem::Get()->GetRegisteredTypes()) {
        auto type = std::dynamic_pointer_cast<CClassTypeInfo>(record);
        if (type && !type->IsAbstract() && !(type->GetClassFlags() & CLASS_FLAG_NO_INSTANCES))
            classes.push_back(type);
    }
    std::sort(classes.begin(), classes.end(),
              [](const auto& left, const auto& right) { return left->GetName() < right->GetName(); });
    return classes;
}

namespace RoundTrip {

enum class EForm
{
    Compiled,
    Stream,
    Xml,
};

inline const char* FormName(EForm form)
{
    switch (form) {
    case EForm::Compiled:
        return "compiled form";
    case EForm::Stream:
        return "stream form";
    case EForm::Xml:
        return "XML form";
    }
    return "?";
}

inline bool Write(EForm form, CRttiClass& object, std::vector<uint8_t>& bytes)
{
    switch (form) {
    case EForm::Compiled: {
        auto out = std::make_shared<CMemoryStreamWriter>();
        CChunkWriter writer;
        if (!writer.Begin(out) || !object.SaveBinary(writer) || !writer.Finish())
            return false;
        bytes = out->GetData();
        return true;
    }
    case EForm::Stream: {
        CMemoryStreamWriter out;
        uint32_t written = 0;
        if (!object.SaveStream(out, written))
            return false;
        bytes = out.GetData();
        return written == bytes.size();
    }
    case EForm::Xml: {
        CXMLNodeEx element;
        element.SetName("OBJECT");
        if (!object.SaveXml(element))
            return false;
        bytes = DocumentBytes(element);
        return true;
    }
    }
    return false;
}

inline bool Read(EForm form, CRttiClass& object, const std::vector<uint8_t>& bytes)
{
    auto in = std::make_shared<CMemoryStreamReader>(&bytes);
    switch (form) {
    case EForm::Compiled: {
        CChunkReader reader;
        return reader.Begin(in) && object.LoadBinary(reader, {});
    }
    case EForm::Stream: {
        uint32_t consumed = 0;
        return object.LoadStream(*in, {}, consumed) && consumed == bytes.size();
    }
    case EForm::Xml: {
        std::shared_ptr<IXMLNode> element = ReadXmlDocument(in);
        return element && object.LoadXml(element.get(), {});
    }
    }
    return false;
}

// The binary value of one field; fields without a member write nothing.
inline std::vector<uint8_t> FieldBytes(const CClassField& field, CRttiClass& object)
{
    CMemoryStreamWriter out;
    field.WriteBinary(&object, out);
    return out.GetData();
}

// Empty when every field holds the same value in both objects, else the first field that does not.
inline std::string DifferingField(CRttiClass& expected, CRttiClass& actual)
{
    std::shared_ptr<CClassTypeInfo> type = expected.GetTypeInfo();
    for (int i = 0; i < type->GetFieldCount(); ++i) {
        std::shared_ptr<CClassField> field = type->GetFieldAt(i);
        // Flag fields live in the flag word and have no binary form of their own.
        const bool same = (field->GetFlags() & FIELD_FLAG_BIT)
                              ? field->EqualsInObjects(&expected, field.get(), &actual)
                              : FieldBytes(*field, expected) == FieldBytes(*field, actual);
        if (!same)
            return "\"" + field->GetFullName() + "\"";
    }
    return {};
}

inline std::string CheckForm(EForm form, CClassTypeInfo& type, CRttiClass& original, const MESK_GUID& id,
                             const std::string& name)
{
    const std::string where = std::string(" in the ") + FormName(form);
    std::vector<uint8_t> written;
    if (!Write(form, original, written))
        return "not written" + where;
    std::shared_ptr<CRttiClass> fresh = type.CreateInstance(&id, &name);
    if (!fresh)
        return "no fresh object for the" + where;
    if (!Read(form, *fresh, written))
        return "not read back" + where;
    const std::string differing = DifferingField(original, *fresh);
    if (!differing.empty())
        return "field " + differing + " differs after a trip" + where;
    std::vector<uint8_t> rewritten;
    if (!Write(form, *fresh, rewritten) || rewritten != written)
        return "rewritten bytes differ" + where;
    return {};
}

// Copies through the map's source and stream forms, as the editor makes them.
inline std::string CheckCloning(const std::shared_ptr<CHierarchy>& map, const std::shared_ptr<CHierarchyObject>& object)
{
    const std::shared_ptr<CHierarchyObject> root = map->GetRoot();
    const std::shared_ptr<CHierarchyObject> copies[] = {map->CloneObjectArgs(object, root),
                                                        map->CloneObjectDeepArgs(object, root)};
    const char* const kinds[] = {"a source clone", "a stream clone"};
    for (int i = 0; i < 2; ++i) {
        if (!copies[i] || copies[i]->GetTypeInfo() != object->GetTypeInfo())
            return std::string("no copy of its class in ") + kinds[i];
        const std::string differing = DifferingField(*object, *copies[i]);
        if (!differing.empty())
            return "field " + differing + " differs in " + kinds[i];
    }
    return {};
}

// Map objects are made and registered by a map; root classes head maps of their own.
inline bool IsMapObject(const CClassTypeInfo& type)
{
    return type.IsDerivedFrom(CHierarchyObject::GetStaticTypeInfo().get()) &&
           !type.IsDerivedFrom(CHierarchyRoot::GetStaticTypeInfo().get());
}

// Classes that set themselves up for play when a game map loads them
// (a tool box, the grabbed-item icon, an idle highlight, a travel-map
// path and a frog element start hidden, an item box makes its display
// panel, a hidden-object item takes no input until its scene starts, the
// diary and its locked pages and contents hide, a pipe piece takes a
// random turn, a match-many tile centres itself and stops drawing, a
// cipher field marks its start symbol as taken) are
// copied in a tools map, as the editor does.
inline bool OpenedByTools(const CClassTypeInfo& type)
{
    auto derivesFrom = [&type](const char* base) {
        std::shared_ptr<CClassTypeInfo> record = FindClassByName(base);
        return record && type.IsDerivedFrom(record.get());
    };
    const std::string& name = type.GetName();
    return name == "CToolBox" || name == "CGrabbedItemIcon" || derivesFrom("CItemBox") ||
           derivesFrom("CHighLight") || derivesFrom("CHighLightEx") || derivesFrom("CGameMapConnector") ||
           derivesFrom("CHOItemBase") || derivesFrom("CFrogElement") || derivesFrom("CDiary") ||
           derivesFrom("CDiaryPage") || derivesFrom("CDiaryPageContent") || derivesFrom("CPipesElement") ||
           derivesFrom("CMMTile") || derivesFrom("CCipherSlideField") || derivesFrom("CCipherRotateField");
}

} // namespace RoundTrip

// Empty when the class passes, else what failed first. Maps are made under
// the engine core in force.
inline std::string CheckClassRoundTrips(const std::shared_ptr<CClassTypeInfo>& type)
{
    using namespace RoundTrip;
    const std::string name = type->GetName();
    std::shared_ptr<CClassTypeInfo> byName = FindClassByName(name);
    if (byName != type)
        return "not found by its name";
    std::shared_ptr<CClassTypeInfo> last = type;
    while (std::shared_ptr<CClassTypeInfo> base = last->GetBaseType())
        last = base;
    if (last != CRttiClass::GetStaticTypeInfo())
        return "its base chain ends at " + last->GetName();

    const MESK_GUID id = NewGuid();
    std::shared_ptr<CRttiClass> object = byName->CreateInstance(&id, &name);
    if (!object || object->GetTypeInfo() != type || !(object->GetGUID() == id))
        return "not created by name with its id";
    for (EForm form : {EForm::Compiled, EForm::Stream, EForm::Xml})
        if (std::string failure = CheckForm(form, *type, *object, id, name); !failure.empty())
            return failure;

    if (!IsMapObject(*type)) {
        GetObjectRegistry().Register(object);
        const bool found = FindRegisteredObject(id) == object;
        GetObjectRegistry().Unregister(*object);
        return found ? std::string() : "not found in the object registry by its id";
    }
    auto derivesFrom = [&type](const char* base) {
        std::shared_ptr<CClassTypeInfo> record = FindClassByName(base);
        return record && type->IsDerivedFrom(record.get());
    };
    const bool forTools = OpenedByTools(*type);
    // A waver marks its amplitude as degrees, a travel map sizes its markers
    // and a chat panel hides itself on their first load, in any map; a padlock
    // dial takes its base rotation and a padlock piece its initial state once,
    // and a pathpoint hides in a played map, a hidden-object minigame marks
    // its first load, a match-many ghost turns transparent, a match-many
    // shield takes no input, a match-many tile shows its preview and a
    // statue piece records its default texture and size: the
    // original is loaded once too
    // before its copies are compared with it.
    const bool settlesOnLoad = derivesFrom("CWaver") || derivesFrom("CGameMap") || derivesFrom("CChatPanel") ||
                               derivesFrom("CPathpoint") || derivesFrom("CGLPathpoint") || derivesFrom("CPadlockObject") ||
                               derivesFrom("CPadlockPiece") || derivesFrom("CHOMinigame") ||
                               derivesFrom("CMMGhost") || derivesFrom("CMMShield") || derivesFrom("CMMTile") ||
                               derivesFrom("CStatueObject");
    std::shared_ptr<CHierarchy> map = CHierarchy::Create(forTools);
    map->SetName("RoundTrip");
    std::string failure;
    std::shared_ptr<CHierarchyObject> placed = map->CreateObjectEx(name, name, nullptr);
    if (!placed || placed->GetTypeInfo() != type)
        failure = "not created by name in a map";
    else if (FindRegisteredObject(placed->GetGUID()) != placed)
        failure = "not found in the object registry by its id";
    else {
        if (settlesOnLoad)
            placed->OnLoad();
        failure = CheckCloning(map, placed);
    }
    map->Clear();
    return failure;
}

// The classes that fail, with what failed; empty when every class passes.
inline std::map<std::string, std::string> CheckEveryClass()
{
    std::map<std::string, std::string> failures;
    if (!CollectTypes())
        failures["(registry)"] = "the classes were not collected";
    CMesk core;
    IMesk* previous = GetMeskInstance();
    SetMeskInstance(&core);
    for (const std::shared_ptr<CClassTypeInfo>& type : ConcreteClasses())
        if (std::string failure = CheckClassRoundTrips(type); !failure.empty())
            failures[type->GetName()] = failure;
    SetMeskInstance(previous);
    return failures;
}

} // namespace Kelvo::Test
