// An inner node of a sound tree: it holds children and turns its timing into
// a queue of steps (an optional random delay, the playing of its children, an
// optional random wait after), run again with fresh draws when looped. This
// kind plays all its children at once.
#pragma once

#include "sound/scripts/ContainerContent.h"
#include "sound/scripts/SoundAction.h"

#include <deque>
#include <memory>
#include <vector>

namespace Kelvo {

class CSoundContainer : public CContainerContent
{
public:
    int GetChildCount() override { return static_cast<int>(m_Children.size()); }
    std::shared_ptr<ISoundInstance> GetChild(int index) override;
    const char* GetTypeName() override { return "CSoundContainer"; }

    void Play() override;
    void Stop() override;
    void ForceEnd() override;
    // The queue holds a step.
    bool IsPlaying() override { return m_Playing; }
    void SetVolume(float volume) override;
    void SetPitch(float pitch) override;
    void SetPan(float pan) override;
    void CollectLoadedSounds(std::vector<std::shared_ptr<ISoundLow>>& sounds) override;
    void CollectFileNames(std::vector<std::string>& names) override;
    void Update(float seconds) override;
    void LoadSamples() override;
    void UnloadSamples() override;
    std::shared_ptr<ISoundInstance> Clone(bool share) override;
    bool Load(const std::shared_ptr<IXMLNode>& element, bool flag) override;
    bool Save(const std::shared_ptr<IXMLNode>& element) override;
    void StopLooping() override;
    void SetPaused(bool paused) override;
    void SetFadeInTime(float seconds) override;
    void SetFadeOutTime(float seconds) override;
    void SetForcedEndTime(float seconds) override;
    void SetMixVolume(float volume) override;
    void SetSerial(int serial) override;
    void SetDepth(int depth) override;

    // Only the root pauses by hand.
    virtual void SetManualPause(bool) {}
    virtual void RestartIfLooped();
    // Starts the children this kind plays.
    virtual void ExecutePlay();
    // Updates every child; true while any still plays.
    virtual bool UpdateChildren(float seconds);

    // Appends a child one level deeper at this node's serial, handing it this
    // node's values and times.
    void AddChild(const std::shared_ptr<ISoundInstance>& child);
    void RemoveChildren() { m_Children.clear(); }
    void SetDelay(float shortest, float longest);
    void SetWaitAfter(float shortest, float longest);
    float GetDelayMin() const { return m_DelayMin; }
    float GetDelayMax() const { return m_DelayMax; }
    float GetWaitAfterMin() const { return m_WaitAfterMin; }
    float GetWaitAfterMax() const { return m_WaitAfterMax; }
    const std::deque<std::shared_ptr<CSoundAction>>& GetActions() const { return m_Actions; }

protected:
    // A new empty node of this kind, for Clone.
    virtual std::shared_ptr<CSoundContainer> MakeEmpty() const;
    // A value between two bounds from the engine's generator, in steps of
    // 1/10000 of the span; the longest is drawn only when both are equal.
    static float DrawBetween(float shortest, float longest);
    // Stores the time unless given, then hands the node's own to every child.
    void HandDownTime(ESoundTime time, float seconds);
    // Draws a wait after playing and queues it unless it is 0.
    float QueueWaitAfter();

    std::vector<std::shared_ptr<ISoundInstance>> m_Children;
    std::deque<std::shared_ptr<CSoundAction>> m_Actions;
    float m_DelayMin = 0.0f;
    float m_DelayMax = 0.0f;
    float m_WaitAfterMin = 0.0f;
    float m_WaitAfterMax = 0.0f;
};

} // namespace Kelvo
