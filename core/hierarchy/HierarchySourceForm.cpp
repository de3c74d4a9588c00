// The source form of a map: a "HIERARCHY" document with one "OBJECT" element
// per object, its fields and events in a "SCHEMA" child, its children as
// nested "OBJECT" elements.
#include "core/hierarchy/Hierarchy.h"

#include "core/reflection/GuidUtils.h"
#include "core/engine/interface/IXMLNode.h"
#include "core/reflection/ObjectRegistry.h"
#include "core/filesystem/MemoryStream.h"
#include "core/hierarchy/HierarchyLocks.h"
#include "core/hierarchy/MapFileSupport.h"
#include "core/hierarchy/HierarchyRoot.h"
#include "core/hierarchy/ReservedIds.h"
#include "core/hierarchy/UnreadNamesLog.h"
#include "core/reflection/RTTISystem.h"
#include "core/reflection/UnreadNames.h"
#include "core/base/Log.h"

namespace Kelvo {
namespace {

// The objects stored under the element.
uint32_t CountStoredBelow(const IXMLNode& element, int depth)
{
    uint32_t count = 0;
    if (depth >= kMaxStoredDepth)
        return count;
    for (int i = 0; i < element.GetChildCount(); ++i)
        if (std::shared_ptr<IXMLNode> child = element.GetChild(i); child && child->IsNamed("OBJECT"))
            count += 1 + CountStoredBelow(*child, depth + 1);
    return count;
}

} // namespace

void CHierarchy::WriteSourceObject(IXMLNode& node, const std::shared_ptr<CHierarchyObject>& object, bool withChildren)
{
    node.SetName("OBJECT");
    node.SetAttribute("NAME", object->GetName());
    node.SetAttribute("CLASSNAME", object->GetClassName());
    if (object->IsDynamic())
        node.SetAttribute("HIDDEN", "1");
    node.SetAttribute("GUID", GuidToString(object->GetGUID()));
    std::shared_ptr<IXMLNode> schema = node.AddChild();
    schema->SetName("SCHEMA");
    object->SaveXml(*schema);
    if (schema->GetChildCount() == 0)
        node.RemoveChild(node.GetChildCount() - 1);
    if (!withChildren)
        return;
    for (int i = 0; i < object->GetChildCount(); ++i)
        WriteSourceObject(*node.AddChild(), object->GetChild(i), true);
}

void CHierarchy::FillSourceNode(IXMLNode& node, const std::shared_ptr<CHierarchyObject>& object, bool withChildren)
{
    node.SetName("HIERARCHY");
    WriteSourceObject(*node.AddChild(), object, withChildren);
}

std::shared_ptr<IXMLNode> CHierarchy::BuildSourceDocument(const std::shared_ptr<CHierarchyObject>& object,
                                                          bool withChildren)
{
    std::shared_ptr<IXMLNode> document = NewXmlDocument();
    if (document && object)
        FillSourceNode(*document, object, withChildren);
    return document;
}

void CHierarchy::SaveXml(const std::shared_ptr<IXMLNode>& node, const std::shared_ptr<CHierarchyObject>& object,
                         bool withChildren)
{
    if (!node || !object)
        return;
    FillSourceNode(*node, object, withChildren);
    m_Modified = false;
}

void CHierarchy::SaveXmlArgs(const std::shared_ptr<IXMLNode>& node, const std::shared_ptr<CHierarchyObject>& object,
                             bool withChildren, int32_t)
{
    SaveXml(node, object, withChildren);
}

void CHierarchy::SaveXmlNode(const std::shared_ptr<IXMLNode>& node)
{
    SaveXml(node, GetRoot(), true);
}

bool CHierarchy::SaveXmlDocument(const std::shared_ptr<IStreamWriter>& writer)
{
    std::shared_ptr<IXMLNode> document = BuildSourceDocument(GetRoot(), true);
    if (!writer || !document)
        return false;
    const std::vector<uint8_t> bytes = DocumentBytes(*document);
    if (writer->Write(bytes.data(), static_cast<int>(bytes.size())) != static_cast<int>(bytes.size()))
        return false;
    m_Modified = false;
    return true;
}

bool CHierarchy::SaveXmlFile(const std::string& path, const std::string& folder,
                             const std::shared_ptr<CHierarchyObject>& object, bool withChildren)
{
    std::shared_ptr<IXMLNode> document = BuildSourceDocument(object, withChildren);
    if (!document || !object)
        return false;
    std::shared_ptr<IFileSystem> files = GetFileSystem();
    const uint32_t flags = files && files->IsInDataFolders(folder) ? 0u : uint32_t(OPEN_WRITE_OUTSIDE_DATA);
    if (!WriteFileSafely(path, folder, DocumentBytes(*document), flags))
        return false;
    m_Modified = false;
    return true;
}

bool CHierarchy::SaveSourceFile(const std::string& path, const std::string& folder)
{
    std::shared_ptr<IXMLNode> document = BuildSourceDocument(GetRoot(), true);
    if (!document || !WriteFileSafely(path, folder, DocumentBytes(*document), 0))
        return false;
    m_Modified = false;
    return true;
}

void CHierarchy::CollectSourceIds(const IXMLNode& element, std::vector<MESK_GUID>& ids, int depth)
{
    if (element.IsNamed("OBJECT"))
        ids.push_back(ParseGuid(element.GetAttribute("GUID")));
    if (depth >= kMaxStoredDepth)
        return;
    for (int i = 0; i < element.GetChildCount(); ++i)
        if (std::shared_ptr<IXMLNode> child = element.GetChild(i))
            CollectSourceIds(*child, ids, depth + 1);
}

std::shared_ptr<CGuidReplacer> CHierarchy::BuildSourceIdMap(const IXMLNode& document, CReservedIds& reserved)
{
    auto idMap = std::make_shared<CGuidReplacer>();
    std::vector<MESK_GUID> ids;
    CollectSourceIds(document, ids, 0);
    CObjectRegistry& registry = GetObjectRegistry();
    registry.EnterLock();
    ReserveLoadedIds(ids, *idMap, reserved);
    registry.LeaveLock();
    return idMap;
}

std::shared_ptr<CHierarchyObject> CHierarchy::ReadSourceObject(const IXMLNode& element,
                                                               const std::shared_ptr<CHierarchyObject>& parent,
                                                               const GuidMap& idMap, CReservedIds& reserved, int depth)
{
    if (depth >= kMaxStoredDepth) {
        Log("Map %s: objects nested deeper than %d are not loaded", m_Name.c_str(), kMaxStoredDepth);
        return {};
    }
    if (element.HasAttribute("EDITORONLY") && !m_Editor)
        return {};
    CIdReservation reservation;
    const MESK_GUID id = LoadedId(ParseGuid(element.GetAttribute("GUID")), idMap, reserved, reservation);
    const std::string name = element.GetAttribute("NAME");
    const std::string className = element.GetAttribute("CLASSNAME");
    std::shared_ptr<CHierarchyObject> object = CreateObjectByClassName(id, name, className, parent, true);
    if (!object) {
        if (!FindClassByName(className))
            LogUnknownClass(ReadingFileName(), StoredObjectPath(parent ? parent : m_Root, name), className,
                            CountStoredBelow(element, depth + 1));
        return {};
    }
    object->SetDynamic(std::string(element.GetAttribute("HIDDEN")) == "1");
    std::shared_ptr<IXMLNode> schema;
    for (int i = 0; i < element.GetChildCount(); ++i) {
        std::shared_ptr<IXMLNode> child = element.GetChild(i);
        if (child && child->IsNamed("SCHEMA"))
            schema = child;
    }
    if (schema) {
        SUnreadNames unread;
        {
            CUnreadNamesScope collecting(unread);
            object->LoadXml(schema.get(), idMap);
        }
        LogUnreadNames(ReadingFileName(), *object, unread);
    }
    for (int i = 0; i < element.GetChildCount(); ++i) {
        std::shared_ptr<IXMLNode> child = element.GetChild(i);
        if (child && child->IsNamed("OBJECT"))
            ReadSourceObject(*child, object, idMap, reserved, depth + 1);
    }
    return object;
}

bool CHierarchy::LoadSource(const std::shared_ptr<IXMLNode>& document, const std::shared_ptr<CHierarchyObject>& parent,
                            SMapLoadResult* result)
{
    if (!document)
        return true;
    ScopedLock lock(GetHierarchyLock());
    CReservedIds reserved;
    std::shared_ptr<CGuidReplacer> idMap = BuildSourceIdMap(*document, reserved);
    std::shared_ptr<IXMLNode> top = document;
    if (parent && document->GetChildCount() > 0) {
        // Under a parent the stored root itself is not made, only its children.
        std::shared_ptr<IXMLNode> first = document->GetChild(0);
        if (first && first->IsNamed("OBJECT") && std::string(first->GetAttribute("CLASSNAME")) == "CHierarchyRoot")
            top = first;
    }
    std::vector<std::shared_ptr<CHierarchyObject>> loaded;
    const std::shared_ptr<CHierarchyObject> previousRoot = m_Root;
    for (int i = 0; i < top->GetChildCount(); ++i) {
        std::shared_ptr<IXMLNode> element = top->GetChild(i);
        if (!element || !element->IsNamed("OBJECT"))
            continue;
        if (std::shared_ptr<CHierarchyObject> object = ReadSourceObject(*element, parent, *idMap, reserved, 0))
            loaded.push_back(std::move(object));
    }
    FinishLoaded(loaded, *idMap, previousRoot);
    if (result && result->m_WantIdMap)
        result->m_IdMap = idMap;
    return true;
}

void CHierarchy::LoadSourceDocument(const std::shared_ptr<IXMLNode>& document,
                                    const std::shared_ptr<CHierarchyObject>& parent)
{
    SMapLoadResult result;
    LoadSource(document, parent, &result);
}

void CHierarchy::LoadSourceReset(const std::shared_ptr<IXMLNode>& document, bool reset)
{
    ScopedLock lock(GetHierarchyLock());
    if (reset)
        DestroyObjects();
    LoadSourceDocument(document, nullptr);
}

} // namespace Kelvo
