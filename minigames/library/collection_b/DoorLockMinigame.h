// The door lock: up to six sickles, each turned one at a time by sweeping
// the pointer round its image. A sickle turns only towards the sign of its
// final angle; once the sweep reaches "Minimum Angle factor" of that angle
// the image docks (turns the rest of the way by itself) and the sickle takes
// no more input; let go earlier and the image springs back to 0. The lock
// opens, and the minigame finishes, when every image stands at or beyond its
// final angle, read against its parent.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace Kelvo {

class CMinigameObject;
struct SEventCallInfo;

class CDoorLockMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CDoorLockMinigame, CBaseMinigame)

public:
    static constexpr size_t kMaxSickles = 6;

    // Reflected: the sickles' "OnMouseButtonDown", and their
    // "OnMouseButtonUp" and "OnMouseLeave".
    void SicklePressed(const SEventCallInfo& call);
    void SickleLostFocus(const SEventCallInfo& call);

    // The first position of that very sickle; -1 for none or an empty pointer.
    int IndexOfSickle(const std::shared_ptr<CMinigameObject>& sickle) const;
    std::shared_ptr<CMinigameObject> GetSickleImage(const std::shared_ptr<CMinigameObject>& sickle) const;
    // The pointer's angle round the sickle's image, counter-clockwise on
    // screen, in [0, 2π); 0 without an image.
    float GetSickleAngle(const std::shared_ptr<CMinigameObject>& sickle) const;
    // Every image at or beyond its final angle (true without images).
    bool IsLockOpen() const;
    // Degrees, of sickle 0 to 5.
    float GetFinalAngle(size_t sickle) const { return m_FinalAngles[sickle]; }

    const std::vector<std::shared_ptr<CMinigameObject>>& GetSickles() const { return m_Sickles; }
    const std::vector<std::shared_ptr<CMinigameObject>>& GetSickleImages() const { return m_SickleImages; }
    const std::shared_ptr<CMinigameObject>& GetHeldSickle() const { return m_HeldSickle; }

    void InitMinigame() override;
    void OnMinigameStart() override;
    void PerformSkip() override;
    void DropHoldObject() override;
    void Update(float seconds) override;
    void Destroy() override;

private:
    // The six final angles are one array, each declared as a field of its own.
    template <size_t Index>
    static float* FinalAngleField(CRttiClass* object);
    bool IsEditing() const;

    // Reflected.
    reference_ptr<CHierarchyObject> m_SickleObjects;
    reference_ptr<CHierarchyObject> m_SickleImagesRoot;
    float m_MinimumAngleFactor = 0.8f;
    float m_DockSickleTime = 0.5f;
    std::array<float, kMaxSickles> m_FinalAngles{120.0f, 120.0f, 120.0f, 120.0f, 120.0f, 120.0f};

    // Run-time state.
    std::vector<std::shared_ptr<CMinigameObject>> m_Sickles;
    std::vector<std::shared_ptr<CMinigameObject>> m_SickleImages;
    std::shared_ptr<CMinigameObject> m_HeldSickle;
    float m_StartAngle = 0.0f;
};

} // namespace Kelvo
