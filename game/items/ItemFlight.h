// A short-lived panel that carries the picture of an item (or any panel)
// along waypoints: each leg is a Catmull-Rom curve bent sideways and kept on
// screen, fastest in its middle, with the scale and rotation easing towards
// the waypoint's. It tells the carried object "OnFlightStart" and
// "OnFlightEnd" by name, fires "OnFinished" and removes itself at the end.
#pragma once

#include "widgets/Panel.h"

#include <list>
#include <memory>

namespace Kelvo {

class CItem;
class CParticleEffect2D;

struct SFlightWaypoint
{
    std::weak_ptr<CHierarchyObject2D> target;
    vec2 position{0.0f, 0.0f};
    vec2 scale{1.0f, 1.0f};
    float rotation = 0.0f;
    float pause = 0.0f;
};

class CItemFlight : public CPanel
{
    KELVO_DECLARE_CLASS(CItemFlight, CPanel)

public:
    static constexpr const char* kTrailName = "____ITEM__PARTCLE";
    static constexpr float kScreenHeight = 768.0f;
    static constexpr float kCloseFadeSeconds = 0.25f;

    CItemFlight();
    ~CItemFlight() override;

    // The icon flag takes the item's current icon at its texture size with
    // a centred pivot; without it the item's own look, size and pivot.
    virtual void SetItem(const std::shared_ptr<CItem>& item, bool useCurrentIcon);
    virtual void SetObject(const std::shared_ptr<CPanel>& panel);
    virtual void SetStartPosition(const vec2& position) { m_StartPosition = position; }
    virtual void SetParticle(const std::shared_ptr<CParticleEffect2D>& particle);
    virtual void SetStartScale(const vec2& scale) { m_StartScale = scale; }
    virtual void SetStartRotation(float rotation) { m_StartRotation = rotation; }
    virtual void SetAverageSpeed(float speed) { m_AverageSpeed = speed; }
    // Clamped to 0..1.
    virtual void SetSpeedSinMultiplier(float k);
    virtual void SetMinFlightTime(float seconds) { m_MinFlightTime = seconds; }
    virtual void SetParticleFollows(bool on) { m_ParticleEnabled = on; }
    virtual void Start();
    virtual void AddObjectWaypoint(const std::shared_ptr<CHierarchyObject2D>& target, float scaleX, float scaleY,
                                   float pause);
    virtual void AddPointWaypoint(const vec2& position, float scaleX, float scaleY, float pause);
    virtual std::shared_ptr<CHierarchyObject2D> GetCarriedObject() const { return m_Carried.lock(); }
    virtual void BuildPath();
    virtual void ArriveAtPoint();
    virtual void LeavePoint();
    // The trail, cloned from the template on first use; empty without one.
    virtual std::shared_ptr<CParticleEffect2D> GetTrailParticle();
    virtual void StartTrail();
    virtual void StopTrail();
    // The watched close-up hides, and every flight's end: the picture fades
    // while the flight still goes on to its waypoint.
    virtual void OnZoomClosed();

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void PrepareRender() override;
    void Destroy() override;

    bool IsFlying() const { return m_Flying && !m_Carried.expired(); }
    bool IsPausing() const { return m_Pausing; }
    float GetRate() const { return m_Rate; }
    float GetPathParameter() const { return m_PathT; }
    float GetProgress() const { return m_Progress; }
    float GetSpeedSwell() const { return m_SpeedSwell; }
    // The control points of the current leg: outer start, start, end, outer end.
    vec2 GetOuterStart() const { return m_OuterStart; }
    vec2 GetLegStart() const { return m_LegStart; }
    vec2 GetLegEnd() const { return m_LegEnd; }
    vec2 GetOuterEnd() const { return m_OuterEnd; }
    size_t GetWaypointCount() const { return m_Waypoints.size(); }

private:
    vec2 WaypointPosition(const SFlightWaypoint& waypoint) const;
    float ScreenWidth() const;
    void CallCarried(const char* function);
    void ForgetWatchedZoom();
    void RemoveSelf();

    bool m_Flying = false;
    bool m_Pausing = false;
    bool m_ParticleEnabled = false;
    vec2 m_OuterStart{0.0f, 0.0f};
    vec2 m_LegStart{0.0f, 0.0f};
    vec2 m_LegEnd{0.0f, 0.0f};
    vec2 m_OuterEnd{0.0f, 0.0f};
    float m_Progress = 0.0f;
    float m_PathT = 0.0f;
    float m_Rate = 0.0f;
    float m_SpeedSwell = 1.5f;
    float m_AverageSpeed = 300.0f;
    float m_MinFlightTime = 0.0f;
    vec2 m_StartScale{1.0f, 1.0f};
    vec2 m_StartPosition{1.0f, 1.0f};
    float m_StartRotation = 0.0f;
    float m_PauseLeft = 0.0f;
    std::weak_ptr<CHierarchyObject2D> m_Carried;
    std::weak_ptr<CParticleEffect2D> m_Trail;
    std::weak_ptr<CParticleEffect2D> m_ParticleTemplate;
    std::weak_ptr<CHierarchyObject> m_WatchedZoom;
    std::list<SFlightWaypoint> m_Waypoints;
};

} // namespace Kelvo
