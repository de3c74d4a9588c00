// The active widgets filter: keeps the player's input to a few objects while
// a tutorial step, a minigame or a dialog wants it so. Entries are keyed by
// an integer; the entry with the smallest key is the one in force.
#pragma once

#include "core/reflection/MeskGuid.h"
#include "platform/input/GestureEventInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CRttiClass;

class IActiveWidgetsFilter
{
public:
    virtual ~IActiveWidgetsFilter() = default;

    virtual void ClearAllowedObjects(int32_t key) = 0;
    virtual void AddAllowedObject(std::shared_ptr<CRttiClass> object, int32_t key) = 0;
    virtual void ClearBlockedClasses(int32_t key) = 0;
    virtual void AddBlockedClass(const std::string& className, int32_t key) = 0;
    // Whether the key's entry lists them: a caller that holds its entry every
    // frame adds only what went (a map switch empties the whole filter).
    virtual bool HasAllowedObject(const std::shared_ptr<CRttiClass>& object, int32_t key) = 0;
    virtual bool HasBlockedClass(const std::string& className, int32_t key) = 0;
    virtual void ClearAllowedClasses(int32_t key) = 0;
    // Empties every list of the entry; the entry goes at the next pick.
    virtual void ClearEntry(int32_t key) = 0;
    virtual void AddAllowedClass(const std::string& className, int32_t key) = 0;
    virtual void ClearAllowedGestures(int32_t key) = 0;
    virtual void SetAllowedGestures(const GestureKindSet& kinds, int32_t key) = 0;
    virtual void ClearGestureExemptObjects(int32_t key) = 0;
    virtual void AddGestureExemptObject(std::shared_ptr<CRttiClass> object, int32_t key) = 0;
    // Whether the object may be picked under a point.
    virtual bool IsObjectAllowed(std::shared_ptr<CRttiClass> object) = 0;
    virtual void ClearAll() = 0;
    virtual std::string GetDescription() = 0;
    // Turns the filter off for everything but dragged objects.
    virtual void SetBypass(bool bypass) = 0;
    virtual void OnDragStarted(std::shared_ptr<CRttiClass> object) = 0;
    virtual void OnDragEnded(std::shared_ptr<CRttiClass> object) = 0;
    // Narrows the gesture kinds a touched object may receive.
    virtual void FilterGestures(std::shared_ptr<CRttiClass> object, GestureKindSet& kinds) = 0;
};

class CActiveWidgetsFilter : public IActiveWidgetsFilter
{
public:
    void ClearAllowedObjects(int32_t key) override;
    void AddAllowedObject(std::shared_ptr<CRttiClass> object, int32_t key) override;
    void ClearBlockedClasses(int32_t key) override;
    void AddBlockedClass(const std::string& className, int32_t key) override;
    bool HasAllowedObject(const std::shared_ptr<CRttiClass>& object, int32_t key) override;
    bool HasBlockedClass(const std::string& className, int32_t key) override;
    void ClearAllowedClasses(int32_t key) override;
    void ClearEntry(int32_t key) override;
    void AddAllowedClass(const std::string& className, int32_t key) override;
    void ClearAllowedGestures(int32_t key) override;
    void SetAllowedGestures(const GestureKindSet& kinds, int32_t key) override;
    void ClearGestureExemptObjects(int32_t key) override;
    void AddGestureExemptObject(std::shared_ptr<CRttiClass> object, int32_t key) override;
    bool IsObjectAllowed(std::shared_ptr<CRttiClass> object) override;
    void ClearAll() override;
    std::string GetDescription() override;
    void SetBypass(bool bypass) override { m_bypass = bypass; }
    void OnDragStarted(std::shared_ptr<CRttiClass> object) override;
    void OnDragEnded(std::shared_ptr<CRttiClass> object) override;
    void FilterGestures(std::shared_ptr<CRttiClass> object, GestureKindSet& kinds) override;

    // Debug lines on the renderer, when there is one.
    void DescribeState();

private:
    struct SEntry
    {
        int32_t key = 0;
        std::vector<std::string> blockedClasses;
        std::vector<MESK_GUID> allowedObjects;
        std::vector<std::string> allowedClasses;
        GestureKindSet allowedGestures;
        std::vector<MESK_GUID> gestureExemptObjects;
    };

    // The entry of the key, made when missing.
    SEntry& EntryFor(int32_t key);
    // Null when the key has no entry.
    SEntry* FindEntry(int32_t key);
    void AddObjectId(const std::shared_ptr<CRttiClass>& object, int32_t key, std::vector<MESK_GUID> SEntry::*list);
    template <class List>
    void ClearList(int32_t key, List SEntry::*list);
    bool IsDragged(const std::shared_ptr<CRttiClass>& object) const;
    void PruneEmptyEntries();

    std::vector<SEntry> m_entries; // sorted by key
    bool m_bypass = false;
    std::vector<std::weak_ptr<CRttiClass>> m_draggedObjects;
};

} // namespace Kelvo
