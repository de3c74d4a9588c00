// Actions that switch visual effects and move things: particle effects,
// fader panels, wavers, cloths, physics pushes, sibling order and the
// glimmering of game objects. Each answers false and changes nothing when its
// target does not resolve to an object of the class it needs.
#pragma once

#include "core/base/MathTypes.h"
#include "logic/actions/ActionLogic.h"
#include "widgets/Fader.h"

#include <cstdint>
#include <string>

namespace Kelvo {

class CPlayFXAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CPlayFXAction, CActionLogic)

public:
    // Restarts the emitters too, so an effect stopped to its emitters plays again.
    bool Execute() override;

    reference_ptr<CHierarchyObject> m_Particle;
};

class CStopFXAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CStopFXAction, CActionLogic)

public:
    bool Execute() override;

    reference_ptr<CHierarchyObject> m_Particle;
    bool m_StopOnlyEmitters = false;
};

class CTriggerFaderAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CTriggerFaderAction, CActionLogic)

public:
    // Switches the fader every time, then stores the chosen values as given.
    bool Execute() override;

    bool m_Activate = true;
    reference_ptr<CFader> m_Fader;
    bool m_SetDamping = false;
    float m_DampingTime = 0.0f;
    bool m_SetFade = false;
    float m_MinimumFade = 0.0f;
    float m_MaximumFade = 0.0f;
};

class CTriggerWaverAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CTriggerWaverAction, CActionLogic)

public:
    // Switches the waver, drops its pending changes when asked, then queues
    // one change unless neither value is to change.
    bool Execute() override;

    // WAVER_CHANGE_* of the chosen switches.
    uint32_t ChangeMask() const;

    reference_ptr<CHierarchyObject> m_Waver;
    bool m_Activate = true;
    bool m_ChangeAmplitude = false;
    bool m_ChangeFrequency = false;
    bool m_ClearChanges = false;
    float m_Amplitude = 0.0f;
    float m_Frequency = 0.0f;
    float m_ChangeTime = 0.0f;
    float m_ChangeDelay = 0.0f;
};

class CChangeClothParams : public CActionLogic
{
    KELVO_DECLARE_CLASS(CChangeClothParams, CActionLogic)

public:
    bool Execute() override;

    reference_ptr<CHierarchyObject> m_Target;
    std::string m_PointsDescriptionRelative;
};

class CForceImpulseAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CForceImpulseAction, CActionLogic)

public:
    // A zero direction pushes with a zero force and still counts.
    bool Execute() override;

    // The force of one firing: random parts drawn from the engine's generator.
    vec2 DrawForce() const;

    reference_ptr<CHierarchyObject> m_Target;
    bool m_RandomizeValue = false;
    float m_MinValue = 10000.0f;
    float m_MaxValue = 100000.0f;
    float m_Value = 100000.0f;
    bool m_RandomizeDirection = false;
    vec2 m_Direction{0.0f, 0.0f};
};

class CMoveObjectAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CMoveObjectAction, CActionLogic)

public:
    // Positive counts move later among the siblings, negative earlier; the
    // ends of the list stop it, and it still counts.
    bool Execute() override;

    reference_ptr<CHierarchyObject> m_Target;
    int32_t m_MovesCount = 1;
};

class CToggleGlimmeringAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CToggleGlimmeringAction, CActionLogic)

public:
    bool Execute() override;

    bool m_EnableGlimmering = false;
    reference_ptr<CHierarchyObject> m_TargetObject;
};

} // namespace Kelvo
