#include "game/map/Waver.h"

#include "core/base/Random.h"
#include "core/hierarchy/HierarchyObject2D.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/DropDownList.h"
#include "logic/actions/ActionLogic.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CWaver, 0)
KELVO_REGISTER_CLASS(CWaver2, 0)
KELVO_REGISTER_CLASS(CWaverElement, 0)

namespace {

// The wave's own pi and the legacy degree conversions, as stored maps expect them.
constexpr float kWavePi = 3.1415927f;
constexpr float kLegacyPi = 3.14f;
constexpr float kDegreesToRadians = 0.017444445f;
// A blend this small, or this close to the plain wave, is over.
constexpr float kBlendDone = 0.01f;
constexpr float kBlendDecay = 0.9995f;

constexpr uint32_t kAffectFlags[] = {WAVER_FLAG_X,       WAVER_FLAG_Y,       WAVER_FLAG_ROTATION, WAVER_FLAG_WIDTH,
                                     WAVER_FLAG_HEIGHT,  WAVER_FLAG_SCALE_X, WAVER_FLAG_SCALE_Y,  WAVER_FLAG_ALPHA};
constexpr uint32_t kAffectBits[] = {WAVE_AFFECT_X,      WAVE_AFFECT_Y,       WAVE_AFFECT_ROTATION, WAVE_AFFECT_WIDTH,
                                    WAVE_AFFECT_HEIGHT, WAVE_AFFECT_SCALE_X, WAVE_AFFECT_SCALE_Y,  WAVE_AFFECT_ALPHA};

// Everything but alpha moves in the object's own units.
constexpr uint32_t kShapeFlags = WAVER_FLAG_X | WAVER_FLAG_Y | WAVER_FLAG_ROTATION | WAVER_FLAG_WIDTH |
                                 WAVER_FLAG_HEIGHT | WAVER_FLAG_SCALE_X | WAVER_FLAG_SCALE_Y;

std::shared_ptr<CDropDownList> WaverElementChoices()
{
    return ClassNameChoices("CWaverElement");
}

bool IsMapPaused(const CHierarchyObject& object)
{
    std::shared_ptr<IHierarchy> map = object.GetHierarchy();
    return map && map->IsEditorHierarchy();
}

// The changed component of a pair: both, one or neither.
vec2 Offset(vec2 saved, vec2 current, float value, bool first, bool second)
{
    if (first && second)
        return {saved.x + value, saved.y + value};
    if (first)
        return {saved.x + value, current.y};
    if (second)
        return {current.x, saved.y + value};
    return current;
}

} // namespace

SWaveBase SaveWaveBase(CHierarchyObject2D& object)
{
    SWaveBase base;
    base.m_Color = object.GetColor();
    base.m_Position = object.GetPosition();
    base.m_Size = {object.GetWidth(), object.GetHeight()};
    base.m_Rotation = object.GetRotation();
    base.m_Scale = object.GetScale();
    return base;
}

void ApplyWaveTo(CHierarchyObject2D& object, const SWaveBase& base, float value, uint32_t affect)
{
    const bool x = (affect & WAVE_AFFECT_X) != 0;
    const bool y = (affect & WAVE_AFFECT_Y) != 0;
    if (x || y)
        object.SetPosition(Offset(base.m_Position, object.GetPosition(), value, x, y));
    if ((affect & WAVE_AFFECT_ROTATION) != 0)
        object.SetRotation(base.m_Rotation + value * kDegreesToRadians);
    if ((affect & WAVE_AFFECT_WIDTH) != 0)
        object.SetWidth(base.m_Size.x + value);
    if ((affect & WAVE_AFFECT_HEIGHT) != 0)
        object.SetHeight(base.m_Size.y + value);
    if ((affect & WAVE_AFFECT_ALPHA) != 0) {
        color tint = object.GetColor();
        tint.a = base.m_Color.a + value;
        object.SetColor(tint);
    }
    const bool scaleX = (affect & WAVE_AFFECT_SCALE_X) != 0;
    const bool scaleY = (affect & WAVE_AFFECT_SCALE_Y) != 0;
    if (scaleX || scaleY)
        object.SetScale(Offset(base.m_Scale, object.GetScale(), value, scaleX, scaleY));
}

// ---- the wave ----

cWaveBody::cWaveBody()
{
    m_ObjectFlags |= WAVER_FLAG_ACTIVE;
}

cWaveBody::~cWaveBody() = default;

void cWaveBody::SetActive(bool active)
{
    m_ObjectFlags = active ? (m_ObjectFlags | WAVER_FLAG_ACTIVE) : (m_ObjectFlags & ~WAVER_FLAG_ACTIVE);
}

void cWaveBody::AddChange(float time, float frequency, float amplitude, uint32_t which, float delay)
{
    SWaverPendingChange change;
    change.m_Remaining = time;
    change.m_Frequency = frequency;
    change.m_Amplitude = amplitude;
    change.m_Which = which;
    change.m_Countdown = delay;
    m_Changes.push_back(change);
}

void cWaveBody::OnHierarchyActivated()
{
    CHierarchyObject::OnHierarchyActivated();
    m_AppliedAmplitude = m_Amplitude;
    m_Blend = 0.0f;
}

void cWaveBody::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CHierarchyObject::OnPropertyChanged(field);
    if (IsField<&cWaveBody::m_Randomize>(field))
        m_Randomize = std::clamp(m_Randomize, 0.0f, 1.0f);
    if (IsField<&cWaveBody::m_Amplitude>(field) || IsField<&cWaveBody::m_Randomize>(field))
        m_AmplMultiplier = 1.0f / (m_Randomize * m_Randomize + m_Randomize + 1.0f);
    m_Affect &= ~static_cast<uint32_t>(WAVE_AFFECT_X | WAVE_AFFECT_Y | WAVE_AFFECT_ROTATION | WAVE_AFFECT_WIDTH |
                                       WAVE_AFFECT_HEIGHT | WAVE_AFFECT_SCALE_X | WAVE_AFFECT_SCALE_Y |
                                       WAVE_AFFECT_ALPHA);
    for (size_t i = 0; i < std::size(kAffectFlags); ++i)
        if ((m_ObjectFlags & kAffectFlags[i]) != 0)
            m_Affect |= kAffectBits[i];
    m_ObjectFlags |= WAVER_FLAG_ROTATION_FIXED;
}

float cWaveBody::WaveAt(float time, float amplitude) const
{
    const float d = 2.0f * kWavePi * (m_PhaseShift + time);
    const float r = m_Randomize;
    const float wave = std::sin(d) + r * std::sin(m_Phase1 + 0.5f * d) + r * r * std::sin(m_Phase2 + 0.33333f * d);
    return wave * m_AmplMultiplier * amplitude + m_AmplitudeOffset;
}

void cWaveBody::StartWave()
{
    if (!m_Initialised && m_AutoChangeTime != 0.0f)
        AddChange(m_AutoChangeTime, m_NewFrequency, m_NewAmplitude, WAVER_CHANGE_FREQUENCY | WAVER_CHANGE_AMPLITUDE,
                  m_AutoChangeTime);
    m_Phase1 = RandomUnit() * 2.0f * kWavePi;
    m_Phase2 = RandomUnit() * 2.0f * kWavePi;
    m_Initialised = true;
    m_AppliedAmplitude = m_Amplitude;
}

void cWaveBody::RunChanges(float seconds)
{
    for (size_t i = 0; i < m_Changes.size();) {
        SWaverPendingChange& change = m_Changes[i];
        if (!change.m_Started) {
            change.m_Countdown -= seconds;
            if (change.m_Countdown > 0.0f) {
                ++i;
                continue;
            }
            change.m_StartAmplitude = m_Amplitude;
            change.m_StartFrequency = m_Frequency;
            change.m_Started = true;
            change.m_Countdown = change.m_Remaining;
        }
        change.m_Remaining -= seconds;
        const float duration = change.m_Countdown;
        const float progress =
            duration == 0.0f ? 1.0f : std::min(1.0f, 1.0f - change.m_Remaining / duration);
        // Copies: the setters may be overridden to queue more changes.
        const SWaverPendingChange now = change;
        if ((now.m_Which & WAVER_CHANGE_AMPLITUDE) != 0)
            SetAmplitude(now.m_StartAmplitude + progress * (now.m_Amplitude - now.m_StartAmplitude));
        if ((now.m_Which & WAVER_CHANGE_FREQUENCY) != 0)
            SetFrequency(now.m_StartFrequency + progress * (now.m_Frequency - now.m_StartFrequency));
        if (i < m_Changes.size() && now.m_Remaining <= 0.0f)
            m_Changes.erase(m_Changes.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

bool cWaveBody::AdvanceWave(float seconds, float& value)
{
    if (IsMapPaused(*this) || !IsActive())
        return false;
    const float previousTime = m_Time;
    m_Time += seconds * m_Frequency;
    if (!HasWaveTargets())
        return false;
    RunChanges(seconds);
    if (m_AppliedAmplitude != m_Amplitude && m_Initialised) {
        m_AppliedAmplitude = m_Amplitude;
        if (m_Blend == 0.0f)
            m_Blend = 1.0f;
    }
    if (m_AppliedAmplitude != m_Amplitude)
        return false;

    const float wave = WaveAt(m_Time, m_Amplitude);
    if (m_Blend == 0.0f) {
        value = wave;
    } else {
        // Carries on from the last value by the wave's step, drifting onto the wave.
        const float before = WaveAt(previousTime, m_Amplitude);
        value = wave * (1.0f - m_Blend) + m_Blend * ((wave - before) + m_LastValue);
        if (m_Blend <= kBlendDone || std::fabs(value - wave) < kBlendDone)
            m_Blend = 0.0f;
        else if ((m_LastValue < value && value < wave) || (wave < value && value < m_LastValue))
            m_Blend *= kBlendDecay;
    }
    m_LastValue = value;
    return true;
}

// ---- CWaver ----

bool CWaver::DeclareClass(CClassDeclaration<CWaver>& c)
{
    using C = CWaver;
    DeclareListField(c.Type(), "Objects", reinterpret_cast<uintptr_t>(&WaverElementChoices));
    DeclareWaveFields(c);
    c.Flag<&C::m_ObjectFlags, WAVER_FLAG_ROTATION_FIXED>("Rotation Fixed").Flags(FIELD_FLAG_MARKED);
    return true;
}

CWaver::CWaver() = default;
CWaver::~CWaver() = default;

void CWaver::AddChange(const SWaverChange& change)
{
    AddChange(change.m_Time, change.m_Frequency, change.m_Amplitude, change.m_Mask, change.m_Delay);
}

void CWaver::CollectElements(std::vector<std::weak_ptr<CWaverElement>>& elements)
{
    std::shared_ptr<CHierarchyObjectCollection> found = FindObjectsByNamePrefixOfType(
        GetSelf(), GetTypeInfo()->FindField("Objects", ""), CWaverElement::GetStaticTypeInfo());
    if (!found)
        return;
    for (const std::shared_ptr<CHierarchyObject>& object : found->GetObjects())
        if (auto element = std::dynamic_pointer_cast<CWaverElement>(object))
            elements.push_back(element);
}

void CWaver::OnLoad()
{
    cWaveBody::OnLoad();
    if ((m_ObjectFlags & WAVER_FLAG_ROTATION_FIXED) == 0 && (m_ObjectFlags & kShapeFlags) == WAVER_FLAG_ROTATION)
        m_Amplitude = m_Amplitude / kLegacyPi * 180.0f;
    m_ObjectFlags |= WAVER_FLAG_ROTATION_FIXED;
    StartWave();
    m_Elements.clear();
    CollectElements(m_Elements);
}

void CWaver::Update(float seconds)
{
    cWaveBody::Update(seconds);
    float value = 0.0f;
    if (!AdvanceWave(seconds, value))
        return;
    for (const std::weak_ptr<CWaverElement>& weak : m_Elements)
        if (std::shared_ptr<CWaverElement> element = weak.lock())
            element->ApplyWave(value, m_Affect);
}

// ---- CWaver2 ----

bool CWaver2::DeclareClass(CClassDeclaration<CWaver2>& c)
{
    using C = CWaver2;
    c.Field<&C::m_ObjectsList>("Objects List");
    DeclareWaveFields(c);
    return true;
}

CWaver2::CWaver2() = default;
CWaver2::~CWaver2() = default;

void CWaver2::OnLoad()
{
    cWaveBody::OnLoad();
    m_Saved.clear();
    for (const reference_ptr<CHierarchyObject2D>& entry : m_ObjectsList) {
        std::shared_ptr<CHierarchyObject2D> object = entry.Get();
        SWaveBase base;
        if (object)
            base = SaveWaveBase(*object);
        else
            base.m_Scale = {0.0f, 0.0f};
        m_Saved.push_back(base);
    }
    StartWave();
}

void CWaver2::Update(float seconds)
{
    cWaveBody::Update(seconds);
    float value = 0.0f;
    if (!AdvanceWave(seconds, value))
        return;
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (map && map->IsFinishingAnimations())
        return;
    m_Affect |= WAVE_AFFECT_DISPLACED;
    ApplyToObjects(value);
}

void CWaver2::ApplyToObjects(float value)
{
    // The list may have grown since the states were saved: later entries have none.
    const size_t count = std::min(m_ObjectsList.size(), m_Saved.size());
    for (size_t i = 0; i < count; ++i)
        if (std::shared_ptr<CHierarchyObject2D> object = m_ObjectsList[i].Get())
            ApplyWaveTo(*object, m_Saved[i], value, m_Affect);
}

bool CWaver2::IsBusy(float& key)
{
    if ((m_Affect & WAVE_AFFECT_DISPLACED) != 0)
        return true;
    return cWaveBody::IsBusy(key);
}

void CWaver2::FinishAnimations()
{
    cWaveBody::FinishAnimations();
    // Only displaced objects go back: the saved states of untouched ones may be stale.
    if ((m_Affect & WAVE_AFFECT_DISPLACED) == 0)
        return;
    m_Affect &= ~static_cast<uint32_t>(WAVE_AFFECT_DISPLACED);
    ApplyToObjects(0.0f);
}

// ---- CWaverElement ----

bool CWaverElement::DeclareClass(CClassDeclaration<CWaverElement>& c)
{
    using C = CWaverElement;
    c.Field<&C::m_Object>("Object");
    c.Field<&C::m_SavedPos>("Saved Pos").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_SavedSize>("Saved Size").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_SavedRot>("Saved Rot").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_SavedScale>("Saved Scale").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_SavedColor>("Saved Color").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_TargetSaved>("Target Saved").Flags(FIELD_FLAG_MARKED);
    return true;
}

CWaverElement::CWaverElement() = default;
CWaverElement::~CWaverElement() = default;

void CWaverElement::OnLoad()
{
    CHierarchyObject::OnLoad();
    if (IsMapPaused(*this) || m_TargetSaved)
        return;
    std::shared_ptr<CHierarchyObject2D> object = m_Object.Get();
    if (!object)
        return;
    const SWaveBase base = SaveWaveBase(*object);
    m_SavedPos = base.m_Position;
    m_SavedSize = base.m_Size;
    m_SavedRot = base.m_Rotation;
    m_SavedScale = base.m_Scale;
    m_SavedColor = base.m_Color;
    m_TargetSaved = true;
}

void CWaverElement::ApplyWave(float value, uint32_t affect)
{
    std::shared_ptr<CHierarchyObject2D> object = m_Object.Get();
    if (!object)
        return;
    SWaveBase base;
    base.m_Position = m_SavedPos;
    base.m_Size = m_SavedSize;
    base.m_Rotation = m_SavedRot;
    base.m_Scale = m_SavedScale;
    base.m_Color = m_SavedColor;
    ApplyWaveTo(*object, base, value, affect);
}

} // namespace Kelvo
