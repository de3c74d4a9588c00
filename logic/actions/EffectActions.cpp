#include "logic/actions/EffectActions.h"

#include "core/base/Random.h"
#include "core/reflection/ClassDeclaration.h"
#include "logic/actions/EffectTargets.h"
#include "widgets/Fader.h"

#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CPlayFXAction, 0)
KELVO_REGISTER_CLASS(CStopFXAction, 0)
KELVO_REGISTER_CLASS(CTriggerFaderAction, 0)
KELVO_REGISTER_CLASS(CTriggerWaverAction, 0)
KELVO_REGISTER_CLASS(CChangeClothParams, 0)
KELVO_REGISTER_CLASS(CForceImpulseAction, 0)
KELVO_REGISTER_CLASS(CMoveObjectAction, 0)
KELVO_REGISTER_CLASS(CToggleGlimmeringAction, 0)

namespace {

const char* const kParticleEffectClass = "CParticleEffect2D";

} // namespace

bool CPlayFXAction::DeclareClass(CClassDeclaration<CPlayFXAction>& c)
{
    c.Field<&CPlayFXAction::m_Particle>("Particle").Describe("Target ParticleEffect to be played by this action.");
    return true;
}

bool CPlayFXAction::Execute()
{
    auto effect = TargetAs<IParticleEffectControl>(m_Particle.Get(), kParticleEffectClass);
    if (!effect)
        return false;
    effect->RestartEmitters();
    return true;
}

bool CStopFXAction::DeclareClass(CClassDeclaration<CStopFXAction>& c)
{
    using C = CStopFXAction;
    c.Field<&C::m_Particle>("Particle").Describe("Select a ParticleEffect to be stopped by this action.");
    c.Field<&C::m_StopOnlyEmitters>("Stop only emitters")
        .Describe("When selected, only particle emitters will be stopped. Already generated particles will remain in "
                  "the game until they expire.");
    return true;
}

bool CStopFXAction::Execute()
{
    auto effect = TargetAs<IParticleEffectControl>(m_Particle.Get(), kParticleEffectClass);
    if (!effect)
        return false;
    if (m_StopOnlyEmitters)
        effect->StopEmitters();
    else
        effect->Stop();
    return true;
}

bool CTriggerFaderAction::DeclareClass(CClassDeclaration<CTriggerFaderAction>& c)
{
    using C = CTriggerFaderAction;
    c.Field<&C::m_Activate>("Activate");
    c.Field<&C::m_Fader>("Fader");
    c.Field<&C::m_SetDamping>("Set Damping");
    c.Field<&C::m_DampingTime>("Damping Time");
    c.Field<&C::m_SetFade>("Set Fade");
    c.Field<&C::m_MinimumFade>("Minimum Fade");
    c.Field<&C::m_MaximumFade>("Maximum Fade");
    return true;
}

bool CTriggerFaderAction::Execute()
{
    std::shared_ptr<CFader> fader = m_Fader.Get();
    if (!fader)
        return false;
    fader->SetActive(m_Activate);
    if (m_SetFade) {
        fader->SetMinFade(m_MinimumFade);
        fader->SetMaxFade(m_MaximumFade);
    }
    if (m_SetDamping)
        fader->SetDampingTime(m_DampingTime);
    return true;
}

bool CTriggerWaverAction::DeclareClass(CClassDeclaration<CTriggerWaverAction>& c)
{
    using C = CTriggerWaverAction;
    c.Field<&C::m_Waver>("Waver");
    c.Field<&C::m_Activate>("Activate");
    c.Field<&C::m_ChangeAmplitude>("Change Amplitude");
    c.Field<&C::m_ChangeFrequency>("Change Frequency");
    c.Field<&C::m_ClearChanges>("Clear waver changes");
    c.Field<&C::m_Amplitude>("Amplitude");
    c.Field<&C::m_Frequency>("Frequency");
    c.Field<&C::m_ChangeTime>("Change Time");
    c.Field<&C::m_ChangeDelay>("Change Delay");
    return true;
}

uint32_t CTriggerWaverAction::ChangeMask() const
{
    return (m_ChangeAmplitude ? WAVER_CHANGE_AMPLITUDE : 0u) | (m_ChangeFrequency ? WAVER_CHANGE_FREQUENCY : 0u);
}

bool CTriggerWaverAction::Execute()
{
    auto waver = TargetAs<IWaverControl>(m_Waver.Get(), "CWaver");
    if (!waver)
        return false;
    waver->SetActive(m_Activate);
    const uint32_t mask = ChangeMask();
    if (m_ClearChanges)
        waver->ClearChanges();
    if (mask != 0)
        waver->AddChange(SWaverChange{m_ChangeTime, m_Frequency, m_Amplitude, mask, m_ChangeDelay});
    return true;
}

bool CChangeClothParams::DeclareClass(CClassDeclaration<CChangeClothParams>& c)
{
    c.Field<&CChangeClothParams::m_Target>("Target");
    c.Field<&CChangeClothParams::m_PointsDescriptionRelative>("Points Description Relative");
    return true;
}

bool CChangeClothParams::Execute()
{
    auto cloth = TargetAs<IClothShape>(m_Target.Get(), "CCloth2D");
    if (!cloth)
        return false;
    cloth->SetPointsDescriptionRelative(m_PointsDescriptionRelative);
    return true;
}

bool CForceImpulseAction::DeclareClass(CClassDeclaration<CForceImpulseAction>& c)
{
    using C = CForceImpulseAction;
    c.Field<&C::m_Target>("Target").Describe("The force will be applied to target PhysicsObject.");
    c.Field<&C::m_RandomizeValue>("Randomize value")
        .Describe("Toggles randomization of the impulse force vector value.");
    c.Field<&C::m_MinValue>("Min value").Describe("Lower bound of the random force value.");
    c.Field<&C::m_MaxValue>("Max value").Describe("Upper bound of the random force value.");
    c.Field<&C::m_Value>("Value").Describe("Fixed value of the generated impulse.");
    c.Field<&C::m_RandomizeDirection>("Randomize direction")
        .Describe("Toggles randomization of the impulse force vector direction.");
    c.Field<&C::m_Direction>("Direction").Describe("Direction vector of the generated impulse.");
    return true;
}

vec2 CForceImpulseAction::DrawForce() const
{
    const float magnitude = m_RandomizeValue ? RandomRange(m_MinValue, m_MaxValue) : m_Value;
    vec2 direction = m_Direction;
    if (m_RandomizeDirection) {
        const float angle = RandomRange(0.0f, 6.2831855f);
        direction = vec2{std::cos(angle), std::sin(angle)};
    }
    const float length = direction.Length();
    if (length == 0.0f)
        return vec2{0.0f, 0.0f};
    return vec2{direction.x / length * magnitude, direction.y / length * magnitude};
}

bool CForceImpulseAction::Execute()
{
    auto body = TargetAs<IForceReceiver>(m_Target.Get(), "CPhysicsObject2D");
    if (!body)
        return false;
    body->AddForce(DrawForce());
    return true;
}

bool CMoveObjectAction::DeclareClass(CClassDeclaration<CMoveObjectAction>& c)
{
    c.Field<&CMoveObjectAction::m_Target>("Target");
    c.Field<&CMoveObjectAction::m_MovesCount>("Moves Count");
    return true;
}

bool CMoveObjectAction::Execute()
{
    std::shared_ptr<CHierarchyObject> target = m_Target.Get();
    if (!target)
        return false;
    int32_t moves = m_MovesCount;
    while (moves > 0 && target->MoveDownInParent())
        --moves;
    while (moves < 0 && target->MoveUpInParent())
        ++moves;
    return true;
}

bool CToggleGlimmeringAction::DeclareClass(CClassDeclaration<CToggleGlimmeringAction>& c)
{
    c.Field<&CToggleGlimmeringAction::m_EnableGlimmering>("Enable Glimmering");
    c.Field<&CToggleGlimmeringAction::m_TargetObject>("Target Object");
    return true;
}

bool CToggleGlimmeringAction::Execute()
{
    auto object = TargetAs<IGlimmeringSwitch>(m_TargetObject.Get(), "CGameObject");
    if (!object)
        return false;
    object->SetGlimmeringEnabled(m_EnableGlimmering);
    return true;
}

} // namespace Kelvo
