#include "effects/particles/Emitter2D.h"

#include "effects/particles/EffectInstance2D.h"
#include "effects/particles/EffectParamFields.h"
#include "effects/particles/ParticleSystem.h"

#include "core/reflection/ClassDeclaration.h"
#include "widgets/WidgetImage.h"

namespace Kelvo {

namespace {

constexpr const char* kSpeedGroup = "Initial Speed";
constexpr const char* kDirectionGroup = "Initial Direction";

} // namespace

KELVO_REGISTER_CLASS(CEmitter2D, 8)

bool CEmitter2D::DeclareClass(CClassDeclaration<CEmitter2D>& c)
{
    using C = CEmitter2D;
    using P = SFloatParam;
    c.Field<&C::m_Position>("Position").Describe("Pozycja").Precision(0).Step(1.0f);
    c.Field<&C::m_Rotation>("Rotation").Describe("Rotacja").Precision(2).Step(0.01f).Flags(FIELD_FLAG_DEGREES);
    c.Field<&C::m_MaxParticles>("Max Particles").Describe("Maksymalna ilość cząsteczek");
    c.Field<&C::m_StartOffset>("Start Offset").Describe("Offset rozpoczęcia");
    c.Field<&C::m_ParticleFrequency>("Particle Frequency").Describe("Ilość cząsteczek na sekundę");
    c.Field<&C::m_Texture>("Texture").Describe("Tekstura").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_Duration>("Duration").Describe("Czas trwania");
    c.Field<&C::m_WorldSpace>("World Space").Describe("Cząsteczki w koordynatach świata");
    c.Field<&C::m_InitialDirectionType>("Initial Direction Type")
        .Describe("Kierunek początkowej prędkości")
        .Flags(FIELD_FLAG_EDITOR_HINT)
        .Tag(0);
    c.Group(kSpeedGroup);
    c.Field<&C::PartOf<&C::m_InitialSpeed, &P::m_Value>>("Value").Describe("Fixed value of the effect parameter");
    c.Field<&C::PartOf<&C::m_InitialSpeed, &P::m_Min>>("Min").Describe("Lower bound of the random value.");
    c.Field<&C::PartOf<&C::m_InitialSpeed, &P::m_Max>>("Max").Describe("Upper bound of the random value.");
    c.Field<&C::PartOf<&C::m_InitialSpeed, &P::m_UseRandom>>("Use Random")
        .Describe("Use randomized values for each particle.");
    c.Field<&C::PartOf<&C::m_InitialSpeed, &P::m_ProportionalRandom>>("Proportional Random")
        .Describe("Constrain proportions on randomization.");
    c.Group(kDirectionGroup);
    c.Field<&C::PartOf<&C::m_InitialDirection, &P::m_Value>>("Value")
        .Describe("Fixed value of the effect parameter.")
        .Precision(2)
        .Step(1.0f)
        .Flags(FIELD_FLAG_DEGREES);
    c.Field<&C::PartOf<&C::m_InitialDirection, &P::m_Min>>("Min")
        .Describe("Lower bound of the random value.")
        .Precision(2)
        .Step(1.0f)
        .Flags(FIELD_FLAG_DEGREES);
    c.Field<&C::PartOf<&C::m_InitialDirection, &P::m_Max>>("Max")
        .Describe("Upper bound of the random value.")
        .Precision(2)
        .Step(1.0f)
        .Flags(FIELD_FLAG_DEGREES);
    c.Field<&C::PartOf<&C::m_InitialDirection, &P::m_UseRandom>>("Use Random")
        .Describe("Use randomized values for each particle.");
    c.Field<&C::PartOf<&C::m_InitialDirection, &P::m_ProportionalRandom>>("Proportional Random")
        .Describe("Constrain proportions on randomization.");
    c.Group("");
    c.Field<&C::m_Shape>("Shape").Describe("Kształt emitera").Flags(FIELD_FLAG_EDITOR_HINT).Tag(0);
    c.Field<&C::m_FieldSize>("Field Size").Describe("Rozmiar pola emitera");
    c.Field<&C::m_EmitOnEdge>("Emit On Edge").Describe("Tworzenie cząsteczek tylko na krawędzie obszaru");
    c.Field<&C::m_BlendMode>("Alpha Blend Mode").Describe("Tryb blendingu").Flags(FIELD_FLAG_EDITOR_HINT).Tag(0);
    return true;
}

CEmitter2D::~CEmitter2D() = default;

std::shared_ptr<CEffectInstance2D> CEmitter2D::GetDefinition() const
{
    const auto system = std::dynamic_pointer_cast<CParticleSystem>(GetParent());
    return system ? system->GetDefinition() : nullptr;
}

SEmitterDesc* CEmitter2D::GetDesc() const
{
    const std::shared_ptr<CHierarchyObject> parent = GetParent();
    const std::shared_ptr<CEffectInstance2D> definition = GetDefinition();
    // GetEmitter answers null for a negative index or one past the records.
    return definition ? definition->GetEmitter(parent->GetChildIndex(GetSelf())) : nullptr;
}

void CEmitter2D::PushInto(SEmitterDesc& desc) const
{
    desc.m_Texture = m_Texture;
    desc.m_InitialSpeed = m_InitialSpeed;
    desc.m_InitialDirection = m_InitialDirection;
    desc.m_Position = m_Position;
    desc.m_Rotation = m_Rotation;
    desc.m_WorldSpace = m_WorldSpace;
    desc.m_BlendMode = m_BlendMode;
    desc.m_InitialDirectionType = m_InitialDirectionType;
    desc.m_Shape = m_Shape;
    desc.m_MaxParticles = m_MaxParticles;
    desc.m_ParticleFrequency = m_ParticleFrequency;
    desc.m_StartOffset = m_StartOffset;
    desc.m_Duration = m_Duration;
    desc.m_EmitOnEdge = m_EmitOnEdge;
    desc.m_FieldSize = m_FieldSize;
}

void CEmitter2D::PullFromDesc()
{
    const SEmitterDesc* desc = GetDesc();
    if (!desc)
        return;
    m_Texture = desc->m_Texture;
    m_InitialSpeed = desc->m_InitialSpeed;
    m_InitialDirection = desc->m_InitialDirection;
    m_Position = desc->m_Position;
    m_Rotation = desc->m_Rotation;
    m_WorldSpace = desc->m_WorldSpace;
    m_BlendMode = desc->m_BlendMode;
    m_InitialDirectionType = desc->m_InitialDirectionType;
    m_Shape = desc->m_Shape;
    m_MaxParticles = desc->m_MaxParticles;
    m_ParticleFrequency = desc->m_ParticleFrequency;
    m_StartOffset = desc->m_StartOffset;
    m_Duration = desc->m_Duration;
    m_EmitOnEdge = desc->m_EmitOnEdge;
    m_FieldSize = desc->m_FieldSize;
    RefreshPropertyStates();
}

void CEmitter2D::RefreshPropertyStates()
{
    m_Hints.ApplyRandomRule(*this, kSpeedGroup, m_InitialSpeed.m_UseRandom, true);
    if (m_Shape == EMITTER_SHAPE_POINT) {
        m_Hints.Set(*this, "", "Initial Direction Type", true);
        for (const char* name : {"Value", "Min", "Max", "Use Random", "Proportional Random"})
            m_Hints.Set(*this, kDirectionGroup, name, true);
        return;
    }
    m_Hints.Set(*this, "", "Initial Direction Type", false);
    if (m_InitialDirectionType == INITIAL_DIRECTION_FIXED) {
        m_Hints.ApplyRandomRule(*this, kDirectionGroup, m_InitialDirection.m_UseRandom, true);
        m_Hints.Set(*this, kDirectionGroup, "Use Random", false);
    } else {
        for (const char* name : {"Value", "Min", "Max", "Use Random", "Proportional Random"})
            m_Hints.Set(*this, kDirectionGroup, name, true);
    }
}

bool CEmitter2D::SetName(const std::string& name)
{
    if (!CHierarchyObject::SetName(name))
        return false;
    for (int i = 0; i < GetChildCount(); ++i)
        GetChild(i)->SetName(name);
    return true;
}

void CEmitter2D::OnLoad()
{
    CHierarchyObject::OnLoad();
    if (SEmitterDesc* desc = GetDesc())
        PushInto(*desc);
}

void CEmitter2D::SetParent(const std::shared_ptr<CHierarchyObject>& parent)
{
    CHierarchyObject::SetParent(parent);
    PullFromDesc();
}

void CEmitter2D::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CHierarchyObject::OnPropertyChanged(field);
    SEmitterDesc* desc = GetDesc();
    if (!desc || !field)
        return;
    using C = CEmitter2D;
    if (IsField<&C::m_Texture>(field))
        desc->m_Texture = m_Texture;
    else if (IsField<&C::m_Position>(field))
        desc->m_Position = m_Position;
    else if (IsField<&C::m_Rotation>(field))
        desc->m_Rotation = m_Rotation;
    else if (IsField<&C::m_WorldSpace>(field))
        desc->m_WorldSpace = m_WorldSpace;
    else if (IsField<&C::m_BlendMode>(field))
        desc->m_BlendMode = m_BlendMode;
    else if (IsField<&C::m_InitialDirectionType>(field))
        desc->m_InitialDirectionType = m_InitialDirectionType;
    else if (IsField<&C::m_Shape>(field))
        desc->m_Shape = m_Shape;
    else if (IsField<&C::m_MaxParticles>(field))
        desc->m_MaxParticles = m_MaxParticles;
    else if (IsField<&C::m_ParticleFrequency>(field))
        desc->m_ParticleFrequency = m_ParticleFrequency;
    else if (IsField<&C::m_StartOffset>(field))
        desc->m_StartOffset = m_StartOffset;
    else if (IsField<&C::m_Duration>(field))
        desc->m_Duration = m_Duration;
    else if (IsField<&C::m_EmitOnEdge>(field))
        desc->m_EmitOnEdge = m_EmitOnEdge;
    else if (IsField<&C::m_FieldSize>(field))
        desc->m_FieldSize = m_FieldSize;
    if (IsField<&C::m_InitialDirectionType>(field) || IsField<&C::m_Shape>(field))
        RefreshPropertyStates();
    bool useRandom = false;
    if (IsParamPartField<C, &C::m_InitialSpeed>(field, &useRandom)) {
        desc->m_InitialSpeed = m_InitialSpeed;
        if (useRandom)
            m_Hints.ApplyRandomRule(*this, kSpeedGroup, m_InitialSpeed.m_UseRandom, true);
    } else if (IsParamPartField<C, &C::m_InitialDirection>(field, &useRandom)) {
        desc->m_InitialDirection = m_InitialDirection;
        if (useRandom)
            m_Hints.ApplyRandomRule(*this, kDirectionGroup, m_InitialDirection.m_UseRandom, true);
    }
    GetDefinition()->RaiseVersion();
}

} // namespace Kelvo
