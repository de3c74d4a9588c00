#include "tests/core/reflection/StoredTestClasses.h"

#include "core/filesystem/Stream.h"
#include "core/reflection/FieldDeclaration.h"
#include "core/reflection/FunctionDef.h"
#include "core/reflection/StreamBlock.h"
#include "core/reflection/TriggerDef.h"

namespace Kelvo::Test {

KELVO_REGISTER_CLASS(CStoredThing, 0)
KELVO_REGISTER_CLASS(CStoredDerived, 0)
KELVO_REGISTER_CLASS(CStoredStranger, 0)
KELVO_REGISTER_CLASS(CStoredCustom, 0)

bool CStoredThing::DeclareClass(const std::shared_ptr<CClassTypeInfo>& type)
{
    DeclareField<&CStoredThing::m_Count>(type, "", "Count");
    DeclareField<&CStoredThing::m_Label>(type, "Texts", "Label");
    DeclareField<&CStoredThing::m_Speed>(type, "", "Speed");
    DeclareField<&CStoredThing::m_Always>(type, "", "Always", FIELD_FLAG_SKIP_DEFAULT_CHECK);
    DeclareField<&CStoredThing::m_Unsaved>(type, "", "Unsaved", FIELD_FLAG_NO_XML_WRITE);
    DeclareField<&CStoredThing::m_Numbers>(type, "", "Numbers");
    DeclareField<&CStoredThing::m_Link>(type, "", "Link");
    DeclareField<&CStoredThing::m_Links>(type, "", "Links");
    DeclareFlagField<&CStoredThing::m_ObjectFlags>(type, "", "Visible", 0x1);
    DeclareEvent(type, "OnShow");
    std::shared_ptr<CFunctionDef> function;
    type->AddFunction(CreateFunctionDef(function, "Show", &CStoredThing::Show));
    type->AddFunction(CreateFunctionDef(function, "Toggle", &CStoredThing::Toggle));
    type->AddFunction(CreateFunctionDef(function, "Hit", &CStoredThing::Hit));
    type->AddTriggerDef(CreateTriggerDef("OnShow"));
    type->AddTriggerDef(CreateBoolTriggerDef("OnToggle"));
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

bool CStoredDerived::DeclareClass(const std::shared_ptr<CClassTypeInfo>& type)
{
    DeclareField<&CStoredDerived::m_Extra>(type, "", "Extra");
    std::shared_ptr<CFunctionDef> function;
    type->AddFunction(CreateFunctionDef(function, "Open", &CStoredDerived::Open));
    type->AddTriggerDef(CreateTriggerDef("OnOpen"));
    return true;
}

bool CStoredStranger::DeclareClass(const std::shared_ptr<CClassTypeInfo>& type)
{
    DeclareField<&CStoredStranger::m_Count>(type, "", "Count");
    type->AddTriggerDef(CreateTriggerDef("OnShow"));
    return true;
}

bool CStoredCustom::DeclareClass(const std::shared_ptr<CClassTypeInfo>&)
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
