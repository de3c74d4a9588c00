#include "effects/particles/Particle2D.h"

#include "effects/particles/EffectInstance2D.h"
#include "effects/particles/EffectParamFields.h"
#include "effects/particles/Emitter2D.h"

#include "core/engine/interface/ICurve.h"
#include "core/engine/interface/ICurveManager.h"
#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"

#include <array>

namespace Kelvo {

namespace {

constexpr const char* kFixedValue = "Fixed value of the effect parameter.";
constexpr const char* kLowerBound = "Lower bound of the random value.";
constexpr const char* kUpperBound = "Upper bound of the random value.";
constexpr const char* kUseCurve = "Use curves to determine the value for each particle over time.";
constexpr const char* kUseRandom = "Use randomized values for each particle.";
constexpr const char* kProportional = "Constrain proportions on randomization.";

// The resource properties in their order.
const std::array<std::string, 5> kCurveParameters = {"Color", "Size", "Rotation Speed", "Gravity", "Dump Force"};

} // namespace

template <class T>
std::vector<std::shared_ptr<ICurve>*> CParticle2D::CurveSlots(T& holder, const std::string& name)
{
    if (name == "Color")
        return {&holder.m_Color.m_Curves[0], &holder.m_Color.m_Curves[1], &holder.m_Color.m_Curves[2],
                &holder.m_Color.m_Curves[3]};
    if (name == "Size")
        return {&holder.m_Size.m_Curves[0], &holder.m_Size.m_Curves[1]};
    if (name == "Rotation Speed")
        return {&holder.m_RotationSpeed.m_Curve};
    if (name == "Gravity")
        return {&holder.m_Gravity.m_Curves[0], &holder.m_Gravity.m_Curves[1]};
    if (name == "Dump Force")
        return {&holder.m_Damping.m_Curves[0], &holder.m_Damping.m_Curves[1]};
    return {};
}

template <class From, class To>
void CParticle2D::CopyParticlePart(const From& from, To& to)
{
    to.m_LifeTime = from.m_LifeTime;
    to.m_PerAxis = from.m_PerAxis;
    to.m_Size = from.m_Size;
    to.m_Gravity = from.m_Gravity;
    to.m_Damping = from.m_Damping;
    to.m_RotationSpeed = from.m_RotationSpeed;
    to.m_Color = from.m_Color;
}

KELVO_REGISTER_CLASS(CParticle2D, 8)

bool CParticle2D::DeclareClass(CClassDeclaration<CParticle2D>& c)
{
    using C = CParticle2D;
    using F = SFloatParam;
    using FC = SFloatCurveParam;
    using V = SVec2CurveParam;
    using K = SColorCurveParam;
    c.Group("Color");
    c.Field<&C::PartOf<&C::m_Color, &K::m_Value>>("Value").Describe(kFixedValue);
    c.Field<&C::PartOf<&C::m_Color, &K::m_Min>>("Min").Describe(kLowerBound);
    c.Field<&C::PartOf<&C::m_Color, &K::m_Max>>("Max").Describe(kUpperBound);
    c.Field<&C::PartOf<&C::m_Color, &K::m_UseCurve>>("Use Curve").Describe(kUseCurve);
    c.Field<&C::PartOf<&C::m_Color, &K::m_UseRandom>>("Use Random").Describe(kUseRandom);
    c.Field<&C::PartOf<&C::m_Color, &K::m_ProportionalRandom>>("Proportional Random").Describe(kProportional);
    c.Group("Size");
    c.Field<&C::PartOf<&C::m_Size, &V::m_Value>>("Value").Describe(kFixedValue);
    c.Field<&C::PartOf<&C::m_Size, &V::m_Min>>("Min").Describe(kLowerBound);
    c.Field<&C::PartOf<&C::m_Size, &V::m_Max>>("Max").Describe(kUpperBound);
    c.Field<&C::PartOf<&C::m_Size, &V::m_UseCurve>>("Use Curve").Describe(kUseCurve);
    c.Field<&C::PartOf<&C::m_Size, &V::m_UseRandom>>("Use Random").Describe(kUseRandom);
    c.Field<&C::PartOf<&C::m_Size, &V::m_ProportionalRandom>>("Proportional Random").Describe(kProportional);
    c.Group("Rotation Speed");
    c.Field<&C::PartOf<&C::m_RotationSpeed, &FC::m_Value>>("Value").Describe(kFixedValue);
    c.Field<&C::PartOf<&C::m_RotationSpeed, &FC::m_Min>>("Min").Describe(kLowerBound);
    c.Field<&C::PartOf<&C::m_RotationSpeed, &FC::m_Max>>("Max").Describe(kUpperBound);
    c.Field<&C::PartOf<&C::m_RotationSpeed, &FC::m_UseCurve>>("Use Curve").Describe(kUseCurve);
    c.Field<&C::PartOf<&C::m_RotationSpeed, &FC::m_UseRandom>>("Use Random").Describe(kUseRandom);
    c.Field<&C::PartOf<&C::m_RotationSpeed, &FC::m_ProportionalRandom>>("Proportional Random").Describe(kProportional);
    c.Group("Gravity");
    c.Field<&C::PartOf<&C::m_Gravity, &V::m_Value>>("Value").Describe(kFixedValue);
    c.Field<&C::PartOf<&C::m_Gravity, &V::m_Min>>("Min").Describe(kLowerBound);
    c.Field<&C::PartOf<&C::m_Gravity, &V::m_Max>>("Max").Describe(kUpperBound);
    c.Field<&C::PartOf<&C::m_Gravity, &V::m_UseCurve>>("Use Curve").Describe(kUseCurve);
    c.Field<&C::PartOf<&C::m_Gravity, &V::m_UseRandom>>("Use Random").Describe(kUseRandom);
    c.Field<&C::PartOf<&C::m_Gravity, &V::m_ProportionalRandom>>("Proportional Random").Describe(kProportional);
    c.Group("Dump Force");
    c.Field<&C::PartOf<&C::m_Damping, &V::m_Value>>("Value").Describe(kFixedValue);
    c.Field<&C::PartOf<&C::m_Damping, &V::m_Min>>("Min").Describe(kLowerBound);
    c.Field<&C::PartOf<&C::m_Damping, &V::m_Max>>("Max").Describe(kUpperBound);
    c.Field<&C::PartOf<&C::m_Damping, &V::m_UseCurve>>("Use Curve").Describe(kUseCurve);
    c.Field<&C::PartOf<&C::m_Damping, &V::m_UseRandom>>("Use Random").Describe(kUseRandom);
    c.Field<&C::PartOf<&C::m_Damping, &V::m_ProportionalRandom>>("Proportional Random").Describe(kProportional);
    c.Field<&C::m_PerAxis>("Per Axis").Describe("Define damping force separately for every axis.");
    c.Group("Life Time");
    c.Field<&C::PartOf<&C::m_LifeTime, &F::m_Value>>("Value").Describe("Fixed value of the effect parameter");
    c.Field<&C::PartOf<&C::m_LifeTime, &F::m_Min>>("Min").Describe(kLowerBound);
    c.Field<&C::PartOf<&C::m_LifeTime, &F::m_Max>>("Max").Describe(kUpperBound);
    c.Field<&C::PartOf<&C::m_LifeTime, &F::m_UseRandom>>("Use Random").Describe(kUseRandom);
    c.Field<&C::PartOf<&C::m_LifeTime, &F::m_ProportionalRandom>>("Proportional Random").Describe(kProportional);
    c.Group("");
    return true;
}

CParticle2D::~CParticle2D() = default;

std::shared_ptr<CEffectInstance2D> CParticle2D::GetDefinition() const
{
    const auto emitter = std::dynamic_pointer_cast<CEmitter2D>(GetParent());
    return emitter ? emitter->GetDefinition() : nullptr;
}

SEmitterDesc* CParticle2D::GetDesc() const
{
    const auto emitter = std::dynamic_pointer_cast<CEmitter2D>(GetParent());
    return emitter ? emitter->GetDesc() : nullptr;
}

void CParticle2D::PushInto(SEmitterDesc& desc) const
{
    CopyParticlePart(*this, desc);
}

void CParticle2D::PullFromDesc()
{
    const SEmitterDesc* desc = GetDesc();
    if (!desc)
        return;
    CopyParticlePart(*desc, *this);
    RefreshPropertyStates();
}

void CParticle2D::RefreshPropertyStates()
{
    m_Hints.ApplyRandomRule(*this, "Life Time", m_LifeTime.m_UseRandom, true);
    m_Hints.ApplyRandomRule(*this, "Size", m_Size.m_UseRandom, !m_Size.m_UseRandom);
    m_Hints.ApplyRandomRule(*this, "Gravity", m_Gravity.m_UseRandom, !m_Gravity.m_UseRandom);
    m_Hints.ApplyRandomRule(*this, "Rotation Speed", m_RotationSpeed.m_UseRandom, true);
    m_Hints.ApplyRandomRule(*this, "Color", m_Color.m_UseRandom, !m_Color.m_UseRandom);
    m_Hints.ApplyRandomRule(*this, "Dump Force", m_Damping.m_UseRandom, !m_Damping.m_UseRandom);
}

void CParticle2D::PreloadResources(bool fromFile)
{
    CHierarchyObject::PreloadResources(fromFile);
    if (const auto emitter = std::dynamic_pointer_cast<CEmitter2D>(GetParent()))
        SetName(emitter->GetName());
}

void CParticle2D::OnLoad()
{
    CHierarchyObject::OnLoad();
    if (SEmitterDesc* desc = GetDesc())
        PushInto(*desc);
}

void CParticle2D::SetParent(const std::shared_ptr<CHierarchyObject>& parent)
{
    CHierarchyObject::SetParent(parent);
    PullFromDesc();
}

void CParticle2D::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CHierarchyObject::OnPropertyChanged(field);
    SEmitterDesc* desc = GetDesc();
    if (!desc || !field)
        return;
    using C = CParticle2D;
    if (IsField<&C::m_PerAxis>(field))
        desc->m_PerAxis = m_PerAxis;
    // The changed parameter is copied whole; its "Use Random" also changes
    // which of its fields the editor offers.
    bool useRandom = false;
    if (IsParamPartField<C, &C::m_LifeTime>(field, &useRandom))
        desc->m_LifeTime = m_LifeTime;
    else if (IsParamPartField<C, &C::m_Size>(field, &useRandom))
        desc->m_Size = m_Size;
    else if (IsParamPartField<C, &C::m_Gravity>(field, &useRandom))
        desc->m_Gravity = m_Gravity;
    else if (IsParamPartField<C, &C::m_RotationSpeed>(field, &useRandom))
        desc->m_RotationSpeed = m_RotationSpeed;
    else if (IsParamPartField<C, &C::m_Color>(field, &useRandom))
        desc->m_Color = m_Color;
    else if (IsParamPartField<C, &C::m_Damping>(field, &useRandom) || IsField<&C::m_PerAxis>(field))
        desc->m_Damping = m_Damping; // "Per Axis" stands in the damping's group and copies it too
    if (useRandom)
        RefreshPropertyStates();
    GetDefinition()->RaiseVersion();
}

int CParticle2D::GetResourcePropertyCount() const
{
    return static_cast<int>(kCurveParameters.size());
}

std::string CParticle2D::GetResourcePropertyName(int index) const
{
    return index >= 0 && index < GetResourcePropertyCount() ? kCurveParameters[static_cast<size_t>(index)]
                                                            : std::string();
}

std::vector<std::shared_ptr<ICurve>> CParticle2D::GetResourceValues(const std::string& name) const
{
    std::vector<std::shared_ptr<ICurve>> values;
    if (SEmitterDesc* desc = GetDesc())
        for (const std::shared_ptr<ICurve>* slot : CurveSlots(*desc, name))
            values.push_back(*slot);
    return values;
}

void CParticle2D::SetResourceValues(const std::string& name, const std::vector<std::shared_ptr<ICurve>>& values)
{
    SEmitterDesc* desc = GetDesc();
    if (!desc)
        return;
    const std::vector<std::shared_ptr<ICurve>*> recordSlots = CurveSlots(*desc, name);
    const std::vector<std::shared_ptr<ICurve>*> ownSlots = CurveSlots(*this, name);
    if (recordSlots.empty() || values.size() < recordSlots.size())
        return;
    for (size_t i = 0; i < recordSlots.size(); ++i) {
        *recordSlots[i] = values[i];
        *ownSlots[i] = values[i];
    }
    PullFromDesc();
}

void CParticle2D::ResolveResources()
{
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<ICurveManager> curves = core ? core->GetCurveManager() : nullptr;
    for (int i = 0; i < GetResourcePropertyCount(); ++i) {
        const std::string name = GetResourcePropertyName(i);
        std::vector<std::shared_ptr<ICurve>> values = GetResourceValues(name);
        for (std::shared_ptr<ICurve>& value : values) {
            if (value || !curves)
                continue;
            value = curves->CreateCurve("", "", 1);
            if (value)
                value->AddPoint({0.0f, 0.0f});
        }
        SetResourceValues(name, values);
    }
}

} // namespace Kelvo
