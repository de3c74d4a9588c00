#include "minigames/library/collection_a/MeterMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "graphics/interface/IGfxObject.h"
#include "minigames/framework/MapObjectsOfType.h"
#include "minigames/framework/SoundFileFilter.h"
#include "scenario/Scenario.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CMeter, 0)
KELVO_REGISTER_CLASS(CMeterSlider, 0)
KELVO_REGISTER_CLASS(CMeterMinigame, 0)

namespace {

// A move always lasts this long, whatever its length.
constexpr float kMoveSeconds = 1.0f;
constexpr float kScrollUnitsPerTextureUnit = 100.0f;

// A meter without proper values counts none, so it is never solved: the end
// of a move and the load read the same stored progress alike.
bool HasReachedLastProperValue(const std::vector<int32_t>& values, int32_t last)
{
    // Widened: a stored count at the int maximum must not overflow.
    return !values.empty() && static_cast<size_t>(static_cast<int64_t>(last) + 1) >= values.size();
}

} // namespace

// ---- the meter ----

bool CMeter::DeclareClass(CClassDeclaration<CMeter>& c)
{
    using C = CMeter;
    c.Field<&C::m_ScrollPosition>("Scroll Position")
        .Describe("Use this field to check proper Start and End Scroll Position");
    c.Field<&C::m_StartScrollPosition>("Start Scroll Position")
        .Describe("Position of the first element on your texture. Note: you can use Scroll Position field to easily "
                  "determine proper start value.");
    c.Field<&C::m_EndScrollPosition>("End Scroll Position")
        .Describe("Position of the last element on your texture. Note: you can use Scroll Position field to easily "
                  "determine proper end value.");
    c.Field<&C::m_NumberOfSteps>("Number of Steps").Describe("Number of steps between start and end positions.");
    c.Field<&C::m_ProperStepsValues>("Proper Steps Values")
        .Describe("Proper steps that player must set on the meter to finish the game.");
    c.Field<&C::m_ProperStepsScenarios>("Proper Steps Scenarios")
        .Describe("Optional scenarios that should be played when the player sets a proper step value.");
    c.Field<&C::m_ProperStepSound>("Proper Step Sound").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kMinigameSoundFilter);
    c.Field<&C::m_CurrentStep>("Current Step").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_ToScroll>("To Scroll").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_ToScrollTotal>("To Scroll Total").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_ToScrollLeft>("To Scroll Left").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_ToLastProperStep>("To Last Proper Step").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_NextStep>("Next Step").Flags(FIELD_FLAG_MARKED);
    return true;
}

CMeter::CMeter() = default;

CMeter::~CMeter() = default;

void CMeter::ApplyWindow()
{
    const std::shared_ptr<IGfxImage2D>& image = GetImage();
    if (!image)
        return;
    const std::array<float, 4> window = GetUVRect();
    const float shift = m_ScrollPosition / kScrollUnitsPerTextureUnit;
    image->SetTexRect(window[0] + shift, window[1], window[2] + shift, window[3]);
}

void CMeter::OnLoad()
{
    CUVPanel::OnLoad();
    // No steps give no step size rather than a division by zero.
    m_StepSize = m_NumberOfSteps == 0
                     ? 0.0f
                     : (m_EndScrollPosition - m_StartScrollPosition) / static_cast<float>(m_NumberOfSteps);
    // Solved is not stored: a meter saved after its last proper value (before
    // the minigame saw it) is solved again from the stored progress.
    if (HasReachedLastProperValue(m_ProperStepsValues, m_ToLastProperStep))
        m_Solved = true;
    ApplyWindow();
}

void CMeter::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CUVPanel::OnPropertyChanged(field);
    const std::shared_ptr<IGfxImage2D>& image = GetImage();
    if (!image || !field)
        return;
    if (IsNoTextureClampField(field))
        image->SetTextureWrapped(false);
    else if (IsCoordsField(field) || IsField<&CMeter::m_ScrollPosition>(field))
        ApplyWindow();
}

bool CMeter::ScrollBySteps(uint32_t steps, bool down)
{
    if (m_ToScroll > 0.0f)
        return false;
    if (down) {
        // Below step 0 the unsigned step would wrap round.
        if (steps > m_CurrentStep)
            return false;
        m_NextStep = m_CurrentStep - steps;
        m_ToScrollLeft = true;
    } else {
        if (static_cast<uint64_t>(m_CurrentStep) + steps > m_NumberOfSteps)
            return false;
        m_NextStep = m_CurrentStep + steps;
        m_ToScrollLeft = false;
    }
    m_ToScroll = static_cast<float>(steps) * m_StepSize;
    m_ToScrollTotal = m_ToScroll;
    return true;
}

void CMeter::Update(float seconds)
{
    CUVPanel::Update(seconds);
    if (!GetImage() || !(m_ToScroll > 0.0f))
        return;
    const float distance = std::min(m_ToScrollTotal * seconds / kMoveSeconds, m_ToScroll);
    m_ToScroll -= distance;
    m_ScrollPosition += m_ToScrollLeft ? -distance : distance;
    ApplyWindow();
    if (m_ToScroll <= 0.0f)
        EndMove();
}

void CMeter::EndMove()
{
    m_CurrentStep = m_NextStep;
    // Widened: a stored count at the int maximum must not overflow.
    const auto next = static_cast<size_t>(static_cast<int64_t>(m_ToLastProperStep) + 1);
    if (next < m_ProperStepsValues.size() && m_ProperStepsValues[next] >= 0 &&
        static_cast<uint32_t>(m_ProperStepsValues[next]) == m_NextStep) {
        m_ToLastProperStep = static_cast<int32_t>(next);
        if (!m_ProperStepSound.empty())
            PlaySoundByName(m_ProperStepSound);
        if (next < m_ProperStepsScenarios.size())
            if (std::shared_ptr<CScenario> scenario = m_ProperStepsScenarios[next].Get())
                scenario->Play();
    }
    if (HasReachedLastProperValue(m_ProperStepsValues, m_ToLastProperStep))
        m_Solved = true;
}



void CMeter::PlayRemainingStepScenarios()
{
    for (auto i = static_cast<size_t>(static_cast<int64_t>(m_ToLastProperStep) + 1); i < m_ProperStepsScenarios.size();
         ++i)
        if (std::shared_ptr<CScenario> scenario = m_ProperStepsScenarios[i].Get())
            scenario->Play();
}

// ---- the slider ----

bool CMeterSlider::DeclareClass(CClassDeclaration<CMeterSlider>& c)
{
    using C = CMeterSlider;
    c.Field<&C::m_NumberOfSteps>("Number of Steps").Describe("Number of slider steps.");
    c.Field<&C::m_DistanceBetweenSteps>("Distance Between Steps").Describe("Distance between steps in pixels.");
    c.Field<&C::m_ConnectedMeter>("Connected Meter");
    c.Field<&C::m_ConnectedMeterSteps>("Connected Meter Steps").Describe("Number of steps to scroll on connected meter.");
    c.Field<&C::m_CurrentStep>("Current Step").Flags(FIELD_FLAG_MARKED);
    c.Function("SlideLeft", &C::SlideLeft);
    c.Function("SlideRight", &C::SlideRight);
    return true;
}

void CMeterSlider::Slide(bool left)
{
    if (IsFlying())
        return;
    std::shared_ptr<CMeter> meter = m_ConnectedMeter.Get();
    if (!meter)
        return;
    const vec2 from = GetPosition();
    const auto distance = static_cast<float>(m_DistanceBetweenSteps);
    vec2 target = from;
    if (left) {
        if (m_CurrentStep == 0 || !meter->ScrollBySteps(m_ConnectedMeterSteps, true))
            return;
        --m_CurrentStep;
        target.x -= distance;
    } else {
        if (m_CurrentStep >= m_NumberOfSteps || !meter->ScrollBySteps(m_ConnectedMeterSteps, false))
            return;
        ++m_CurrentStep;
        target.x += distance;
    }
    StartFlight(from, target, kMoveSeconds, false, 0);
}

// ---- the minigame ----

bool CMeterMinigame::DeclareClass(CClassDeclaration<CMeterMinigame>&)
{
    return true;
}

void CMeterMinigame::InitMinigame()
{
    std::vector<std::shared_ptr<CMeter>> meters = FindMapObjectsOfType<CMeter>(GetHierarchy());
    if (!meters.empty())
        m_Meter = meters.front();
}

void CMeterMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    if (IsInToolsMap() || !IsActive())
        return;
    std::shared_ptr<CMeter> meter = m_Meter.Get();
    if (meter && meter->IsSolved())
        FinishMinigame();
}

void CMeterMinigame::PerformSkip()
{
    std::shared_ptr<CMeter> meter = m_Meter.Get();
    if (!meter)
        return;
    meter->PlayRemainingStepScenarios();
    FinishMinigame();
}

} // namespace Kelvo
