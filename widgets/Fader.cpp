#include "widgets/Fader.h"

#include "core/base/Random.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Kelvo {

KELVO_REGISTER_CLASS(CFader, 0)

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Phases have a resolution of a ten-thousandth of a cycle.
constexpr int kPhaseSteps = 10000;

float RandomPhase()
{
    return static_cast<float>(NextRandom() % kPhaseSteps) / static_cast<float>(kPhaseSteps) * 2.0f * kPi;
}

} // namespace

bool CFader::DeclareClass(CClassDeclaration<CFader>& c)
{
    using C = CFader;
    c.Field<&C::m_MinFade>("Min Fade");
    c.Field<&C::m_MaxFade>("Max Fade");
    c.Field<&C::m_Randomize>("Randomize");
    c.Field<&C::m_Frequency>("Frequency");
    c.Field<&C::m_PhaseShift>("Phase shift");
    c.Field<&C::m_DampingTime>("Damping time");
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_FADER_ACTIVE>("Active");
    // Written by the fader itself at load and on range changes.
    c.Field<&C::m_AmplitudeFactor>("Ampl Multipler").Flags(FIELD_FLAG_MARKED);
    return true;
}

CFader::CFader()
{
    m_ObjectFlags |= OBJECT_FLAG_FADER_ACTIVE;
}

CFader::~CFader() = default;

void CFader::SetActive(bool active)
{
    m_ObjectFlags = active ? (m_ObjectFlags | OBJECT_FLAG_FADER_ACTIVE) : (m_ObjectFlags & ~OBJECT_FLAG_FADER_ACTIVE);
}

void CFader::SetDampingTime(float seconds)
{
    m_DampingTime = seconds;
}

void CFader::SetMinFade(float value)
{
    m_MinFade = value;
}

void CFader::SetMaxFade(float value)
{
    m_MaxFade = value;
}

void CFader::UpdateAmplitudeFactor()
{
    m_AmplitudeFactor = 1.0f / (m_Randomize * m_Randomize + m_Randomize + 1.0f);
}

void CFader::PrepareWaves()
{
    m_Phase1 = RandomPhase();
    m_Phase2 = RandomPhase();
    UpdateAmplitudeFactor();
}

// A fader made at run time gets no load; without this its wave would stay flat.
void CFader::PreloadResources(bool fromFile)
{
    CPanel::PreloadResources(fromFile);
    if (!fromFile)
        PrepareWaves();
}

void CFader::OnLoad()
{
    CPanel::OnLoad();
    PrepareWaves();
}

void CFader::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CPanel::OnPropertyChanged(field);
    using C = CFader;
    float* value = nullptr;
    if (IsField<&C::m_MinFade>(field))
        value = &m_MinFade;
    else if (IsField<&C::m_MaxFade>(field))
        value = &m_MaxFade;
    else if (IsField<&C::m_Randomize>(field))
        value = &m_Randomize;
    if (!value)
        return;
    *value = std::clamp(*value, 0.0f, 1.0f);
    UpdateAmplitudeFactor();
}

void CFader::ConfigureEditorFields()
{
    SetNoInputForClass(*this, "CFader");
}

void CFader::Update(float seconds)
{
    CPanel::Update(seconds);
    Flicker(seconds);
}

void CFader::Flicker(float seconds)
{
    if (IsInToolsMap() || !IsActive() || m_Frequency == 0.0f)
        return;
    float swing = m_MaxFade - m_MinFade;
    if (m_DampingTime != 0.0f) {
        if (m_DampingTime < m_ActiveTime)
            return;
        swing *= 1.0f - m_ActiveTime / m_DampingTime;
    }
    if (swing <= 0.0f)
        return;
    m_ActiveTime += seconds;
    const float angle = (m_ActiveTime * m_Frequency + m_PhaseShift) * kPi * 2.0f;
    const float r = m_Randomize;
    const float wave =
        std::sin(angle) + r * std::sin(m_Phase1 + angle * 0.5f) + r * r * std::sin(m_Phase2 + angle * 0.33333f);
    color tint = GetColor();
    tint.a = m_MinFade + swing * 0.5f * (1.0f + m_AmplitudeFactor * wave);
    SetColor(tint);
}

} // namespace Kelvo
