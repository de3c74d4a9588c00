// A trap door held by up to six sickles: each is a grip the player drags
// about its image's pivot and the image that turns with it, only towards
// the sickle's final angle. At a share of that angle the sickle docks and
// glides the rest of the way; a drag that slides off, crosses a later
// undocked sickle or ends early springs the image back. Solved when every
// image stands at least at its final angle, read against its parent.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CMinigameObject;
struct SDragGestureEventInfo;
struct SEventCallInfo;

class CTrapDoorMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CTrapDoorMinigame, CBaseMinigame)

public:
    static constexpr size_t kSickles = 6;
    static constexpr unsigned kNoSickle = ~0u;

    // Connected to each grip's "OnDragStart", "OnDragUpdate" and "OnDragEnd".
    void SicklePressed(const SEventCallInfo& call);
    void SickleCheckFocus(const SEventCallInfo& call, SDragGestureEventInfo* info);
    void SickleLostFocus(const SEventCallInfo& call);

    // An empty image list counts as solved; a seventh image never does.
    bool AreAllSicklesInPlace();
    // kNoSickle for an empty or unknown grip.
    unsigned GetSickleIndex(const std::shared_ptr<CMinigameObject>& grip) const;
    std::shared_ptr<CMinigameObject> GetSickleImage(const std::shared_ptr<CMinigameObject>& grip) const;
    // The drag point's angle about the image's pivot, in [0, 2π); 0 without an image.
    float GetDragAngle(const std::shared_ptr<CMinigameObject>& grip) const;
    // Sickle i's final angle in radians.
    float GetFinalAngle(size_t index) const;

    const std::vector<std::shared_ptr<CMinigameObject>>& GetGrips() const { return m_SickleObjects; }
    const std::vector<std::shared_ptr<CMinigameObject>>& GetImages() const { return m_SickleImages; }
    std::shared_ptr<CMinigameObject> GetHeldSickle() const { return m_HeldSickle; }

    void Update(float seconds) override;
    void Destroy() override;
    void DropHoldObject() override;
    void InitMinigame() override;
    void OnMinigameStart() override;
    void PerformSkip() override;

private:
    template <size_t I>
    static float* FinalAngleField(CRttiClass* object);

    // Reflected.
    reference_ptr<IHierarchyObject> m_SickleObjectsRoot;
    reference_ptr<IHierarchyObject> m_SickleImagesRoot;
    float m_MinimumAngleFactor = 0.8f;
    float m_DockTime = 0.5f;
    std::string m_RotateSound;
    float m_SoundInterval = 0.2f;
    std::array<float, kSickles> m_FinalAngles{120.0f, 120.0f, 120.0f, 120.0f, 120.0f, 120.0f};

    // Run-time state.
    std::vector<std::shared_ptr<CMinigameObject>> m_SickleObjects;
    std::vector<std::shared_ptr<CMinigameObject>> m_SickleImages;
    // Rebuilt at a load from the grips' stored "Allow Drag".
    std::vector<bool> m_SickleDocked;
    std::shared_ptr<CMinigameObject> m_HeldSickle;
    float m_DragStartAngle = 0.0f;
    float m_SoundTimer = 0.0f;
};

} // namespace Kelvo
