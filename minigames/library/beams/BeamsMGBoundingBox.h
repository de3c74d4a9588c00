// The beam board: beams run in straight lines inside its rectangle, stop at
// the first element of its subtree they meet and are turned by mirrors. It
// keeps every beam it ever made, hidden and pooled when not in use, under a
// group "Beam Root" of its own.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/library/beams/BeamsMGBeam.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CBeamsMGElement;
class CBeamsMinigame;
class CHierarchyObject;

class CBeamsMGBoundingBox : public CPanel
{
    KELVO_DECLARE_CLASS(CBeamsMGBoundingBox, CPanel)

public:
    CBeamsMGBoundingBox();
    ~CBeamsMGBoundingBox() override;

    // Collects and links the elements; hides the template.
    void InitBoard();
    // Every element of the subtree, pre-order, appended.
    void CollectElements(std::vector<std::shared_ptr<CBeamsMGElement>>& out);
    void SetMinigame(const std::shared_ptr<CBeamsMinigame>& minigame) { m_Minigame = minigame; }
    std::shared_ptr<CBeamsMinigame> GetMinigame() const { return m_Minigame.lock(); }

    // A visible beam, now active: from the pool first, else a new one.
    std::shared_ptr<CBeamsMGBeam> AcquireBeam();
    // Into the pool, reset and hidden, in the order the beams were made;
    // nothing for a beam that is not active.
    void ReleaseBeam(const std::shared_ptr<CBeamsMGBeam>& beam);
    // Traces one segment and hands it to the element it ends on, which may
    // launch further segments before this returns.
    std::shared_ptr<CBeamsMGBeam> LaunchBeam(const std::shared_ptr<CBeamsMGElement>& from,
                                             const std::shared_ptr<CBeamsMGElement>& origin,
                                             CBeamsMGBeam::SColorBits bits, int32_t generation, const vec2& start,
                                             float rotation);
    // Where the beam's ray leaves the rectangle (0, 0)-(Width, Height)
    // measured from the board's pivot.
    vec2 ComputeExitPoint(const std::shared_ptr<CBeamsMGBeam>& beam);
    // The element the beam meets first, other than its from element; equal
    // distances keep the earlier element.
    std::weak_ptr<CBeamsMGElement> FindNearestHit(const std::shared_ptr<CBeamsMGBeam>& beam, vec2& point) const;
    // Every source emits, then the targets are tested.
    void TraceAllBeams();
    void ClearAllBeams();

    const std::vector<std::shared_ptr<CBeamsMGElement>>& GetElements() const { return m_Elements; }
    const std::deque<std::shared_ptr<CBeamsMGBeam>>& GetActiveBeams() const { return m_ActiveBeams; }
    const std::deque<std::shared_ptr<CBeamsMGBeam>>& GetFreeBeams() const { return m_FreeBeams; }
    std::shared_ptr<CHierarchyObject> GetBeamRoot() const { return m_BeamRoot; }

    void Destroy() override;

private:
    // A minigame is set, lives and has stopped playing.
    bool IsMinigameStopped() const;
    std::shared_ptr<CBeamsMGBeam> MakeBeam();

    // Reflected.
    reference_ptr<CBeamsMGBeam> m_BeamTemplate;
    std::string m_BeamGenerationHitmap;

    // Run-time.
    std::deque<std::shared_ptr<CBeamsMGBeam>> m_ActiveBeams;
    std::deque<std::shared_ptr<CBeamsMGBeam>> m_FreeBeams;
    std::shared_ptr<CHierarchyObject> m_BeamRoot;
    std::vector<std::shared_ptr<CBeamsMGElement>> m_Elements;
    std::weak_ptr<CBeamsMinigame> m_Minigame;
};

} // namespace Kelvo
