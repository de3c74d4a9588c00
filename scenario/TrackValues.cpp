#include "scenario/TrackValues.h"

#include "core/reflection/ClassField.h"
#include "core/reflection/Property.h"
#include "core/reflection/TypeInfo.h"

namespace Kelvo {

int GetPropertyValueKind(const IProperty& property)
{
    std::shared_ptr<CClassField> field = property.GetField();
    if (!field || field->IsReference())
        return TRACK_VALUE_NONE;
    std::shared_ptr<CTypeInfo> type = field->GetValueType();
    return type ? type->GetValueKind() : TRACK_VALUE_NONE;
}

void ReadPropertyValue(const IProperty& property, float& out)
{
    property.GetFloat(out);
}
void ReadPropertyValue(const IProperty& property, bool& out)
{
    property.GetBool(out);
}
void ReadPropertyValue(const IProperty& property, std::string& out)
{
    property.GetString(out);
}
void ReadPropertyValue(const IProperty& property, vec2& out)
{
    property.GetVec2(out);
}
void ReadPropertyValue(const IProperty& property, vec3& out)
{
    property.GetVec3(out);
}
void ReadPropertyValue(const IProperty& property, color& out)
{
    property.GetColor(out);
}
void ReadPropertyValue(const IProperty& property, quaternion& out)
{
    property.GetQuaternion(out);
}

void WritePropertyValue(IProperty& property, float value)
{
    property.SetFloat(value);
}
void WritePropertyValue(IProperty& property, bool value)
{
    property.SetBool(value);
}
void WritePropertyValue(IProperty& property, const std::string& value)
{
    property.SetString(value);
}
void WritePropertyValue(IProperty& property, const vec2& value)
{
    property.SetVec2(value);
}
void WritePropertyValue(IProperty& property, const vec3& value)
{
    property.SetVec3(value);
}
void WritePropertyValue(IProperty& property, const color& value)
{
    property.SetColor(value);
}
void WritePropertyValue(IProperty& property, const quaternion& value)
{
    property.SetQuaternion(value);
}

float LerpValue(float a, float b, float t)
{
    return a + (b - a) * t;
}

vec2 LerpValue(const vec2& a, const vec2& b, float t)
{
    return {LerpValue(a.x, b.x, t), LerpValue(a.y, b.y, t)};
}

vec3 LerpValue(const vec3& a, const vec3& b, float t)
{
    return {LerpValue(a.x, b.x, t), LerpValue(a.y, b.y, t), LerpValue(a.z, b.z, t)};
}

color LerpValue(const color& a, const color& b, float t)
{
    return {LerpValue(a.r, b.r, t), LerpValue(a.g, b.g, t), LerpValue(a.b, b.b, t), LerpValue(a.a, b.a, t)};
}

} // namespace Kelvo
