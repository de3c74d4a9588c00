#include "scenario/Key.h"

#include "core/reflection/ClassDeclaration.h"
#include "scenario/Track.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CKey, 0)

bool CKey::DeclareClass(CClassDeclaration<CKey>& c)
{
    using C = CKey;
    c.Field<&C::m_TimeOffset>("Time Offset")
        .Precision(2)
        .Step(0.5f)
        .Describe("Delay of the key in relation to the start of the scenario.");
    c.Field<&C::m_BlendMode>("Blend Mode")
        .Flags(FIELD_FLAG_EDITOR_HINT)
        .Describe("The texture will blend with the background using the selected method.");
    return true;
}

void CKey::SetTimeOffset(float seconds)
{
    if (seconds == m_TimeOffset)
        return;
    m_TimeOffset = seconds;
    NotifyPropertyChanged(FieldOf<&CKey::m_TimeOffset>());
}

const color& CKey::GetColorRef() const
{
    static const color s_Default;
    return s_Default;
}

const quaternion& CKey::GetQuaternionRef() const
{
    static const quaternion s_Default;
    return s_Default;
}

const std::string& CKey::GetStringRef() const
{
    static const std::string s_Default;
    return s_Default;
}

const vec2& CKey::GetVec2Ref() const
{
    static const vec2 s_Default;
    return s_Default;
}

const vec3& CKey::GetVec3Ref() const
{
    static const vec3 s_Default;
    return s_Default;
}

void CKey::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CActionKey::OnPropertyChanged(field);
    if (!IsField<&CKey::m_TimeOffset>(field))
        return;
    if (auto track = std::dynamic_pointer_cast<CTrack>(GetParent()))
        track->SortKeys();
}

} // namespace Kelvo
