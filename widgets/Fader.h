// A panel whose opacity flickers on its own: while active, each frame sets
// the alpha of its colour along a sum of three sine waves with random
// phases, between a minimum and a maximum, optionally dying down over a
// damping time.
#pragma once

#include "widgets/Panel.h"

namespace Kelvo {

enum : uint32_t
{
    OBJECT_FLAG_FADER_ACTIVE = 0x2000,
};

class CFader : public CPanel
{
    KELVO_DECLARE_CLASS(CFader, CPanel)

public:
    CFader();
    ~CFader() override;

    // The setters store the value as given: no clamping, no notification.
    virtual void SetActive(bool active);
    virtual void SetDampingTime(float seconds);
    virtual void SetMinFade(float value);
    virtual void SetMaxFade(float value);

    void Update(float seconds) override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void ConfigureEditorFields() override;

    bool IsActive() const { return (m_ObjectFlags & OBJECT_FLAG_FADER_ACTIVE) != 0; }
    float GetMinFade() const { return m_MinFade; }
    float GetMaxFade() const { return m_MaxFade; }
    float GetAmplitudeFactor() const { return m_AmplitudeFactor; }
    float GetActiveTime() const { return m_ActiveTime; }

private:
    void UpdateAmplitudeFactor();
    // Random phases and the amplitude factor, for a fader loaded or made at run time.
    void PrepareWaves();
    void Flicker(float seconds);

    float m_MinFade = 0.0f;
    float m_MaxFade = 1.0f;
    float m_Randomize = 0.0f;
    float m_Frequency = 1.0f;
    float m_PhaseShift = 0.0f;
    float m_DampingTime = 0.0f;
    float m_AmplitudeFactor = 0.0f;
    float m_Phase1 = 0.0f;
    float m_Phase2 = 0.0f;
    float m_ActiveTime = 0.0f;
};

} // namespace Kelvo
