// Test classes and a fixture with an engine core and one map, shared by the
// timeline tests.
#pragma once

#include "core/engine/creation/Mesk.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "core/reflection/Property.h"
#include "scenario/ITrackKeyPacking.h"
#include "scenario/Track.h"
#include "scenario/ValueKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kelvo::Test {

// An object with one field of every value kind a timeline drives.
class CTimelineProbe : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CTimelineProbe, CHierarchyObject)

public:
    float m_Alpha = 0.0f;
    bool m_Flag = false;
    std::string m_Text;
    vec2 m_Position;
    vec3 m_Offset;
    color m_Tint;
    quaternion m_Turn;
    int32_t m_Count = 0;
    // "Scale" in the group "Look", and "Scale" with no group.
    float m_LookScale = 0.0f;
    float m_Scale = 0.0f;
};

// A parent that answers whether its tracks may pack their keys.
class CPackingParent : public CHierarchyObject, public ITrackKeyPacking
{
    KELVO_DECLARE_CLASS(CPackingParent, CHierarchyObject)

public:
    bool CanPackTrackKeys() const override { return m_CanPack; }
    bool m_CanPack = true;
};

// An action that journals its firing by name.
class CFireRecorder : public CHierarchyObject, public IActionLogicHook
{
    KELVO_DECLARE_CLASS(CFireRecorder, CHierarchyObject)

public:
    bool Fire() override;
    // Journals its name and ":note"; for events that call functions.
    void Note();
};

std::vector<std::string>& FireJournal();
// The journal's entries joined by blanks; the journal is emptied.
std::string TakeFireJournal();

class TimelineTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T>
    std::shared_ptr<T> Make(const std::string& name, const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        return std::dynamic_pointer_cast<T>(m_Map->CreateObject(name, T::GetStaticTypeInfo(), parent));
    }
    // A track under a packing parent, aimed at the probe's property.
    std::shared_ptr<CTrack> MakeTrack(const std::string& property);
    template <class K, class V>
    std::shared_ptr<K> AddKey(const std::shared_ptr<CTrack>& track, float time, const std::string& field, const V& value,
                              int mode = BLEND_LINEAR)
    {
        auto key = Make<K>("Key" + std::to_string(m_KeyNumber++), track);
        key->SetTimeOffset(time);
        key->SetBlendMode(mode);
        SetField(key, field, value);
        return key;
    }
    static void SetField(const std::shared_ptr<CHierarchyObject>& object, const std::string& field, float value);
    static void SetField(const std::shared_ptr<CHierarchyObject>& object, const std::string& field, bool value);
    static void SetField(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                         const std::string& value);
    static void SetField(const std::shared_ptr<CHierarchyObject>& object, const std::string& field, const vec2& value);
    static void SetField(const std::shared_ptr<CHierarchyObject>& object, const std::string& field, const vec3& value);
    static void SetField(const std::shared_ptr<CHierarchyObject>& object, const std::string& field, const color& value);
    static void SetField(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                         const quaternion& value);

    CMesk m_Core;
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
    std::shared_ptr<CTimelineProbe> m_Probe;
    std::shared_ptr<CPackingParent> m_Scenario;
    int m_KeyNumber = 0;
};

} // namespace Kelvo::Test
