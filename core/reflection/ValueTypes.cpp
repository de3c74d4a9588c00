// The records of the basic value types, made by static initialisation.
#include <memory>
#include <string>
#include <vector>

#include "core/base/MathTypes.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/RTTISystem.h"

namespace Kelvo {

namespace {

struct SValueTypeDef
{
    const char* Name;
    size_t Size;
    int ValueKind;
    int TypeId;
};

// The gesture records are defined by the input layer above this floor; their
// records keep the sizes they have on the engine's original target, and
// nothing reads those two sizes.
const SValueTypeDef kValueTypes[] = {
    {"void", 0, EDIT_TYPE_NONE, TYPE_ID_VOID},
    {"bool", sizeof(bool), EDIT_TYPE_BOOL, TYPE_ID_BOOL},
    {"byte", 1, EDIT_TYPE_NONE, TYPE_ID_BYTE},
    {"char", 1, EDIT_TYPE_NONE, TYPE_ID_CHAR},
    {"int16", 2, EDIT_TYPE_NONE, TYPE_ID_INT16},
    {"uint16", 2, EDIT_TYPE_NONE, TYPE_ID_UINT16},
    {"int32", 4, EDIT_TYPE_INT, TYPE_ID_INT32},
    {"uint32", 4, EDIT_TYPE_INT, TYPE_ID_UINT32},
    {"float", sizeof(float), EDIT_TYPE_FLOAT, TYPE_ID_FLOAT},
    {"double", sizeof(double), EDIT_TYPE_DOUBLE, TYPE_ID_DOUBLE},
    {"TNone", 0, EDIT_TYPE_NONE, TYPE_ID_NONE},
    {"string", sizeof(std::string), EDIT_TYPE_STRING, TYPE_ID_STRING},
    {"vec2", sizeof(vec2), EDIT_TYPE_VEC2, TYPE_ID_VEC2},
    {"vec3", sizeof(vec3), EDIT_TYPE_VEC3, TYPE_ID_VEC3},
    {"color", sizeof(color), EDIT_TYPE_COLOR, TYPE_ID_COLOR},
    {"quaternion", sizeof(quaternion), EDIT_TYPE_QUATERNION, TYPE_ID_QUATERNION},
    {"SDragGestureEventInfo", 76, EDIT_TYPE_EVENT, TYPE_ID_NONE},
    {"SGrabGestureEventInfo", 84, EDIT_TYPE_EVENT, TYPE_ID_NONE},
};

struct SValueTypeRecords
{
    SValueTypeRecords()
    {
        for (const SValueTypeDef& def : kValueTypes)
            Guards.push_back(std::make_unique<TypeRegistration>(
                RegisterValueType(def.Name, def.Size, def.ValueKind, def.TypeId)));
    }
    std::vector<std::unique_ptr<TypeRegistration>> Guards;
};

SValueTypeRecords s_ValueTypeRecords;

} // namespace

} // namespace Kelvo
