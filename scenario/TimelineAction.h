// A timeline action: a child of a track that carries the track's target
// property from its captured initial value to a target value over one
// interval of scenario time. The plain class writes nothing and serves as a
// timed delay that raises "OnFinished".
#pragma once

#include "scenario/ActionKey.h"

#include <memory>
#include <string>

namespace Kelvo {

class CTrack;
class IProperty;

enum ETimelineActionFlags : uint32_t
{
    TIMELINE_ACTION_PLAYING = 0x4000,
};

class CAction : public CActionKey
{
    KELVO_DECLARE_CLASS(CAction, CActionKey)

public:
    bool IsAction() const override { return true; }
    float GetDuration() const override { return m_Duration; }
    float GetTimeOffset() const override { return m_TimeOffset; }
    // Written through the object's own property, so the change is notified like an edit.
    void SetDuration(float seconds) override;
    void SetTimeOffset(float seconds) override;

    // Writes the value for progress in 0 to 1; nothing in the plain class.
    virtual void ApplyProgress(double step, double progress);
    // The owning track's target property; true when one is bound.
    virtual bool BindTargetProperty();
    // Binds, then plays from clock 0; false with nothing changed when unbound.
    virtual bool Start();
    virtual void SetPaused(bool paused);
    virtual std::string GetTargetPropertyName();
    virtual std::shared_ptr<CTrack> GetOwnerTrack() const;
    // Forgets the captured initial value; only some classes have one to forget.
    virtual void ResetInitState() {}
    // Places the action at scenario time t; never ends it.
    virtual void SeekToTime(float t);

    void Update(float seconds) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

    bool IsPlaying() const { return (m_ObjectFlags & TIMELINE_ACTION_PLAYING) != 0; }
    float GetPlayingTime() const { return m_PlayingTime; }

protected:
    // The bound property when it may be written now: the map is not an
    // editor's and the property's kind is one the class accepts.
    std::shared_ptr<IProperty> WritableProperty(int kind, int otherKind = 0) const;

private:
    void SetPlaying(bool on);

    float m_Duration = 0.0f;
    float m_TimeOffset = 0.0f;
    float m_PlayingTime = 0.0f;
    std::shared_ptr<IProperty> m_Bound;
};

} // namespace Kelvo
