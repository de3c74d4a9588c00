// A track drives one reflected property of one target object over a
// scenario's time: by keys (key objects, or once saved the packed keys) or
// by timeline actions that drive the property themselves.
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "core/hierarchy/MaintenanceHooks.h"
#include "core/reflection/Reference.h"
#include "scenario/TrackValues.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CAction;
class CKey;
class CTrackData;
class IProperty;

class CTrack : public CHierarchyObject, public ITrackHook
{
    KELVO_DECLARE_CLASS(CTrack, CHierarchyObject)

public:
    virtual unsigned GetActionCount() const { return static_cast<unsigned>(m_Actions.size()); }
    // The caller keeps the index in range.
    virtual std::shared_ptr<CAction> GetAction(unsigned index) const { return m_Actions[index]; }
    virtual std::shared_ptr<CHierarchyObject> GetTargetObject() const;
    // The packed count when packed, else the number of key objects.
    virtual unsigned GetKeyCount() const;
    // Empty out of range and always with packed keys.
    virtual std::shared_ptr<CKey> GetKey(int index);
    // "Property" on the target: a name, or a group, a dot and a name.
    virtual std::shared_ptr<IProperty> GetTargetProperty() const;
    virtual void SetTargetObject(const MESK_GUID& id);
    virtual void SetTargetProperty(const std::string& name, const std::string& group);
    virtual void Start(float time, bool forward);
    virtual void SetForward(bool forward) { m_Forward = forward; }
    virtual std::shared_ptr<CAction> GetLastAction() const;
    // The segment of t: before the second key 0, at or after the last n - 1;
    // -1 without keys.
    virtual int FindKeyIndex(float t);
    virtual int FindActionIndex(float t);
    virtual void SortKeys();
    virtual void EvaluateKeysAt(float t);
    // The nearer of the two keys around t, the earlier on a tie.
    virtual std::shared_ptr<CKey> FindKeyAt(float t);
    virtual void BeginKeyEdit() { m_AutoSort = false; }
    virtual void EndKeyEdit();
    virtual void SetPaused(bool paused);
    virtual void EmptyHookA() {}
    virtual void EmptyHookB(int) {}
    virtual float GetDuration();
    virtual void ResetInitState();
    // Mode 0 the first key, 1 the last, 2 the value at t.
    virtual void SkipToEnd(float t, int mode);
    virtual void ApplyEndState(float t);
    virtual void SetTime(float t);

    virtual bool GetKeyString(int index, std::string& out);
    virtual bool GetKeyVec3(int index, vec3& out);
    virtual bool GetKeyVec2(int index, vec2& out);
    virtual bool GetKeyColor(int index, color& out);
    virtual bool GetKeyBool(int index, bool& out);
    virtual bool GetKeyFloat(int index, float& out);
    // Only packed keys take values, except vec2 keys.
    virtual bool SetKeyString(int index, const std::string& value);
    virtual bool SetKeyVec3(int index, const vec3& value);
    virtual bool SetKeyVec2(int index, const vec2& value);
    virtual bool SetKeyColor(int index, const color& value);
    virtual bool SetKeyBool(int index, bool value);
    virtual bool SetKeyFloat(int index, float value);
    virtual bool GetKeyBlendMode(int index, int& out);
    virtual bool GetKeyTime(int index, float& out);
    // Not re-sorted: callers bracket edits with BeginKeyEdit and EndKeyEdit.
    virtual bool SetKeyTime(int index, float t);
    virtual bool KeyValuesEqual(int i, int j);
    virtual bool CanPackKeys() const;

    // The common value kind of the key objects; 0 without keys or for mixed
    // kinds or keys without a value.
    int GetUniformKeyType() const;
    // Key index blended towards the next key; false when nothing was set.
    bool ApplyKey(int index, float blend);
    // The value at t; false when nothing could be applied.
    bool ApplyKeyAt(float t);
    bool ApplyFirstKey();
    bool ApplyLastKey();
    // Drops middle keys equal to both neighbours; true when the track holds
    // neither keys nor actions.
    bool RemoveRedundantKeys();
    bool CompactKeys() override { return RemoveRedundantKeys(); }
    // The target's property names, offered for "Property".
    void RefreshPropertyList();
    const std::vector<std::string>& GetPropertyChoices() const { return m_PropertyChoices; }
    bool HasPackedKeys() const { return m_Packed != nullptr; }
    bool IsRunning() const { return m_Running; }
    float GetTime() const { return m_Time; }

    void Update(float seconds) override;
    void PrepareRender() override {}
    void Destroy() override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void AppendChild(const std::shared_ptr<CHierarchyObject>& child) override;
    void RemoveChildAt(int index) override;
    std::shared_ptr<CHierarchyObject> FindObjectAt(const vec2& point, bool ignore, bool& found) override;
    bool SaveCustomData(IStreamWriter& writer) override;
    bool LoadCustomData(IStreamReader& reader, const GuidMap& idMap) override;
    // The source form carries packed keys too, so that a copy or a source
    // file made after a compiled write or load keeps them.
    bool SaveXml(IXMLNode& element) override;
    bool LoadXml(const IXMLNode* element, const GuidMap& idMap) override;
    // Packs the keys before the map lists its objects.
    void PrepareSave() override { PackKeys(); }

protected:
    template <class T>
    bool GetKeyValue(int index, T& out);
    template <class T>
    bool ApplyTypedKey(IProperty& property, int index, float blend);
    bool IsSorting() const { return m_AutoSort || m_Unsorted; }
    void SortIfUnsorted();
    // The key's time; false when there is no such key.
    bool KeyTime(int index, float& out) { return GetKeyTime(index, out); }
    void StartAndUpdateActions(float t);
    // Packs the key objects when the parent allows it and they share a packable kind.
    void PackKeys();

    std::vector<std::shared_ptr<CAction>> m_Actions;
    std::vector<std::shared_ptr<CKey>> m_Keys;
    std::shared_ptr<CTrackData> m_Packed;
    float m_Time = 0.0f;
    int m_CurrentKey = -1;
    bool m_AutoSort = true;
    bool m_Forward = true;
    bool m_Unsorted = true;
    bool m_Running = false;

private:
    reference_ptr<CHierarchyObject> m_Target;
    std::string m_Property;
    std::vector<std::string> m_PropertyChoices;
};

} // namespace Kelvo
