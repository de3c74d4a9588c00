// A timeline: one clock for the tracks among its children. It starts,
// pauses, reverses and stops them together, decides when the timeline has
// ended and then raises its end or loop events, restarts or deletes itself.
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "scenario/ITrackKeyPacking.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CTrack;
struct SEventCallInfo;

enum EScenarioFlags : uint32_t
{
    SCENARIO_FLAG_AUTOSTART_ONCE = 0x40,
    SCENARIO_FLAG_AUTO_LOOP = 0x80,
    SCENARIO_FLAG_AUTOSTART = 0x100,
    SCENARIO_FLAG_PLAYING = 0x4000,
    SCENARIO_FLAG_AUTO_DELETE = 0x80000,
    SCENARIO_FLAG_FORCE_TIME = 0x100000,
    SCENARIO_FLAG_FORWARD = 0x200000,
};

class CScenario : public CHierarchyObject, public ITrackKeyPacking
{
    KELVO_DECLARE_CLASS(CScenario, CHierarchyObject)

public:
    CScenario();

    // The record is ignored.
    virtual void PlayFromEvent(const SEventCallInfo&) { Play(); }
    virtual unsigned GetTrackCount() const { return static_cast<unsigned>(m_Tracks.size()); }
    // Empty out of range.
    virtual std::shared_ptr<CTrack> GetTrack(unsigned index) const;
    virtual void Play();
    virtual void PlayBackward();
    // Only when stopped: a playing scenario keeps its direction.
    virtual void PlayForward();
    virtual void ChangeDirection();
    virtual void SetDirection(bool forward);
    virtual float GetTimeIndicator() const { return m_TimeIndicator; }
    virtual void SetTimeIndicator(float time) { m_TimeIndicator = time; }
    virtual float GetTime() const { return m_Time; }
    // The stored duration, not recomputed.
    virtual float GetDuration() const { return m_Duration; }
    virtual void SetAutoDelete(bool on) { SetFlag(SCENARIO_FLAG_AUTO_DELETE, on); }
    // Applies the tracks' values at t; the clock and the state stay.
    virtual void EvaluateAtTime(float t);
    virtual void Pause() { SetPaused(true); }
    // Only while playing.
    virtual void SetPaused(bool paused);
    virtual void Unpause() { SetPaused(false); }
    virtual void ResetInitState();
    // The start and the end action lists, without triggers or state changes.
    virtual void FireStartAndEndActions();
    // The longest track, 0 without tracks.
    virtual float UpdateDuration();
    virtual void Rewind() { FinishAnimations(); }
    // A seek; reaching the end in the direction of play ends the timeline.
    virtual void SetTime(float t);
    // Only while playing: restarts from the beginning (or the end backward).
    virtual void Replay();
    // Pauses the tracks; the paused state is kept and no event is raised.
    virtual void Stop();
    virtual bool IsPlaying() const { return HasFlag(SCENARIO_FLAG_PLAYING); }
    virtual bool IsPaused() const { return m_Paused; }
    virtual bool IsForwardDirection() const { return HasFlag(SCENARIO_FLAG_FORWARD); }
    // Scales every key time; a scenario of duration 0 is left as it is.
    virtual void ScaleDuration(float newDuration);
    virtual void SetForwardFlag(bool forward) { SetFlag(SCENARIO_FLAG_FORWARD, forward); }
    virtual bool IsAutoLoop() const { return HasFlag(SCENARIO_FLAG_AUTO_LOOP); }
    // A deep copy under the parent, its tracks aimed at the target when one is given.
    virtual std::shared_ptr<CScenario> CloneForTarget(const std::shared_ptr<CHierarchyObject>& parent,
                                                      const std::shared_ptr<CHierarchyObject>& target);
    // Moves the keys and the actions after time `from` by delta, never below 0.
    virtual void ShiftKeysAfter(float from, float delta);
    virtual void SetCheckSkipAllowed(bool check) { m_CheckSkip = check; }
    bool CanPackTrackKeys() const override { return true; }

    // Returns the previous value; callers wind a looped scenario to its end with it.
    bool SetAutoLoop(bool on);
    // The time left to the end; false for a looped or stopped scenario, or one
    // the skip check holds back.
    bool GetRemainingTime(float& out);

    bool IsBusy(float& remaining) override;
    // Winds the timeline to its end.
    void FinishAnimations() override;
    void Update(float seconds) override;
    std::shared_ptr<CClassField> GetLegacyField(const std::string& name, const std::string& group,
                                                bool& wholeValue) override;
    void OnHierarchyActivated() override;
    void OnLoad() override;
    void Destroy() override;
    void AppendChild(const std::shared_ptr<CHierarchyObject>& child) override;
    void RemoveChildAt(int index) override;

protected:
    bool HasFlag(uint32_t flag) const { return (m_ObjectFlags & flag) != 0; }
    void SetFlag(uint32_t flag, bool on);
    // "Forced scenario time" while it is forced, else the recomputed duration.
    float EndTime();
    // The trigger, then the action list of the same name.
    void RaiseEvent(const std::string& name);
    // The end of the timeline: "OnEnd", then removal when auto delete is set.
    void EndAndMaybeDelete();
    void RemoveFromMap();
    void StartTracks(bool forward);
    // A copy of the track list to walk: keys and actions fired on the way may
    // remove the scenario, which empties the list and frees its tracks.
    std::vector<std::shared_ptr<CTrack>> TracksToWalk() const;

    std::vector<std::shared_ptr<CTrack>> m_Tracks;

private:
    float m_TimeIndicator = 0.0f;
    float m_ForcedTime = 10.0f;
    float m_Time = 0.0f;
    float m_Duration = 0.0f;
    bool m_Paused = false;
    bool m_CheckSkip = false;
};

// A scenario whose tracks keep their key objects when saved.
class CScenarioEx : public CScenario
{
    KELVO_DECLARE_CLASS(CScenarioEx, CScenario)

public:
    bool CanPackTrackKeys() const override { return false; }
};

// A private copy of a template scenario under the parent, made by the
// template's map; empty without a map or when the copy is no scenario.
std::shared_ptr<CScenario> CloneScenario(const std::shared_ptr<CScenario>& scenario,
                                         const std::shared_ptr<CHierarchyObject>& parent);

} // namespace Kelvo
