// The timed movers through which minigames animate their pieces: a fader
// ramps a piece's alpha, a rotator turns it, a path walker moves it along
// queued paths. A minigame keeps them in its list of pending movers and
// advances them once per frame; each holds its piece weakly and simply ends
// when the piece is gone.
#pragma once

#include "core/base/MathTypes.h"
#include "minigames/framework/Paths.h"

#include <memory>
#include <vector>

namespace Kelvo {

class CHierarchyObject2D;

class CForwarder
{
public:
    explicit CForwarder(const std::shared_ptr<CHierarchyObject2D>& target);
    virtual ~CForwarder();

    // Brings the piece to the mover's end at once.
    virtual void Finish() = 0;
    virtual bool IsFinished() = 0;
    // The mover no longer touches its piece.
    virtual void Detach();
    virtual void Update(float seconds) = 0;

    std::shared_ptr<CHierarchyObject2D> GetTarget() const { return m_Target.lock(); }

    // Seconds the minigame waits before the first update.
    float m_Delay = 0.0f;

protected:
    std::weak_ptr<CHierarchyObject2D> m_Target;
};

// Ramps the alpha of the piece's colour from 0 to 1 or from 1 to 0; a widget
// that has faded out completely is hidden.
class CSimpleFader : public CForwarder
{
public:
    CSimpleFader(const std::shared_ptr<CHierarchyObject2D>& target, bool fadeIn, float duration);

    void Finish() override;
    bool IsFinished() override;
    // A duration of 0 or less jumps to the end alpha.
    void Update(float seconds) override;

private:
    void ApplyAlpha(float alpha);

    bool m_FadeIn;
    float m_Elapsed = 0.0f;
    float m_Duration;
};

// Turns the piece's global rotation by an angle (radians, added as given)
// at constant speed and stops exactly at the end angle.
class CRotator : public CForwarder
{
public:
    // A duration of exactly 0 turns within a hundredth of a second.
    CRotator(const std::shared_ptr<CHierarchyObject2D>& target, float angle, float duration);

    void Finish() override;
    bool IsFinished() override;
    void Update(float seconds) override;

    float GetFinalRotation() const { return m_FinalRotation; }

private:
    float m_FinalRotation = 0.0f;
    float m_Speed = 0.0f;
};

// Moves the piece along a queue of paths, front first, in its parent's space.
class CPathWalker : public CForwarder
{
public:
    explicit CPathWalker(const std::shared_ptr<CHierarchyObject2D>& target);

    // Appends a copy; a path of duration 0 is left out.
    void AddPath(const CLinePath& path);
    // Walks every queued path to its end.
    void Finish() override;
    // The queue is walked; a walker whose piece has gone still walks it.
    bool IsFinished() override;
    // One update may finish several short paths, each handing the rest of
    // the time to the next; time left when the queue is done is dropped.
    void Update(float seconds) override;

    // Where the piece stands once the queue is walked, globally and in its
    // parent's space; (0, 0) without the piece.
    vec2 GetFinalGlobalPosition();
    vec2 GetFinalPosition();
    size_t GetPathCount() const { return m_Paths.size(); }

private:
    // The displacement still to come on every queued path.
    vec2 RemainingDisplacement() const;

    std::vector<std::shared_ptr<CPath>> m_Paths;
    float m_PathTime = 0.0f;
};

} // namespace Kelvo
