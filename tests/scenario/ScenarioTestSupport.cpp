#include "tests/scenario/ScenarioTestSupport.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/RTTISystem.h"

namespace Kelvo::Test {

KELVO_REGISTER_CLASS(CTimelineProbe, 0)
KELVO_REGISTER_CLASS(CPackingParent, 0)
KELVO_REGISTER_CLASS(CFireRecorder, 0)

bool CTimelineProbe::DeclareClass(CClassDeclaration<CTimelineProbe>& c)
{
    using C = CTimelineProbe;
    c.Field<&C::m_Alpha>("Alpha");
    c.Field<&C::m_Flag>("Flag");
    c.Field<&C::m_Text>("Text");
    c.Field<&C::m_Position>("Position");
    c.Field<&C::m_Offset>("Offset");
    c.Field<&C::m_Tint>("Tint");
    c.Field<&C::m_Turn>("Turn");
    c.Field<&C::m_Count>("Count");
    c.Field<&C::m_Scale>("Scale");
    c.Group("Look");
    c.Field<&C::m_LookScale>("Scale");
    return true;
}

bool CPackingParent::DeclareClass(CClassDeclaration<CPackingParent>&)
{
    return true;
}

bool CFireRecorder::DeclareClass(CClassDeclaration<CFireRecorder>& c)
{
    c.Function("Note", &CFireRecorder::Note);
    return true;
}

void CFireRecorder::Note()
{
    FireJournal().push_back(GetName() + ":note");
}

bool CFireRecorder::Fire()
{
    FireJournal().push_back(GetName());
    return true;
}

std::vector<std::string>& FireJournal()
{
    static std::vector<std::string> s_Journal;
    return s_Journal;
}

std::string TakeFireJournal()
{
    std::string text;
    for (const std::string& entry : FireJournal())
        text += (text.empty() ? "" : " ") + entry;
    FireJournal().clear();
    return text;
}

void TimelineTest::SetUp()
{
    ASSERT_TRUE(CollectTypes());
    SetMeskInstance(&m_Core);
    FireJournal().clear();
    m_Probe = Make<CTimelineProbe>("Probe");
    m_Scenario = Make<CPackingParent>("Scenario");
    ASSERT_TRUE(m_Probe && m_Scenario);
}

void TimelineTest::TearDown()
{
    m_Probe.reset();
    m_Scenario.reset();
    m_Map->Clear();
    SetMeskInstance(nullptr);
}

std::shared_ptr<CTrack> TimelineTest::MakeTrack(const std::string& property)
{
    auto track = Make<CTrack>("Track" + std::to_string(m_KeyNumber++), m_Scenario);
    track->SetTargetObject(m_Probe->GetGUID());
    if (std::shared_ptr<IProperty> path = track->FindProperty("Property", ""))
        path->SetString(property);
    return track;
}

namespace {

std::shared_ptr<IProperty> FieldProperty(const std::shared_ptr<CHierarchyObject>& object, const std::string& field)
{
    std::shared_ptr<IProperty> property = object->FindProperty(field, "");
    EXPECT_TRUE(property) << field;
    return property;
}

} // namespace

void TimelineTest::SetField(const std::shared_ptr<CHierarchyObject>& object, const std::string& field, float value)
{
    if (auto property = FieldProperty(object, field))
        property->SetFloat(value);
}
void TimelineTest::SetField(const std::shared_ptr<CHierarchyObject>& object, const std::string& field, bool value)
{
    if (auto property = FieldProperty(object, field))
        property->SetBool(value);
}
void TimelineTest::SetField(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                            const std::string& value)
{
    if (auto property = FieldProperty(object, field))
        property->SetString(value);
}
void TimelineTest::SetField(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                            const vec2& value)
{
    if (auto property = FieldProperty(object, field))
        property->SetVec2(value);
}
void TimelineTest::SetField(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                            const vec3& value)
{
    if (auto property = FieldProperty(object, field))
        property->SetVec3(value);
}
void TimelineTest::SetField(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                            const color& value)
{
    if (auto property = FieldProperty(object, field))
        property->SetColor(value);
}
void TimelineTest::SetField(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                            const quaternion& value)
{
    if (auto property = FieldProperty(object, field))
        property->SetQuaternion(value);
}

} // namespace Kelvo::Test
