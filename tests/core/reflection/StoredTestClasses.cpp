#include "tests/core/reflection/StoredTestClasses.h"

#include "core/filesystem/Stream.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/FunctionDef.h"
#include "core/reflection/StreamBlock.h"
#include "core/reflection/TriggerDef.h"

namespace Kelvo::Test {

KELVO_REGISTER_CLASS(CStoredThing, 0)
KELVO_REGISTER_CLASS(CStoredDerived, 0)
KELVO_REGISTER_CLASS(CStoredStranger, 0)
KELVO_REGISTER_CLASS(CStoredCustom, 0)

bool CStoredThing::DeclareClass(CClassDeclaration<CStoredThing>& c)
{
    using C = CStoredThing;
    c.Field<&C::m_Count>("Count");
    c.Group("Texts");
    c.Field<&C::m_Label>("Label");
    c.Group("");
    c.Field<&C::m_Speed>("Speed");
    c.Field<&C::m_Always>("Always").Flags(FIELD_FLAG_SKIP_DEFAULT_CHECK);
    c.Field<&C::m_Unsaved>("Unsaved").Flags(FIELD_FLAG_NO_XML_WRITE);
    c.Field<&C::m_Numbers>("Numbers");
    c.Field<&C::m_Link>("Link");
    c.Field<&C::m_Links>("Links");
    c.Flag<&C::m_ObjectFlags, 0x1>("Visible");
    c.EventField("OnShow");
    c.Function("Show", &C::Show);
    c.Function("Toggle", &C::Toggle);
    c.Function("Hit", &C::Hit);
    c.Trigger("OnShow");
    c.Trigger<void(bool)>("OnToggle");
    return true;
}

std::shared_ptr<CClassField> CStoredThing::GetLegacyField(const std::string& name, const std::string& group,
                                                          bool& wholeValue)
{
    if (!group.empty())
        return {};
    if (name == "Old count")
        return GetTypeInfo()->FindField("Count");
    if (name == "Old names" || name == "Old list") {
        wholeValue = name == "Old list";
        return GetTypeInfo()->FindField("Numbers");
    }
    return {};
}

bool CStoredThing::LoadLegacyProperty(const std::string& name, const std::string& group, const std::string& text)
{
    m_LegacyProperties.push_back(group + "|" + name + "|" + text);
    return true;
}

bool CStoredDerived::DeclareClass(CClassDeclaration<CStoredDerived>& c)
{
    c.Field<&CStoredDerived::m_Extra>("Extra");
    c.Function("Open", &CStoredDerived::Open);
    c.Trigger("OnOpen");
    return true;
}

bool CStoredStranger::DeclareClass(CClassDeclaration<CStoredStranger>& c)
{
    c.Field<&CStoredStranger::m_Count>("Count");
    c.Trigger("OnShow");
    return true;
}

bool CStoredCustom::DeclareClass(CClassDeclaration<CStoredCustom>&)
{
    return true;
}

bool CStoredCustom::SaveCustomData(IStreamWriter& writer)
{
    if (m_Secret.empty())
        return true;
    const uint32_t block = BeginStreamBlock(1, writer);
    const int size = writer.WriteString(m_Secret);
    return EndStreamBlock(block, static_cast<uint32_t>(size), writer);
}

bool CStoredCustom::LoadCustomData(IStreamReader& reader, const GuidMap& idMap)
{
    m_IdMapSize = idMap.size();
    if (ReadStreamBlockHeader(1, reader) == 0)
        return false;
    reader.ReadString(m_Secret);
    return true;
}

} // namespace Kelvo::Test
