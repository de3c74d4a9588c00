// The scene object that shows a particle effect: it names an effect file,
// shares the definition the effect manager made for it, runs its own copy of
// the effect and hands every emitter's particles to a drawable of its own.
// It starts with its map or on "Play", loops, drains after "StopEmitters" and
// can remove itself when it stops.
#pragma once

#include "effects/particles/EffectState.h"
#include "effects/particles/PropertyHints.h"

#include "core/hierarchy/HierarchyObject2D.h"
#include "logic/actions/EffectTargets.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CEffectInstance2D;
class IGfxParticleEmitter2D;

enum EParticleEffectFlag : uint32_t
{
    PARTICLE_EFFECT_FLAG_AUTOSTART_ONCE = 0x40,
    PARTICLE_EFFECT_FLAG_LOOPED = 0x80,
    PARTICLE_EFFECT_FLAG_AUTOSTART = 0x100,
    PARTICLE_EFFECT_FLAG_PLAYING = 0x4000,
    PARTICLE_EFFECT_FLAG_AUTO_DELETE = 0x80000,
    PARTICLE_EFFECT_FLAG_OFFSET_START = 0x10000000,
    PARTICLE_EFFECT_FLAG_ON_TOP = 0x20000000,
};

class CParticleEffect2D : public CHierarchyObject2D, public IParticleEffectControl
{
    KELVO_DECLARE_CLASS(CParticleEffect2D, CHierarchyObject2D)

public:
    // The layers a started effect draws on.
    static constexpr int32_t kLayer = 7;
    static constexpr int32_t kTopLayer = 15;
    // The box of an effect placed at run time.
    static constexpr float kNewSize = 50.0f;

    CParticleEffect2D();
    ~CParticleEffect2D() override;

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    // Inside the Width x Height box centred on the origin, edges excluded.
    bool ContainsPoint(const vec2& point) override;
    void Update(float seconds) override;
    void OnHierarchyActivated() override;
    // Marks the pivot and the box as not applicable: an effect keeps its
    // pivot at its origin, and its box changes nothing of the effect.
    void SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy) override;
    void Destroy() override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    int TestPointInside(vec2 point) override;

    // Idempotent: a playing effect raises no second "OnPlay".
    void Play() override;
    // Drops the particles at once and raises "OnStop"; with "Auto Delete"
    // the object leaves its map.
    void Stop() override;
    // No new particles; the living ones finish, then the effect stops.
    void StopEmitters() override;
    // Lets the emitters emit again, then plays (nothing more while playing).
    void RestartEmitters() override;
    virtual void SetDestroyOnStop(bool on);
    // Through the "Looped" property, as an edit of the field.
    virtual void SetLooped(bool on);
    bool IsPlaying() const override;

    // Takes the definition of "Effect File" from the effect manager.
    void LoadEffectFile();
    // Gives each emitter state a drawable and hands it the particles; force
    // also refreshes texture, blend mode, visibility and transform.
    void SyncEmitterDrawables(bool force);
    // A GenMap for this object's GenMap emitters in place of the
    // definition's; an empty name gives the definition's back. Not saved.
    void SetGenMapName(const std::string& name);
    void SetGenMapSize(const vec2& size);
    // True without a definition or when no emitter has a negative duration.
    bool HasOnlyFiniteEmitters() const;

    const std::string& GetEffectFile() const { return m_EffectFile; }
    float GetTimeMultiplier() const { return m_TimeMultiplier; }
    const std::shared_ptr<CEffectInstance2D>& GetDefinition() const { return m_Definition; }
    const SEffectState& GetState() const { return m_State; }
    const std::vector<std::shared_ptr<IGfxParticleEmitter2D>>& GetEmitterDrawables() const { return m_Drawables; }
    bool HasFlag(uint32_t flag) const { return (m_ObjectFlags & flag) != 0; }
    bool IsPropertySuppressed(const std::string& name, const std::string& group) const
    {
        return m_Hints.IsSuppressed(group, name);
    }

private:
    void SetFlag(uint32_t flag, bool on);
    // A fresh state at the object's place, emitting and alive.
    void RestartState();
    // The start shared by Play and a load that found "Playing": the state,
    // the warm-up of "Offset Start" and the layer.
    void Start();
    // The trigger, then the action lists of the event.
    void RaiseEvent(const char* name);
    // Playing an effect that ends by itself: one that does not loop and has
    // only finite emitters, or one whose emitters were stopped.
    bool RunsOut() const;

    float m_TimeMultiplier = 1.0f;
    std::string m_EffectFile;
    std::shared_ptr<CEffectInstance2D> m_Definition;
    SEffectState m_State;
    std::vector<std::shared_ptr<IGfxParticleEmitter2D>> m_Drawables;
    CPropertyHints m_Hints;
};

// A copy of source made by the parent's map below the parent (named with
// "_cloned" beside its source). Empty when either is missing, source is no
// particle effect or nothing could be copied.
std::shared_ptr<CParticleEffect2D> CreateParticleEffect2D(const std::shared_ptr<CHierarchyObject>& parent,
                                                          const std::shared_ptr<CHierarchyObject>& source);

// The particle effects of the object's subtree, the object first, then its
// children in order, each before its own children.
std::vector<std::shared_ptr<CParticleEffect2D>> CollectParticleEffects(const std::shared_ptr<CHierarchyObject>& object);

} // namespace Kelvo
