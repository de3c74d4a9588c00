// Around the map file forms: which file a load reads, the reservation and
// remapping of stored ids, the finishing pass over loaded objects, and
// writing files without losing the previous good one.
#include "core/hierarchy/Hierarchy.h"

#include "core/reflection/GuidUtils.h"
#include "core/reflection/ObjectRegistry.h"
#include "core/base/PathUtils.h"
#include "core/filesystem/FileReplacement.h"
#include "core/engine/DataFileSaving.h"
#include "core/engine/XMLNodeEx.h"
#include "core/filesystem/MemoryStream.h"
#include "core/hierarchy/HierarchyLocks.h"
#include "core/hierarchy/HierarchyRoot.h"
#include "core/hierarchy/MapDamage.h"
#include "core/hierarchy/MapFileSupport.h"
#include "core/hierarchy/ReservedIds.h"
#include "core/reflection/ChunkReader.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/Trigger.h"
#include "core/base/Log.h"

#include <utility>

namespace Kelvo {
namespace {

// The compiled map: prefer it, except in a map opened for editing.
bool PrefersCompiled(bool editor, const std::string& compiled)
{
    std::shared_ptr<IFileSystem> files = GetFileSystem();
    return !editor && !compiled.empty() && files && files->FileExists(compiled);
}

std::shared_ptr<IStreamReader> OpenMapFile(const std::string& path, bool flag)
{
    std::shared_ptr<IFileSystem> files = GetFileSystem();
    return files ? files->OpenFileEx(path, flag) : nullptr;
}

} // namespace

std::string CHierarchy::GetCompiledMapName(const std::string& path)
{
    if (path.rfind(".meskmap") == std::string::npos)
        return {};
    return path.substr(0, path.size() - 3) + "bin";
}

void CHierarchy::LoadMap(const std::string& path, const std::shared_ptr<CHierarchyObject>& parent)
{
    const std::string compiled = GetCompiledMapName(path);
    const bool fromCompiled = PrefersCompiled(m_Editor, compiled);
    const std::string previous = std::exchange(m_ReadingFile, fromCompiled ? compiled : path);
    if (fromCompiled)
        LoadCompiled(compiled, parent);
    else if (std::shared_ptr<IXMLNode> document = ReadXmlDocument(OpenMapFile(path, false)))
        LoadSourceDocument(document, parent);
    m_ReadingFile = previous;
}

void CHierarchy::LoadMapEx(const std::string& path, bool reset)
{
    m_Name = GetFileTitle(path);
    const std::string compiled = GetCompiledMapName(path);
    const bool fromCompiled = PrefersCompiled(m_Editor, compiled);
    const std::string previous = std::exchange(m_ReadingFile, fromCompiled ? compiled : path);
    if (fromCompiled)
        ReloadCompiledFile(compiled, reset);
    else
        ReadMapFile(path, reset);
    m_ReadingFile = previous;
}

void CHierarchy::ReadMapFile(const std::string& path, bool reset)
{
    auto document = std::dynamic_pointer_cast<CXMLNodeEx>(ReadXmlDocument(OpenMapFile(path, false)));
    if (!document) {
        SetMapLoadDamage(*this, EMapDamage::NotFound);
        return;
    }
    // Read leniently all the same: the caller decides what a damaged map is worth.
    const EXmlReadOutcome outcome = document->GetReadOutcome();
    SetMapLoadDamage(*this, outcome == XML_READ_WHOLE       ? EMapDamage::None
                            : outcome == XML_READ_CUT_SHORT ? EMapDamage::CutShort
                                                            : EMapDamage::Unreadable);
    LoadSourceReset(document, reset);
}

void CHierarchy::ReloadCompiledFile(const std::string& path, bool reset)
{
    std::shared_ptr<IStreamReader> stream = OpenMapFile(path, true);
    SetMapLoadDamage(*this, stream ? EMapDamage::None : EMapDamage::NotFound);
    if (stream)
        ReloadFromMemory(stream, reset);
}

void CHierarchy::LoadCompiled(const std::string& path, const std::shared_ptr<CHierarchyObject>& parent)
{
    std::shared_ptr<IStreamReader> stream = OpenMapFile(path, false);
    if (!stream)
        return;
    // The reader takes a stream in memory in place and reads any other whole.
    CChunkReader reader;
    if (reader.Begin(stream))
        ReadCompiled(reader, parent);
    else
        Log("Map %s: %s is no compiled map", m_Name.c_str(), path.c_str());
}

void CHierarchy::ReloadFromMemory(const std::shared_ptr<IStreamReader>& stream, bool reset)
{
    if (!stream)
        return;
    const std::string previous = m_ReadingFile;
    if (m_ReadingFile.empty())
        m_ReadingFile = stream->GetName();
    ReloadCompiledStream(stream, reset);
    m_ReadingFile = previous;
}

void CHierarchy::ReloadCompiledStream(const std::shared_ptr<IStreamReader>& stream, bool reset)
{
    ScopedLock lock(GetHierarchyLock());
    if (reset)
        DestroyObjects();
    CChunkReader reader;
    // A map read whole brings its stored root.
    const std::shared_ptr<CHierarchyObject> previousRoot = m_Root;
    if (reader.Begin(stream))
        ReadCompiled(reader, nullptr);
    const bool read = m_Root && m_Root != previousRoot;
    SetMapLoadDamage(*this, read ? EMapDamage::None : EMapDamage::Unreadable);
    if (!read)
        Log("Map %s: %s is no compiled map", m_Name.c_str(), stream->GetName().c_str());
}

void CHierarchy::ReserveLoadedIds(std::vector<MESK_GUID>& ids, GuidMap& idMap, CReservedIds& reserved)
{
    CObjectRegistry& registry = GetObjectRegistry();
    for (MESK_GUID& id : ids)
        id.Qualifier = m_Layer;
    std::vector<CIdReservation> reservations;
    registry.TryReserve(ids, reservations);
    // The ids this load reserved, made on the first id found taken: a taken
    // id is either another object's or given twice in this table.
    CGuidTable<bool> madeHere;
    bool madeHereKnown = false;
    reserved.Reserve(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        if (!reservations[i].IsMade()) {
            if (!madeHereKnown) {
                madeHereKnown = true;
                for (size_t j = 0; j < ids.size(); ++j)
                    if (reservations[j].IsMade())
                        madeHere[ids[j]] = true;
            }
            MESK_GUID fresh = NewGuid();
            fresh.Qualifier = m_Layer;
            registry.Reserve(fresh, reservations[i]);
            // Another object's id: this load's objects and references take the
            // fresh one. A second entry of an id this load holds stands only
            // for its own record; references keep naming the first.
            if (!madeHere.Find(ids[i]))
                idMap.try_emplace(ids[i], fresh);
        }
        reserved.Add(ids[i], reservations[i]);
    }
}

MESK_GUID CHierarchy::LoadedId(MESK_GUID id, const GuidMap& idMap, CReservedIds& reserved,
                               CIdReservation& reservation) const
{
    id.Qualifier = m_Layer;
    if (reserved.Claim(id, reservation))
        return reservation.GetId();
    return GetObjectRegistry().Contains(id) ? RemapGuid(idMap, id) : id;
}

void CHierarchy::FinishLoaded(const std::vector<std::shared_ptr<CHierarchyObject>>& loaded, const GuidMap& idMap,
                              const std::shared_ptr<CHierarchyObject>& previousRoot)
{
    // Trees the load replaced would linger, held together by their own links
    // and findable by id: the root before the load, and every stored root of
    // the file but the last, with what was loaded below it.
    std::vector<std::shared_ptr<CHierarchyObject>> kept;
    {
        ScopedLock lock(GetHierarchyLock());
        if (previousRoot && previousRoot != m_Root)
            RemoveObjectTree(previousRoot, true);
        for (const auto& object : loaded) {
            if (object != m_Root && !object->GetParent() && std::dynamic_pointer_cast<CHierarchyRoot>(object))
                RemoveObjectTree(object, true);
            else
                kept.push_back(object);
        }
    }
    for (const auto& object : kept)
        FinishLoadedObject(object, idMap);
    if (m_ObjectsStarted)
        for (const auto& object : kept)
            RefreshSubtree(object);
}

void CHierarchy::FinishLoadedObject(const std::shared_ptr<CHierarchyObject>& object, const GuidMap& idMap)
{
    RemapLoadedIds(object, idMap);
    object->OnLoad();
    if (m_ObjectsStarted)
        object->ShowGraphicObjects();
    // OnLoad may change the child list.
    std::vector<std::shared_ptr<CHierarchyObject>> children;
    children.reserve(static_cast<size_t>(object->GetChildCount()));
    for (int i = 0; i < object->GetChildCount(); ++i)
        children.push_back(object->GetChild(i));
    for (const auto& child : children)
        FinishLoadedObject(child, idMap);
}

void CHierarchy::RemapLoadedIds(const std::shared_ptr<CHierarchyObject>& object, const GuidMap& idMap)
{
    if (idMap.empty())
        return;
    // Lists of references too: else a copy's list would still name the originals.
    std::shared_ptr<CClassTypeInfo> type = object->GetTypeInfo();
    for (int i = 0; i < type->GetFieldCount(); ++i) {
        std::shared_ptr<CClassField> field = type->GetFieldAt(i);
        if ((field->GetEditType() & ~EDIT_TYPE_VECTOR) == EDIT_TYPE_REFERENCE)
            field->RemapIds(object.get(), idMap);
    }
    for (int i = 0; i < object->GetTriggerCount(); ++i) {
        std::shared_ptr<CTrigger> trigger = object->GetTrigger(i);
        for (int j = 0; trigger && j < trigger->GetConnectionCount(); ++j)
            if (CallerBase* caller = trigger->GetConnection(j)->GetCaller(false))
                caller->SetTargetId(RemapGuid(idMap, caller->GetTargetId()));
    }
}

void CHierarchy::RefreshSubtree(const std::shared_ptr<CHierarchyObject>& object)
{
    object->Refresh();
    for (int i = 0; i < object->GetChildCount(); ++i)
        RefreshSubtree(object->GetChild(i));
}

bool CHierarchy::WriteFileSafely(const std::string& path, const std::string& folder, const std::vector<uint8_t>& bytes,
                                 uint32_t flags)
{
    std::shared_ptr<IFileSystem> files = GetFileSystem();
    if (!files)
        return false;
    // In the data a name the file map knows is replaced where it lies, which
    // may be a sub-folder of the given data folder.
    const bool written = (flags & OPEN_WRITE_OUTSIDE_DATA)
                             ? WriteFileReplacing(*files, path, folder, bytes.data(), bytes.size(), flags)
                             : SaveDataFile(*files, path, folder, bytes);
    if (!written) {
        Log("Map %s: saving %s/%s failed; the previous file is kept", m_Name.c_str(), folder.c_str(), path.c_str());
        return false;
    }
    return true;
}

} // namespace Kelvo
