#include "core/hierarchy/HierarchyObject2D.h"

#include "core/base/MatrixMath.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/TriggerDef.h"

#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CHierarchyObject2D, CLASS_FLAG_ABSTRACT)

namespace {

// Smallest size or offset that counts; the float epsilon.
constexpr float kEpsilon = 1.1920929e-7f;

vec2 XY(const vec3& v)
{
    return {v.x, v.y};
}

vec3 XY0(const vec2& v)
{
    return {v.x, v.y, 0.0f};
}

// The vector form of a conversion: rows 0 and 1 of the matrix, no translation.
vec2 TransformVector2(const vec2& v, const matrix4& m)
{
    return XY(TransformDirection(XY0(v), m));
}

// A global point in the space a matrix maps to global, measured from origin.
vec2 GlobalToSpace(const vec2& point, const matrix4& toGlobal, const vec2& origin)
{
    return XY(TransformPoint(XY0(point), MatrixInverse(toGlobal))) - origin;
}

vec2 SpaceToGlobal(const vec2& point, const matrix4& toGlobal, const vec2& origin)
{
    return XY(TransformPoint(XY0(point + origin), toGlobal));
}

} // namespace

bool CHierarchyObject2D::DeclareClass(CClassDeclaration<CHierarchyObject2D>& c)
{
    using C = CHierarchyObject2D;
    c.Group("Transformation");
    c.Field<&C::m_Position>("Position").Precision(0).Step(1.0f).Describe(
        "The position of the object relative to its parent.");
    c.Field<&C::m_Pivot>("Pivot").Precision(0).Step(1.0f).Describe(
        "The position of the pivot of the object relative to its upper left corner. Position, rotation and scale "
        "is calculated relative to this point.");
    c.Field<&C::m_Scale>("Scale").Precision(3).Step(0.05f).Describe(
        "The scale of the object. The dimensions of this object and its children are multiplied by these values, X "
        "and Y for Width and Height respectively.");
    // Stored in radians; the degrees flag makes the property layer show degrees.
    c.Field<&C::m_Rotation>("Rotation").Precision(2).Step(0.01f).Flags(FIELD_FLAG_DEGREES).Describe(
        "The rotation angle of this object in degrees, relative to the parent.");
    c.Group("");
    c.DefaultCategory("|General|Graphics");
    c.Field<&C::m_Width>("Width").Precision(0).Step(1.0f).Describe("Width of the object in pixels.");
    c.Field<&C::m_Height>("Height").Precision(0).Step(1.0f).Describe("Height of the object in pixels.");
    c.DefaultCategory("");
    c.Field<&C::m_Color>("Color").Category("Graphics").Describe(
        "The color of the object expressed in RGBA. Select the color value from the pallete or edit the primaries "
        "directly.");
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_FORCE_COLOR>("Force Color").Category("Graphics").Describe(
        "Select this flag to enforce color value of this object and it's children. It must be enabled to allow "
        "fading the visibility on alpha channel.");
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_PIVOT_IN_CENTER>("Pivot In Center").Describe(
        "Automatically place and keep the pivot in the center of the object.");
    c.Trigger("OnFlightFinished");
    return true;
}

CHierarchyObject2D::CHierarchyObject2D() = default;

CHierarchyObject2D::~CHierarchyObject2D() = default;

// --- Nearest 2D ancestor and parent values ---

std::shared_ptr<CHierarchyObject2D> CHierarchyObject2D::FindParent2D() const
{
    const std::shared_ptr<CClassTypeInfo>& type2D = GetStaticTypeInfo();
    for (auto ancestor = m_Parent; ancestor; ancestor = ancestor->GetParent())
        if (ancestor->IsKindOfType(type2D))
            return std::static_pointer_cast<CHierarchyObject2D>(ancestor);
    return {};
}

void CHierarchyObject2D::UpdateParent2D()
{
    std::shared_ptr<CHierarchyObject2D> previous = m_Parent2D.lock();
    std::shared_ptr<CHierarchyObject2D> current = FindParent2D();
    m_Parent2D = current;
    // Without a 2D ancestor the parent transform is the enclosing scene's
    // matrix, and the move may have changed the scene.
    if (current != previous || !current) {
        MarkTransformDirty();
        MarkColorDirty();
    }
}

float CHierarchyObject2D::GetParentGlobalRotation()
{
    auto parent = m_Parent2D.lock();
    return parent ? parent->GetGlobalRotation() : 0.0f;
}

float CHierarchyObject2D::GetParentRotation()
{
    auto parent = m_Parent2D.lock();
    return parent ? parent->GetRotation() : 0.0f;
}

vec2 CHierarchyObject2D::GetParentPosition()
{
    auto parent = m_Parent2D.lock();
    return parent ? parent->GetPosition() : vec2();
}

vec2 CHierarchyObject2D::GetParentScale()
{
    auto parent = m_Parent2D.lock();
    return parent ? parent->GetScale() : vec2(1.0f, 1.0f);
}

vec2 CHierarchyObject2D::GetParentPivot()
{
    auto parent = m_Parent2D.lock();
    return parent ? parent->GetPivot() : vec2();
}

color CHierarchyObject2D::GetParentGlobalColor()
{
    auto parent = m_Parent2D.lock();
    return parent ? parent->GetInheritedColor() : color();
}

const matrix4& CHierarchyObject2D::GetParentTransform()
{
    static const matrix4 s_Identity;
    if (auto parent = m_Parent2D.lock())
        return parent->GetWorldMatrix();
    if (auto scene = GetParentScene())
        return scene->GetWorldMatrix();
    return s_Identity;
}

vec2 CHierarchyObject2D::GetParentGlobalPosition()
{
    if (auto parent = m_Parent2D.lock())
        return parent->GetGlobalPosition();
    if (auto scene = GetParentScene()) {
        const matrix4& world = scene->GetWorldMatrix();
        return {MatrixElement(world, 12), MatrixElement(world, 13)};
    }
    return {};
}

// --- Caches ---

const matrix4& CHierarchyObject2D::GetWorldMatrix()
{
    if (m_TransformDirty)
        UpdateWorldMatrix();
    return m_WorldMatrix;
}

void CHierarchyObject2D::UpdateWorldMatrix()
{
    const vec2 parentPivot = GetParentPivot();
    const matrix4 world = MatrixTranslation({-m_Pivot.x, -m_Pivot.y, 0.0f}) *
                          MatrixScaling({m_Scale.x, m_Scale.y, 1.0f}) * MatrixRotationZ(m_Rotation) *
                          MatrixTranslation({m_Position.x + parentPivot.x, m_Position.y + parentPivot.y, 0.0f}) *
                          GetParentTransform();
    m_WorldMatrix = world;
    m_TransformDirty = false;
    OnTransformChanged();
}

vec2 CHierarchyObject2D::GetGlobalPosition()
{
    if (m_PositionDirty)
        UpdateGlobalPosition();
    return m_GlobalPosition;
}

void CHierarchyObject2D::UpdateGlobalPosition()
{
    m_GlobalPosition = GetParentGlobalPosition() + TransformVector2(m_Position, GetParentTransform());
    m_PositionDirty = false;
}

float CHierarchyObject2D::GetGlobalRotation()
{
    if (m_RotationDirty) {
        m_GlobalRotation = GetParentGlobalRotation() + m_Rotation;
        m_RotationDirty = false;
    }
    return m_GlobalRotation;
}

color CHierarchyObject2D::GetInheritedColor()
{
    auto parent = m_Parent2D.lock();
    if (IsForceColor())
        return parent ? m_Color * parent->GetInheritedColor() : m_Color;
    return parent ? parent->GetInheritedColor() : color();
}

color CHierarchyObject2D::GetGlobalColor()
{
    if (m_ColorDirty)
        UpdateGlobalColor();
    return m_GlobalColor;
}

void CHierarchyObject2D::UpdateGlobalColor()
{
    m_GlobalColor = GetParentGlobalColor() * m_Color;
    m_ColorDirty = false;
    ApplyColorToGfxObjects();
}

void CHierarchyObject2D::CollectDescendants2D(std::vector<std::shared_ptr<CHierarchyObject2D>>& out)
{
    for (int i = 0; i < GetChildCount(); ++i)
        if (std::shared_ptr<CHierarchyObject> child = GetChild(i))
            child->CollectDescendants(out);
}

void CHierarchyObject2D::MarkDirty(bool transform, bool rotation, bool position, bool colour)
{
    auto mark = [&](CHierarchyObject2D& object) {
        object.m_TransformDirty |= transform;
        object.m_RotationDirty |= rotation;
        object.m_PositionDirty |= position;
        object.m_ColorDirty |= colour;
    };
    mark(*this);
    std::vector<std::shared_ptr<CHierarchyObject2D>> descendants;
    CollectDescendants2D(descendants);
    for (const auto& object : descendants)
        mark(*object);
}

void CHierarchyObject2D::MarkTransformDirty()
{
    MarkDirty(true, true, true, false);
}

void CHierarchyObject2D::MarkPositionDirty()
{
    MarkDirty(false, false, true, false);
}

void CHierarchyObject2D::MarkRotationDirty()
{
    MarkDirty(false, true, false, false);
}

void CHierarchyObject2D::MarkColorDirty()
{
    MarkDirty(false, false, false, true);
}

void CHierarchyObject2D::InvalidateTransform()
{
    m_TransformDirty = true;
    m_RotationDirty = true;
    m_PositionDirty = true;
    CVisibleObject::InvalidateTransform();
}

// --- Setters and movers ---

template <auto Member, class T>
bool CHierarchyObject2D::StoreAndNotify(const T& value)
{
    T& member = this->*Member;
    if (member == value)
        return false;
    member = value;
    NotifyPropertyChanged(FieldOf<Member>());
    return true;
}

template <unsigned int Mask>
bool CHierarchyObject2D::SetFlagAndNotify(bool on)
{
    const uint32_t flags = on ? (m_ObjectFlags | Mask) : (m_ObjectFlags & ~Mask);
    if (flags == m_ObjectFlags)
        return false;
    m_ObjectFlags = flags;
    NotifyPropertyChanged(FieldOf<&ThisClass::m_ObjectFlags, Mask>());
    return true;
}

void CHierarchyObject2D::SetPositionValue(const vec2& position)
{
    StoreAndNotify<&ThisClass::m_Position>(position);
}

void CHierarchyObject2D::SetColorValue(const color& value)
{
    StoreAndNotify<&ThisClass::m_Color>(value);
}

void CHierarchyObject2D::SetPosition(const vec2& position)
{
    SetPositionValue(position);
    MarkTransformDirty();
    MarkPositionDirty();
}

void CHierarchyObject2D::SetPivot(const vec2& pivot)
{
    StoreAndNotify<&ThisClass::m_Pivot>(pivot);
}

void CHierarchyObject2D::SetRotation(float rotation)
{
    StoreAndNotify<&ThisClass::m_Rotation>(rotation);
    MarkTransformDirty();
    MarkRotationDirty();
}

void CHierarchyObject2D::SetScale(const vec2& scale)
{
    StoreAndNotify<&ThisClass::m_Scale>(scale);
    MarkTransformDirty();
}

void CHierarchyObject2D::SetHeight(float height)
{
    StoreAndNotify<&ThisClass::m_Height>(height);
}

void CHierarchyObject2D::SetWidth(float width)
{
    StoreAndNotify<&ThisClass::m_Width>(width);
}

void CHierarchyObject2D::SetColor(const color& value)
{
    SetColorValue(value);
    MarkColorDirty();
}

void CHierarchyObject2D::SetAlpha(float alpha)
{
    color value = GetColor();
    value.a = alpha;
    SetColorValue(value);
    MarkColorDirty();
}

void CHierarchyObject2D::SetForceColor(bool on)
{
    SetFlagAndNotify<OBJECT_FLAG_FORCE_COLOR>(on);
}

void CHierarchyObject2D::SetPivotInCenter(bool on)
{
    SetFlagAndNotify<OBJECT_FLAG_PIVOT_IN_CENTER>(on);
}

void CHierarchyObject2D::MoveBy(const vec2& offset)
{
    SetPosition(m_Position + offset);
}

void CHierarchyObject2D::RotateBy(float angle)
{
    SetRotation(m_Rotation + angle);
}

void CHierarchyObject2D::MovePivotBy(const vec2& offset)
{
    SetPivot(m_Pivot + offset);
}

void CHierarchyObject2D::SetGlobalPosition(const vec2& position)
{
    MoveByGlobal(position - GetGlobalPosition());
}

void CHierarchyObject2D::SetGlobalRotation(float rotation)
{
    RotateByGlobal(rotation - GetGlobalRotation());
}

void CHierarchyObject2D::MoveByGlobal(const vec2& offset)
{
    StoreAndNotify<&ThisClass::m_Position>(m_Position + GlobalToParentVector(offset));
    MarkPositionDirty();
    MarkTransformDirty();
}

void CHierarchyObject2D::RotateByGlobal(float angle)
{
    StoreAndNotify<&ThisClass::m_Rotation>(m_Rotation + angle);
    MarkRotationDirty();
    MarkTransformDirty();
}

void CHierarchyObject2D::MovePivotByGlobal(const vec2& offset)
{
    if (IsPivotInCenter())
        MoveByGlobal(offset);
    else
        SetPivot(m_Pivot + GlobalToLocalVector(offset));
}

// --- Conversions ---

vec2 CHierarchyObject2D::GlobalToLocal(const vec2& point, bool corner)
{
    return GlobalToSpace(point, GetWorldMatrix(), corner ? vec2() : m_Pivot);
}

vec2 CHierarchyObject2D::GlobalToLocalVector(const vec2& vector)
{
    return TransformVector2(vector, MatrixInverse(GetWorldMatrix()));
}

vec2 CHierarchyObject2D::LocalToGlobal(const vec2& point, bool corner)
{
    return SpaceToGlobal(point, GetWorldMatrix(), corner ? vec2() : m_Pivot);
}

vec2 CHierarchyObject2D::LocalToGlobalVector(const vec2& vector)
{
    return TransformVector2(vector, GetWorldMatrix());
}

vec2 CHierarchyObject2D::GlobalToParent(const vec2& point, bool corner)
{
    return GlobalToSpace(point, GetParentTransform(), corner ? vec2() : GetParentPivot());
}

vec2 CHierarchyObject2D::GlobalToParentVector(const vec2& vector)
{
    return TransformVector2(vector, MatrixInverse(GetParentTransform()));
}

vec2 CHierarchyObject2D::ParentToGlobal(const vec2& point, bool corner)
{
    return SpaceToGlobal(point, GetParentTransform(), corner ? vec2() : GetParentPivot());
}

vec2 CHierarchyObject2D::ParentToGlobalVector(const vec2& vector)
{
    return TransformVector2(vector, GetParentTransform());
}

std::array<vec2, 4> CHierarchyObject2D::GetGlobalRect()
{
    return {LocalToGlobal({0.0f, 0.0f}, true), LocalToGlobal({m_Width, 0.0f}, true),
            LocalToGlobal({0.0f, m_Height}, true), LocalToGlobal({m_Width, m_Height}, true)};
}

std::array<vec2, 4> CHierarchyObject2D::GetLocalRect() const
{
    return {vec2(m_Pivot.x, m_Pivot.y), vec2(m_Pivot.x + m_Width, m_Pivot.y), vec2(m_Pivot.x, m_Pivot.y + m_Height),
            vec2(m_Pivot.x + m_Width, m_Pivot.y + m_Height)};
}

void CHierarchyObject2D::ResizeByHandle(const vec2& globalOffset, int handle)
{
    // Side moved per handle: -1 the left/top side, +1 the right/bottom side, 0 none.
    static const int kSideX[8] = {-1, -1, -1, 0, 1, 1, 1, 0};
    static const int kSideY[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
    if (handle < 0 || handle > 7)
        return;
    const int sideX = kSideX[handle];
    const int sideY = kSideY[handle];
    const vec2 local = GlobalToLocalVector(globalOffset);
    const float dx = sideX ? local.x : 0.0f;
    const float dy = sideY ? local.y : 0.0f;
    auto resized = [](float size, float delta, int side) {
        const float value = side > 0 ? size + delta : size - delta;
        return value < kEpsilon ? 0.0f : value;
    };
    if (sideX)
        SetWidth(resized(m_Width, dx, sideX));
    if (sideY)
        SetHeight(resized(m_Height, dy, sideY));
    // Moving the left or top side moves the object so the opposite side stays.
    const vec2 offset(sideX < 0 ? dx : 0.0f, sideY < 0 ? dy : 0.0f);
    if (std::fabs(offset.x) > kEpsilon || std::fabs(offset.y) > kEpsilon)
        MoveByGlobal(LocalToGlobalVector(offset));
}

// --- Reactions ---

void CHierarchyObject2D::RecentrePivot()
{
    m_ObjectFlags &= ~OBJECT_FLAG_PIVOT_IN_CENTER;
    SetPivot({m_Width * 0.5f, m_Height * 0.5f});
    m_ObjectFlags |= OBJECT_FLAG_PIVOT_IN_CENTER;
}

bool CHierarchyObject2D::IsWidthField(const std::shared_ptr<CClassField>& field)
{
    return IsField<&CHierarchyObject2D::m_Width>(field);
}

bool CHierarchyObject2D::IsHeightField(const std::shared_ptr<CClassField>& field)
{
    return IsField<&CHierarchyObject2D::m_Height>(field);
}

bool CHierarchyObject2D::IsColorField(const std::shared_ptr<CClassField>& field)
{
    return IsField<&CHierarchyObject2D::m_Color>(field);
}

bool CHierarchyObject2D::IsRotationField(const std::shared_ptr<CClassField>& field)
{
    return IsField<&CHierarchyObject2D::m_Rotation>(field);
}

void CHierarchyObject2D::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    using C = CHierarchyObject2D;
    if (IsField<&C::m_Rotation>(field)) {
        MarkTransformDirty();
        MarkRotationDirty();
    } else if (IsField<&C::m_Position>(field)) {
        MarkTransformDirty();
        MarkPositionDirty();
    } else if (IsField<&C::m_Scale>(field)) {
        MarkTransformDirty();
    } else if (IsField<&C::m_Color>(field) || IsField<&C::m_ObjectFlags, OBJECT_FLAG_FORCE_COLOR>(field)) {
        MarkColorDirty();
    } else if (IsField<&C::m_Pivot>(field)) {
        if (!IsPivotInCenter()) {
            // The position follows the pivot, so the drawing stays in place.
            MoveByGlobal(LocalToGlobalVector(m_Pivot - m_PreviousPivot));
        } else {
            const vec2 centre(m_Width * 0.5f, m_Height * 0.5f);
            MoveByGlobal(LocalToGlobalVector(m_Pivot - centre));
            m_Pivot = centre;
            PropertyChanged(field, false);
        }
        m_PreviousPivot = m_Pivot;
    } else if (IsSizeField(field) ||
               IsField<&C::m_ObjectFlags, OBJECT_FLAG_PIVOT_IN_CENTER>(field)) {
        // Turning "Pivot In Center" off changes nothing.
        if (IsPivotInCenter())
            RecentrePivot();
    } else {
        CVisibleObject::OnPropertyChanged(field);
    }
}

void CHierarchyObject2D::SetParent(const std::shared_ptr<CHierarchyObject>& parent)
{
    CVisibleObject::SetParent(parent);
    if (GetParentScene())
        SetOwnerScene(GetEnclosingGfxScene(), true);
    UpdateParent2D();
}

void CHierarchyObject2D::OnParentChanged(const std::shared_ptr<CHierarchyObject>& moved, int depth)
{
    CVisibleObject::OnParentChanged(moved, depth);
    UpdateParent2D();
}

void CHierarchyObject2D::OnLoad()
{
    CVisibleObject::OnLoad();
    m_PreviousPivot = m_Pivot;
}

std::shared_ptr<IGfxScene2D> CHierarchyObject2D::GetEnclosingGfxScene() const
{
    auto* scene = dynamic_cast<IScene2DHook*>(GetParentScene().get());
    return scene ? scene->GetGfxScene() : nullptr;
}

} // namespace Kelvo
