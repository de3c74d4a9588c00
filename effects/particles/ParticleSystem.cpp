#include "effects/particles/ParticleSystem.h"

#include "effects/particles/EffectInstance2D.h"
#include "effects/particles/EffectManager.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CParticleSystem, 24)

bool CParticleSystem::DeclareClass(CClassDeclaration<CParticleSystem>& c)
{
    using C = CParticleSystem;
    c.Field<&C::m_StartOffset>("Offset Start Time")
        .Describe("Delay start of the particle system by a specific time offset.");
    c.Field<&C::m_GenMapName>("Particles GenMap")
        .Describe("Hitmap(GenMap) that will be used to generate particle positions")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter("");
    c.Field<&C::m_GenMapSize>("Particles GenMap size").Describe("Size of GenMap");
    return true;
}

CParticleSystem::~CParticleSystem() = default;

void CParticleSystem::CopyFieldsInto(CEffectInstance2D& definition) const
{
    definition.SetStartOffset(m_StartOffset);
    definition.SetGenMapName(m_GenMapName);
    definition.SetGenMapSize(m_GenMapSize);
}

void CParticleSystem::RemoveChildAt(int index)
{
    CHierarchyRoot::RemoveChildAt(index);
    if (const std::shared_ptr<CEffectInstance2D> definition = GetDefinition())
        definition->RemoveEmitter(index);
}

void CParticleSystem::PreloadResources(bool fromFile)
{
    CHierarchyRoot::PreloadResources(fromFile);
    if (const std::shared_ptr<CEffectInstance2D> definition = GetDefinition()) {
        m_StartOffset = definition->GetStartOffset();
        m_GenMapName = definition->GetGenMapName();
        m_GenMapSize = definition->GetGenMapSize();
    }
}

void CParticleSystem::OnLoad()
{
    CHierarchyRoot::OnLoad();
    const std::shared_ptr<CEffectManager> manager = CEffectManager::GetInstance();
    const std::shared_ptr<CEffectInstance2D> definition = manager ? manager->LoadDefinition(GetName(), false) : nullptr;
    if (!definition)
        return;
    m_Definition = definition;
    // A definition loaded before (the same system opened again) starts
    // over, so that the records stay one per child.
    definition->SetEmitterCount(0);
    for (int i = GetChildCount(); i > 0; --i)
        definition->AppendEmitter();
    CopyFieldsInto(*definition);
}

void CParticleSystem::AppendChild(const std::shared_ptr<CHierarchyObject>& child)
{
    CHierarchyRoot::AppendChild(child);
    if (const std::shared_ptr<CEffectInstance2D> definition = GetDefinition())
        definition->AppendEmitter();
}

void CParticleSystem::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CHierarchyRoot::OnPropertyChanged(field);
    const std::shared_ptr<CEffectInstance2D> definition = GetDefinition();
    if (!definition)
        return;
    if (IsField<&CParticleSystem::m_StartOffset>(field))
        definition->SetStartOffset(m_StartOffset);
    else if (IsField<&CParticleSystem::m_GenMapName>(field))
        definition->SetGenMapName(m_GenMapName);
    else if (IsField<&CParticleSystem::m_GenMapSize>(field))
        definition->SetGenMapSize(m_GenMapSize);
    definition->RaiseVersion();
}

bool CParticleSystem::MoveChildEarlier(const std::shared_ptr<CHierarchyObject>& child)
{
    const bool moved = CHierarchyRoot::MoveChildEarlier(child);
    if (const std::shared_ptr<CEffectInstance2D> definition = moved ? GetDefinition() : nullptr) {
        const int index = GetChildIndex(child);
        definition->MoveEmitter(index + 1, index);
    }
    return moved;
}

bool CParticleSystem::MoveChildLater(const std::shared_ptr<CHierarchyObject>& child)
{
    const bool moved = CHierarchyRoot::MoveChildLater(child);
    if (const std::shared_ptr<CEffectInstance2D> definition = moved ? GetDefinition() : nullptr) {
        const int index = GetChildIndex(child);
        definition->MoveEmitter(index - 1, index);
    }
    return moved;
}

} // namespace Kelvo
