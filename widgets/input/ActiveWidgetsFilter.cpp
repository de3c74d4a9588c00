#include "widgets/input/ActiveWidgetsFilter.h"

#include "core/engine/interface/IMesk.h"
#include "core/engine/FilterAndGameEventNames.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/RttiClass.h"
#include "graphics/interface/IGfxRenderer.h"

#include <algorithm>

namespace Kelvo {

namespace {

template <class T>
bool Contains(const std::vector<T>& items, const T& item)
{
    return std::find(items.begin(), items.end(), item) != items.end();
}

bool SameObject(const std::weak_ptr<CRttiClass>& a, const std::shared_ptr<CRttiClass>& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

// Allowed gestures and exempt objects alone do not keep an entry.
template <class Entry>
bool KeepsEntry(const Entry& entry)
{
    return !entry.blockedClasses.empty() || !entry.allowedClasses.empty() || !entry.allowedObjects.empty();
}

} // namespace

CActiveWidgetsFilter::SEntry& CActiveWidgetsFilter::EntryFor(int32_t key)
{
    if (SEntry* entry = FindEntry(key))
        return *entry;
    SEntry entry;
    entry.key = key;
    const auto at = std::upper_bound(m_entries.begin(), m_entries.end(), key,
                                     [](int32_t k, const SEntry& e) { return k < e.key; });
    return *m_entries.insert(at, std::move(entry));
}

void CActiveWidgetsFilter::AddObjectId(const std::shared_ptr<CRttiClass>& object, int32_t key,
                                       std::vector<MESK_GUID> SEntry::*list)
{
    SEntry& entry = EntryFor(key);
    // No object, no id: the entry is made all the same.
    if (object)
        (entry.*list).push_back(object->GetGUID());
}

template <class List>
void CActiveWidgetsFilter::ClearList(int32_t key, List SEntry::*list)
{
    // Clearing never makes an entry.
    if (SEntry* entry = FindEntry(key))
        (entry->*list).clear();
}

CActiveWidgetsFilter::SEntry* CActiveWidgetsFilter::FindEntry(int32_t key)
{
    for (SEntry& entry : m_entries)
        if (entry.key == key)
            return &entry;
    return nullptr;
}

void CActiveWidgetsFilter::ClearAllowedObjects(int32_t key)
{
    ClearList(key, &SEntry::allowedObjects);
}

void CActiveWidgetsFilter::AddAllowedObject(std::shared_ptr<CRttiClass> object, int32_t key)
{
    AddObjectId(object, key, &SEntry::allowedObjects);
}

void CActiveWidgetsFilter::ClearBlockedClasses(int32_t key)
{
    ClearList(key, &SEntry::blockedClasses);
}

void CActiveWidgetsFilter::AddBlockedClass(const std::string& className, int32_t key)
{
    EntryFor(key).blockedClasses.push_back(className);
}

bool CActiveWidgetsFilter::HasAllowedObject(const std::shared_ptr<CRttiClass>& object, int32_t key)
{
    const SEntry* entry = FindEntry(key);
    return entry && object && Contains(entry->allowedObjects, object->GetGUID());
}

bool CActiveWidgetsFilter::HasBlockedClass(const std::string& className, int32_t key)
{
    const SEntry* entry = FindEntry(key);
    return entry && Contains(entry->blockedClasses, className);
}

void CActiveWidgetsFilter::ClearAllowedClasses(int32_t key)
{
    ClearList(key, &SEntry::allowedClasses);
}

void CActiveWidgetsFilter::ClearEntry(int32_t key)
{
    ClearBlockedClasses(key);
    ClearAllowedClasses(key);
    ClearAllowedObjects(key);
    ClearAllowedGestures(key);
    ClearGestureExemptObjects(key);
}

void CActiveWidgetsFilter::AddAllowedClass(const std::string& className, int32_t key)
{
    EntryFor(key).allowedClasses.push_back(className);
}

void CActiveWidgetsFilter::ClearAllowedGestures(int32_t key)
{
    ClearList(key, &SEntry::allowedGestures);
}

void CActiveWidgetsFilter::SetAllowedGestures(const GestureKindSet& kinds, int32_t key)
{
    EntryFor(key).allowedGestures = kinds;
}

void CActiveWidgetsFilter::ClearGestureExemptObjects(int32_t key)
{
    ClearList(key, &SEntry::gestureExemptObjects);
}

void CActiveWidgetsFilter::AddGestureExemptObject(std::shared_ptr<CRttiClass> object, int32_t key)
{
    AddObjectId(object, key, &SEntry::gestureExemptObjects);
}

bool CActiveWidgetsFilter::IsDragged(const std::shared_ptr<CRttiClass>& object) const
{
    for (const auto& dragged : m_draggedObjects)
        if (SameObject(dragged, object))
            return true;
    return false;
}

void CActiveWidgetsFilter::PruneEmptyEntries()
{
    while (!m_entries.empty() && !KeepsEntry(m_entries.front()))
        m_entries.erase(m_entries.begin());
}

bool CActiveWidgetsFilter::IsObjectAllowed(std::shared_ptr<CRttiClass> object)
{
    // A dragged object must never pick itself as its own drop target.
    if (!object || IsDragged(object))
        return false;
    if (m_bypass)
        return true;
    PruneEmptyEntries();
    if (m_entries.empty())
        return true;
    const SEntry& entry = m_entries.front();
    if (Contains(entry.allowedObjects, object->GetGUID()))
        return true;
    for (std::shared_ptr<CClassTypeInfo> type = object->GetTypeInfo(); type; type = type->GetBaseType()) {
        if (Contains(entry.allowedClasses, type->GetName()))
            return true;
        if (Contains(entry.blockedClasses, type->GetName()))
            return false;
    }
    return true;
}

void CActiveWidgetsFilter::ClearAll()
{
    m_entries.clear();
}

std::string CActiveWidgetsFilter::GetDescription()
{
    // The entry the next pick decides by: an emptied one in front of it is
    // already out of force, though it stays listed until that pick.
    const auto inForce = std::find_if(m_entries.begin(), m_entries.end(), KeepsEntry<SEntry>);
    if (inForce == m_entries.end())
        return "NO FILTER";
    return FilterKindName(static_cast<uint32_t>(inForce->key));
}

void CActiveWidgetsFilter::OnDragStarted(std::shared_ptr<CRttiClass> object)
{
    m_draggedObjects.push_back(object);
}

void CActiveWidgetsFilter::OnDragEnded(std::shared_ptr<CRttiClass> object)
{
    std::erase_if(m_draggedObjects, [&object](const std::weak_ptr<CRttiClass>& dragged) {
        return SameObject(dragged, object);
    });
}

void CActiveWidgetsFilter::FilterGestures(std::shared_ptr<CRttiClass> object, GestureKindSet& kinds)
{
    if (m_entries.empty())
        return;
    const SEntry& entry = m_entries.front();
    if (object && Contains(entry.gestureExemptObjects, object->GetGUID()))
        return;
    if (entry.allowedGestures.empty())
        return;
    std::erase_if(kinds, [&entry](int32_t kind) { return !entry.allowedGestures.count(kind); });
}

void CActiveWidgetsFilter::DescribeState()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IGfxRenderer> renderer = core ? core->GetRenderer() : nullptr;
    if (!renderer)
        return;
    renderer->DrawDebugText("Input filter: " + GetDescription(), color(1, 1, 1, 1));
    for (const auto& dragged : m_draggedObjects) {
        const std::shared_ptr<CRttiClass> object = dragged.lock();
        renderer->DrawDebugText("Input filter used widget: " + (object ? object->GetName() : std::string("empty ptr")),
                                color(0.2f, 0.2f, 0.2f, 1));
    }
}

} // namespace Kelvo
