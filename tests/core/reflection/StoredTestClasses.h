// Reflected classes shared by the tests of the stored forms.
#pragma once

#include <string>
#include <vector>

#include "core/reflection/EventCallInfo.h"
#include "core/reflection/Reference.h"
#include "core/reflection/RttiClass.h"

namespace Kelvo::Test {

// Fields of several kinds, events and functions to connect them to.
class CStoredThing : public CRttiClass
{
    KELVO_DECLARE_CLASS(CStoredThing, CRttiClass)

public:
    void Show() {}
    void Toggle(bool) {}
    void Hit(const SEventCallInfo&) {}

    uint32_t GetLayerValue() const override { return m_Layer; }
    // "Old count" stands for "Count"; "Old names" appends to "Numbers".
    std::shared_ptr<CClassField> GetLegacyField(const std::string& name, const std::string& group,
                                                bool& wholeValue) override;
    bool LoadLegacyProperty(const std::string& name, const std::string& group, const std::string& text) override;

    int m_Count = 5;
    std::string m_Label = "thing";
    float m_Speed = 1.5f;
    int m_Always = 0;
    int m_Unsaved = 0;
    std::vector<int> m_Numbers;
    reference_ptr<CRttiClass> m_Link;
    std::vector<reference_ptr<CRttiClass>> m_Links;

    uint32_t m_Layer = 0;
    std::vector<std::string> m_LegacyProperties;
};

class CStoredDerived : public CStoredThing
{
    KELVO_DECLARE_CLASS(CStoredDerived, CStoredThing)

public:
    void Open() {}

    int m_Extra = 0;
};

class CStoredStranger : public CRttiClass
{
    KELVO_DECLARE_CLASS(CStoredStranger, CRttiClass)

public:
    int m_Count = 0;
};

// Keeps a text in its custom data.
class CStoredCustom : public CStoredThing
{
    KELVO_DECLARE_CLASS(CStoredCustom, CStoredThing)

public:
    bool SaveCustomData(IStreamWriter& writer) override;
    bool LoadCustomData(IStreamReader& reader, const GuidMap& idMap) override;

    std::string m_Secret;
    size_t m_IdMapSize = 0;
};

} // namespace Kelvo::Test
