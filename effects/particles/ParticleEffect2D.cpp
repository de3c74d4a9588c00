#include "effects/particles/ParticleEffect2D.h"

#include "effects/particles/EffectInstance2D.h"
#include "effects/particles/EffectManager.h"

#include "core/base/MatrixMath.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "graphics/interface/IGfxObject.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CParticleEffect2D, 0)

bool CParticleEffect2D::DeclareClass(CClassDeclaration<CParticleEffect2D>& c)
{
    using C = CParticleEffect2D;
    c.Flag<&C::m_ObjectFlags, PARTICLE_EFFECT_FLAG_LOOPED>("Looped")
        .Describe("Select to automatically restart the emitter after it expires.");
    c.Flag<&C::m_ObjectFlags, PARTICLE_EFFECT_FLAG_AUTOSTART>("Autostart")
        .Describe("Automatically start emitting particles.");
    c.Flag<&C::m_ObjectFlags, PARTICLE_EFFECT_FLAG_AUTOSTART_ONCE>("Autostart Once")
        .Describe("Select to clear autostart flag after first invoke.");
    c.Flag<&C::m_ObjectFlags, PARTICLE_EFFECT_FLAG_OFFSET_START>("Offset Start")
        .Describe("Start the effect at fixed time offset of the emitter.");
    c.Flag<&C::m_ObjectFlags, PARTICLE_EFFECT_FLAG_ON_TOP>("On Top").Describe("Render the particle on top of everything.");
    c.Field<&C::m_TimeMultiplier>("Time Multiplier")
        .Describe("Time multiplier used to slow down or speed up the effect animation.");
    c.Field<&C::m_EffectFile>("Effect File")
        .Describe("Effect file associated with this object.")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter("Effect (*.kelvoeffect)");
    c.Flag<&C::m_ObjectFlags, PARTICLE_EFFECT_FLAG_AUTO_DELETE>("Auto Delete").Flags(FIELD_FLAG_MARKED);
    c.Flag<&C::m_ObjectFlags, PARTICLE_EFFECT_FLAG_PLAYING>("Playing").Flags(FIELD_FLAG_MARKED);
    c.EventField("OnPlay");
    c.EventField("OnStop");
    c.EventField("OnLoop");
    c.Trigger("OnPlay");
    c.Trigger("OnStop");
    c.Trigger("OnLoop");
    c.Function("Play", &C::Play);
    c.Function("Stop", &C::Stop);
    c.Function("StopEmitters", &C::StopEmitters);
    return true;
}

CParticleEffect2D::CParticleEffect2D()
{
    m_ObjectFlags |= PARTICLE_EFFECT_FLAG_AUTOSTART_ONCE;
}

CParticleEffect2D::~CParticleEffect2D() = default;

void CParticleEffect2D::SetFlag(uint32_t flag, bool on)
{
    if (on)
        m_ObjectFlags |= flag;
    else
        m_ObjectFlags &= ~flag;
}

void CParticleEffect2D::RaiseEvent(const char* name)
{
    FireTrigger(name);
    FireActionList(name);
}

void CParticleEffect2D::RestartState()
{
    m_Definition->ResetState(m_State, GetWorldMatrix());
    m_State.m_EmittersStopped = false;
    m_State.m_Alive = true;
}

void CParticleEffect2D::Start()
{
    if (m_Definition) {
        RestartState();
        // The warm-up runs in effect time: the multiplier does not apply.
        if (HasFlag(PARTICLE_EFFECT_FLAG_OFFSET_START))
            m_Definition->WarmUp(m_State, GetWorldMatrix());
    }
    SetLayer(HasFlag(PARTICLE_EFFECT_FLAG_ON_TOP) ? kTopLayer : kLayer);
}

void CParticleEffect2D::Play()
{
    if (HasFlag(PARTICLE_EFFECT_FLAG_PLAYING))
        return;
    Start();
    SetFlag(PARTICLE_EFFECT_FLAG_PLAYING, true);
    RaiseEvent("OnPlay");
}

void CParticleEffect2D::Stop()
{
    if (!HasFlag(PARTICLE_EFFECT_FLAG_PLAYING))
        return;
    // The events and the removal may drop the map's reference.
    const std::shared_ptr<CHierarchyObject> self = GetSelf();
    SetFlag(PARTICLE_EFFECT_FLAG_PLAYING, false);
    if (m_Definition) {
        m_Definition->ResetState(m_State, matrix4::Identity());
        m_State.m_EmittersStopped = false;
        m_State.m_Alive = false;
    }
    // The emptied lists reach the drawables in this frame.
    SyncEmitterDrawables(false);
    RaiseEvent("OnStop");
    if (HasFlag(PARTICLE_EFFECT_FLAG_AUTO_DELETE))
        if (const std::shared_ptr<IHierarchy> map = GetHierarchy())
            map->RemoveObjectById(GetGUID());
}

void CParticleEffect2D::StopEmitters()
{
    if (m_Definition)
        m_State.m_EmittersStopped = true;
}

void CParticleEffect2D::RestartEmitters()
{
    if (m_Definition)
        m_State.m_EmittersStopped = false;
    Play();
}

void CParticleEffect2D::SetDestroyOnStop(bool on)
{
    SetFlag(PARTICLE_EFFECT_FLAG_AUTO_DELETE, on);
}

void CParticleEffect2D::SetLooped(bool on)
{
    if (const std::shared_ptr<IProperty> looped = FindProperty("Looped", ""))
        looped->SetBool(on);
    else
        SetFlag(PARTICLE_EFFECT_FLAG_LOOPED, on);
}

bool CParticleEffect2D::IsPlaying() const
{
    return HasFlag(PARTICLE_EFFECT_FLAG_PLAYING) && !m_State.m_EmittersStopped;
}

void CParticleEffect2D::LoadEffectFile()
{
    const std::shared_ptr<CEffectManager> manager = CEffectManager::GetInstance();
    m_Definition = manager ? manager->LoadDefinition(m_EffectFile, true) : nullptr;
    if (m_Definition)
        m_Definition->ResetState(m_State, GetWorldMatrix());
}

void CParticleEffect2D::SetGenMapName(const std::string& name)
{
    m_State.m_GenMapNameOverride = name;
}

void CParticleEffect2D::SetGenMapSize(const vec2& size)
{
    m_State.m_GenMapSizeOverride = size;
}

bool CParticleEffect2D::HasOnlyFiniteEmitters() const
{
    if (!m_Definition)
        return true;
    for (int i = 0; i < m_Definition->GetEmitterCount(); ++i)
        if (m_Definition->GetEmitter(i)->m_Duration < 0.0f)
            return false;
    return true;
}

void CParticleEffect2D::SyncEmitterDrawables(bool force)
{
    const size_t count = m_State.m_Emitters.size();
    if (force || m_Drawables.size() != count) {
        while (m_Drawables.size() > count) {
            RemoveGfxObject(m_Drawables.back());
            m_Drawables.pop_back();
        }
        while (m_Drawables.size() < count) {
            std::shared_ptr<IGfxParticleEmitter2D> drawable = CreateParticleEmitter2D();
            // Without a renderer the particles run undrawn; the next
            // synchronisation tries again.
            if (!drawable)
                return;
            drawable->SetColor(GetGlobalColor());
            m_Drawables.push_back(std::move(drawable));
        }
        const bool visible = IsVisibleInTree();
        for (size_t j = 0; m_Definition && j < count; ++j) {
            const SEmitterDesc* emitter = m_Definition->GetEmitter(static_cast<int>(j));
            if (!emitter)
                continue;
            IGfxParticleEmitter2D& drawable = *m_Drawables[j];
            drawable.SetTexture(emitter->m_Texture);
            drawable.SetBlendMode(emitter->m_BlendMode);
            drawable.SetVisible(visible);
            // World-space particles carry their place already.
            if (emitter->m_WorldSpace)
                drawable.SetAbsoluteTransform(matrix4::Identity());
            else
                drawable.SetTransform(MatrixRotationZ(emitter->m_Rotation) *
                                      MatrixTranslation({emitter->m_Position.x, emitter->m_Position.y, 0.0f}));
        }
    }
    for (size_t j = 0; j < count; ++j)
        m_Drawables[j]->SetParticles(m_State.m_Emitters[j].m_Drawn);
}

bool CParticleEffect2D::RunsOut() const
{
    // A draining effect ends too, looped or not: finishing it before its map
    // is left or saved keeps a put-out effect from being stored as playing
    // and burning again after the load.
    return HasFlag(PARTICLE_EFFECT_FLAG_PLAYING) &&
           (m_State.m_EmittersStopped || (!HasFlag(PARTICLE_EFFECT_FLAG_LOOPED) && HasOnlyFiniteEmitters()));
}

bool CParticleEffect2D::IsBusy(float& key)
{
    return RunsOut() || CHierarchyObject2D::IsBusy(key);
}

void CParticleEffect2D::FinishAnimations()
{
    CHierarchyObject2D::FinishAnimations();
    if (RunsOut())
        Stop();
}

bool CParticleEffect2D::ContainsPoint(const vec2& point)
{
    const vec2 local = GlobalToLocal(point, true);
    const float halfWidth = m_Width * 0.5f;
    const float halfHeight = m_Height * 0.5f;
    return -halfWidth < local.x && local.x < halfWidth && -halfHeight < local.y && local.y < halfHeight;
}

int CParticleEffect2D::TestPointInside(vec2 point)
{
    return ContainsPoint(point) ? POINT_TEST_INSIDE : POINT_TEST_OUTSIDE;
}

void CParticleEffect2D::Update(float seconds)
{
    CHierarchyObject2D::Update(seconds);
    const std::shared_ptr<CEffectInstance2D> definition = m_Definition;
    if (!definition || !(seconds > 0.0f) || !HasFlag(PARTICLE_EFFECT_FLAG_PLAYING))
        return;
    const bool changed = definition->Advance(m_State, GetWorldMatrix(), seconds * m_TimeMultiplier);
    SyncEmitterDrawables(changed);
    if (m_State.m_Alive)
        return;
    if (HasFlag(PARTICLE_EFFECT_FLAG_LOOPED) && !m_State.m_EmittersStopped) {
        // A loop starts at time 0: the start offset is not run again.
        RestartState();
        SyncEmitterDrawables(false);
        RaiseEvent("OnLoop");
        return;
    }
    Stop();
}

void CParticleEffect2D::OnHierarchyActivated()
{
    CHierarchyObject2D::OnHierarchyActivated();
    if (HasFlag(PARTICLE_EFFECT_FLAG_AUTOSTART)) {
        Play();
        if (HasFlag(PARTICLE_EFFECT_FLAG_AUTOSTART_ONCE))
            SetFlag(PARTICLE_EFFECT_FLAG_AUTOSTART, false);
    }
    SyncEmitterDrawables(true);
}

void CParticleEffect2D::SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy)
{
    CHierarchyObject2D::SetHierarchy(hierarchy);
    m_Hints.Set(*this, "Transformation", "Pivot", true);
    for (const char* name : {"Width", "Height", "Pivot In Center"})
        m_Hints.Set(*this, "", name, true);
}

void CParticleEffect2D::Destroy()
{
    CHierarchyObject2D::Destroy();
    m_Definition.reset();
}

void CParticleEffect2D::PreloadResources(bool fromFile)
{
    CHierarchyObject2D::PreloadResources(fromFile);
    if (fromFile)
        return;
    m_Width = kNewSize;
    m_Height = kNewSize;
    LoadEffectFile();
}

void CParticleEffect2D::OnLoad()
{
    CHierarchyObject2D::OnLoad();
    LoadEffectFile();
    // A stored playing effect starts again from time 0, without "OnPlay".
    if (HasFlag(PARTICLE_EFFECT_FLAG_PLAYING))
        Start();
}

void CParticleEffect2D::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    using C = CParticleEffect2D;
    if (IsField<&C::m_EffectFile>(field)) {
        // The drawables follow at the next forced synchronisation.
        LoadEffectFile();
    } else if (IsField<&C::m_Pivot>(field)) {
        // An effect keeps its pivot at its origin: the pivot moves the object.
        MoveByGlobal(LocalToGlobalVector(m_Pivot));
        m_Pivot = {};
        m_PreviousPivot = {};
    } else if (!IsField<&C::m_Width>(field) && !IsField<&C::m_Height>(field)) {
        CHierarchyObject2D::OnPropertyChanged(field);
    }
}

std::shared_ptr<CParticleEffect2D> CreateParticleEffect2D(const std::shared_ptr<CHierarchyObject>& parent,
                                                          const std::shared_ptr<CHierarchyObject>& source)
{
    // Only an effect is copied: a copy of anything else would be left in
    // the map with nobody to hold it.
    if (!parent || !std::dynamic_pointer_cast<CParticleEffect2D>(source))
        return nullptr;
    const std::shared_ptr<IHierarchy> map = parent->GetHierarchy();
    return map ? std::dynamic_pointer_cast<CParticleEffect2D>(map->CloneObjectArgs(source, parent)) : nullptr;
}

std::vector<std::shared_ptr<CParticleEffect2D>> CollectParticleEffects(const std::shared_ptr<CHierarchyObject>& object)
{
    std::vector<std::shared_ptr<CParticleEffect2D>> effects;
    if (!object)
        return effects;
    std::vector<std::shared_ptr<CHierarchyObject>> subtree;
    object->CollectSubtree(subtree);
    for (const std::shared_ptr<CHierarchyObject>& member : subtree)
        if (auto effect = std::dynamic_pointer_cast<CParticleEffect2D>(member))
            effects.push_back(std::move(effect));
    return effects;
}

} // namespace Kelvo
