// The gear-and-ball puzzle: a ball is steered by the pointer along the
// edges between the map's path points, held at blocked points and won at an
// end point. Gears (CGear) turned by the map block points while they turn;
// the minigame looks at them only on a skip.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "minigames/framework/PathEdges.h"

#include <memory>
#include <vector>

namespace Kelvo {

class CPathpoint;
class CWidget;

class CGearsMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CGearsMinigame, CBaseMinigame)

public:
    using SEdge = SPathEdge<CPathpoint>;

    // Pixels per second squared, and the top speed reached with the pointer
    // this far from the ball or farther.
    static constexpr float kAcceleration = 400.0f;
    static constexpr float kTopSpeed = 150.0f;
    static constexpr float kTopSpeedDistance = 20.0f;

    CGearsMinigame();
    ~CGearsMinigame() override;

    void Update(float seconds) override;
    void OnMinigameStart() override;
    void PerformSkip() override;

    void CollectPathpoints();
    void BuildEdges();
    std::shared_ptr<SEdge> FindEdgeWith(const std::shared_ptr<CPathpoint>& pathpoint) const;
    std::shared_ptr<SEdge> FindEdge(const std::shared_ptr<CPathpoint>& a, const std::shared_ptr<CPathpoint>& b) const;
    // Unclamped; 0 on an edge without length or with an end gone.
    float ProjectOnEdge(const vec2& point, const SEdge& edge) const;
    void PlaceBallOnEdge(const SEdge& edge, float t);
    // The part of the frame not used when the ball ran past an end, else 0.
    float MoveBall(const std::shared_ptr<SEdge>& edge, float seconds);
    void PassPathpoint(float t);

    const std::vector<std::shared_ptr<SEdge>>& GetEdges() const { return m_Edges; }
    std::shared_ptr<SEdge> GetCurrentEdge() const { return m_CurrentEdge.lock(); }
    float GetBallSpeed() const { return m_BallSpeed; }
    bool IsStarted() const { return m_Started; }

private:
    // Every start puts the ball on the start point, except the first start
    // of a game read back from a save: the ball was saved where it stood and
    // rolls on along the edge it was on, at the speed it had (along the edge
    // nearest to it, from rest, when the save names no edge of the network).
    void StartSetUp();
    bool ResumeRoll();
    void SetCurrentEdge(const std::shared_ptr<SEdge>& edge);
    std::shared_ptr<SEdge> NearestEdge(const vec2& point) const;
    std::shared_ptr<CWidget> Ball() const;
    vec2 PointerPosition() const;

    std::vector<std::weak_ptr<CPathpoint>> m_Pathpoints;
    std::vector<std::shared_ptr<SEdge>> m_Edges;
    std::weak_ptr<CPathpoint> m_StartPathpoint;
    std::weak_ptr<CPathpoint> m_EndPathpoint;
    reference_ptr<CWidget> m_Ball;
    std::weak_ptr<SEdge> m_CurrentEdge;
    float m_BallSpeed = 0.0f;
    bool m_Started = false;
    // Stored for a save made mid-roll: the current edge's ends, as the edge
    // runs, with the speed along it.
    reference_ptr<CPathpoint> m_EdgeFirst;
    reference_ptr<CPathpoint> m_EdgeSecond;
    // Run-time: a set-up since the map was read.
    bool m_SetUpSinceLoad = false;
};

} // namespace Kelvo
