// Wavers sway scenery: each frame one smooth, slightly irregular value is
// added to chosen 2D properties (position, rotation, size, scale, alpha) of
// their objects, relative to what the objects held when the map loaded.
// CWaver drives CWaverElement objects, each remembering its target's state;
// CWaver2 lists its targets itself and keeps their states unreflected. Both
// can ease their frequency and amplitude to new values over time.
#pragma once

#include "core/base/MathTypes.h"
#include "core/hierarchy/HierarchyObject2D.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Reference.h"
#include "logic/actions/EffectTargets.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

class CWaverElement;

enum : uint32_t
{
    WAVER_FLAG_ACTIVE = 0x2000,
    WAVER_FLAG_X = 0x4000,
    WAVER_FLAG_Y = 0x8000,
    WAVER_FLAG_ROTATION = 0x10000,
    WAVER_FLAG_WIDTH = 0x20000,
    WAVER_FLAG_HEIGHT = 0x40000,
    WAVER_FLAG_SCALE_X = 0x80000,
    WAVER_FLAG_SCALE_Y = 0x100000,
    WAVER_FLAG_ALPHA = 0x200000,
    // The amplitude is in degrees; older maps stored rotation amplitudes in radians.
    WAVER_FLAG_ROTATION_FIXED = 0x800000,
};

// The packed "Affect" word the value is applied with.
enum : uint32_t
{
    WAVE_AFFECT_X = 0x1,
    WAVE_AFFECT_Y = 0x2,
    WAVE_AFFECT_ROTATION = 0x4,
    WAVE_AFFECT_WIDTH = 0x8,
    WAVE_AFFECT_HEIGHT = 0x10,
    WAVE_AFFECT_SCALE_X = 0x20,
    WAVE_AFFECT_SCALE_Y = 0x40,
    WAVE_AFFECT_ALPHA = 0x80,
    // CWaver2's objects are off their saved state.
    WAVE_AFFECT_DISPLACED = 0x10000000,
};

// What a waved object held at load.
struct SWaveBase
{
    vec2 m_Position{0.0f, 0.0f};
    vec2 m_Size{0.0f, 0.0f};
    vec2 m_Scale{1.0f, 1.0f};
    float m_Rotation = 0.0f;
    color m_Color{0.0f, 0.0f, 0.0f, 0.0f};
};

SWaveBase SaveWaveBase(CHierarchyObject2D& object);
// Sets the affected properties to the saved ones plus the value; rotation
// takes the value as degrees.
void ApplyWaveTo(CHierarchyObject2D& object, const SWaveBase& base, float value, uint32_t affect);

// A change of frequency and amplitude, eased in over its duration once its
// delay has passed.
struct SWaverPendingChange
{
    float m_Remaining = 0.0f;
    float m_Frequency = 0.0f;
    float m_Amplitude = 0.0f;
    uint32_t m_Which = 0;
    // First the start delay, then the duration.
    float m_Countdown = 0.0f;
    float m_StartFrequency = 0.0f;
    float m_StartAmplitude = 0.0f;
    bool m_Started = false;
};

// The wave and its changes, shared by the two wavers (no class of the
// registry: each waver names CHierarchyObject as its base and adds these
// fields to its own table).
class cWaveBody : public CHierarchyObject
{
public:
    cWaveBody();
    ~cWaveBody() override;

    virtual void SetActive(bool active);
    // Stored only; the update blends a new amplitude in.
    virtual void SetAmplitude(float amplitude) { m_Amplitude = amplitude; }
    virtual void SetFrequency(float frequency) { m_Frequency = frequency; }
    virtual void AddChange(float time, float frequency, float amplitude, uint32_t which, float delay);
    virtual void ClearChanges() { m_Changes.clear(); }

    void OnHierarchyActivated() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

    bool IsActive() const { return (m_ObjectFlags & WAVER_FLAG_ACTIVE) != 0; }
    float GetAmplitude() const { return m_Amplitude; }
    float GetFrequency() const { return m_Frequency; }
    float GetAmplitudeMultiplier() const { return m_AmplMultiplier; }
    uint32_t GetAffect() const { return m_Affect; }
    const std::vector<SWaverPendingChange>& GetChanges() const { return m_Changes; }
    // The value at a time (in oscillations) for an amplitude.
    float WaveAt(float time, float amplitude) const;

protected:
    template <class C>
    static void DeclareWaveFields(CClassDeclaration<C>& c)
    {
        c.template Field<&cWaveBody::m_Amplitude>("Amplitude");
        c.template Field<&cWaveBody::m_Randomize>("Randomize");
        c.template Field<&cWaveBody::m_Frequency>("Frequency");
        c.template Field<&cWaveBody::m_PhaseShift>("Phase shift");
        c.template Flag<&cWaveBody::m_ObjectFlags, WAVER_FLAG_ACTIVE>("Active");
        c.template Field<&cWaveBody::m_AmplMultiplier>("Ampl Multipler").Flags(FIELD_FLAG_MARKED);
        c.template Field<&cWaveBody::m_AutoChangeTime>("Auto Change Time");
        c.template Field<&cWaveBody::m_NewFrequency>("New Frequency");
        c.template Field<&cWaveBody::m_NewAmplitude>("New Amplitude");
        c.template Field<&cWaveBody::m_AmplitudeOffset>("Amplitude Offset");
        c.Group("Affect");
        c.template Flag<&cWaveBody::m_ObjectFlags, WAVER_FLAG_X>("X");
        c.template Flag<&cWaveBody::m_ObjectFlags, WAVER_FLAG_Y>("Y");
        c.template Flag<&cWaveBody::m_ObjectFlags, WAVER_FLAG_ROTATION>("Rotation");
        c.template Flag<&cWaveBody::m_ObjectFlags, WAVER_FLAG_WIDTH>("Width");
        c.template Flag<&cWaveBody::m_ObjectFlags, WAVER_FLAG_HEIGHT>("Height");
        c.template Flag<&cWaveBody::m_ObjectFlags, WAVER_FLAG_SCALE_X>("Scale X");
        c.template Flag<&cWaveBody::m_ObjectFlags, WAVER_FLAG_SCALE_Y>("Scale Y");
        c.template Flag<&cWaveBody::m_ObjectFlags, WAVER_FLAG_ALPHA>("Alpha");
        c.Group("");
        c.template Field<&cWaveBody::m_Affect>("Affect").Flags(FIELD_FLAG_MARKED);
    }

    // The automatic change (first load only), the random phases and the
    // applied amplitude.
    void StartWave();
    // One frame of the wave; false when nothing is to be applied, else the
    // value to apply.
    bool AdvanceWave(float seconds, float& value);
    // Whether there is anything to apply the value to.
    virtual bool HasWaveTargets() const = 0;

    float m_Amplitude = 0.0f;
    float m_Randomize = 0.0f;
    float m_Frequency = 0.0f;
    float m_PhaseShift = 0.0f;
    float m_AmplMultiplier = 0.0f;
    float m_AutoChangeTime = 0.0f;
    float m_NewFrequency = 0.0f;
    float m_NewAmplitude = 0.0f;
    float m_AmplitudeOffset = 0.0f;
    uint32_t m_Affect = 0;

    float m_AppliedAmplitude = 0.0f;
    float m_LastValue = 0.0f;
    float m_Blend = 0.0f;
    float m_Phase1 = 0.0f;
    float m_Phase2 = 0.0f;
    bool m_Initialised = false;
    float m_Time = 0.0f;
    std::vector<SWaverPendingChange> m_Changes;

private:
    void RunChanges(float seconds);
};

class CWaver : public cWaveBody, public IWaverControl
{
    KELVO_DECLARE_CLASS(CWaver, CHierarchyObject)

public:
    CWaver();
    ~CWaver() override;

    using cWaveBody::AddChange;
    void SetActive(bool active) override { cWaveBody::SetActive(active); }
    void ClearChanges() override { cWaveBody::ClearChanges(); }
    void AddChange(const SWaverChange& change) override;
    // Appends the CWaverElement objects named under "Objects".
    virtual void CollectElements(std::vector<std::weak_ptr<CWaverElement>>& elements);

    void Update(float seconds) override;
    void OnLoad() override;

    const std::vector<std::weak_ptr<CWaverElement>>& GetElements() const { return m_Elements; }

protected:
    bool HasWaveTargets() const override { return !m_Elements.empty(); }

private:
    std::vector<std::weak_ptr<CWaverElement>> m_Elements;
};

class CWaver2 : public cWaveBody
{
    KELVO_DECLARE_CLASS(CWaver2, CHierarchyObject)

public:
    CWaver2();
    ~CWaver2() override;

    void Update(float seconds) override;
    void OnLoad() override;
    bool IsBusy(float& key) override;
    void FinishAnimations() override;

protected:
    bool HasWaveTargets() const override { return !m_ObjectsList.empty(); }

private:
    void ApplyToObjects(float value);

    std::vector<reference_ptr<CHierarchyObject2D>> m_ObjectsList;
    // One per "Objects List" entry, in its order.
    std::vector<SWaveBase> m_Saved;
};

class CWaverElement : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CWaverElement, CHierarchyObject)

public:
    CWaverElement();
    ~CWaverElement() override;

    // Nothing when "Object" does not resolve.
    virtual void ApplyWave(float value, uint32_t affect);

    void OnLoad() override;

    bool IsTargetSaved() const { return m_TargetSaved; }

private:
    reference_ptr<CHierarchyObject2D> m_Object;
    vec2 m_SavedPos{0.0f, 0.0f};
    vec2 m_SavedSize{0.0f, 0.0f};
    float m_SavedRot = 0.0f;
    vec2 m_SavedScale{1.0f, 1.0f};
    color m_SavedColor{0.0f, 0.0f, 0.0f, 0.0f};
    bool m_TargetSaved = false;
};

} // namespace Kelvo
