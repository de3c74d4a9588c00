// The pieces that stand on a beam board: the common element (a panel that
// blocks beams, can be turned by clicking and raises hit events), the
// source that emits a coloured beam, the mirror that reflects beams arriving
// on its active walls, and the target that names the sources and colours
// that must reach it. A plain element serves as an obstacle.
#pragma once

#include "core/reflection/Reference.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CBeamsMGBeam;
class CBeamsMGBoundingBox;

// The angle of the line through both points, in [-pi/2, pi/2], whichever
// way the edge runs.
float EdgeLineAngle(const vec2& p1, const vec2& p2);

class CBeamsMGElement : public CPanel
{
    KELVO_DECLARE_CLASS(CBeamsMGElement, CPanel)

public:
    CBeamsMGElement();
    ~CBeamsMGElement() override;

    std::shared_ptr<CBeamsMGBoundingBox> GetBoard() const { return m_Board; }
    void SetBoard(const std::shared_ptr<CBeamsMGBoundingBox>& board) { m_Board = board; }
    const std::vector<std::shared_ptr<CBeamsMGBeam>>& GetHittingBeams() const { return m_HittingBeams; }
    const std::vector<std::shared_ptr<CBeamsMGBeam>>& GetEmittedBeams() const { return m_EmittedBeams; }
    void AddEmittedBeam(const std::shared_ptr<CBeamsMGBeam>& beam) { m_EmittedBeams.push_back(beam); }

    void AddHittingBeam(const std::shared_ptr<CBeamsMGBeam>& beam);
    // Nothing for a beam the element does not hold.
    void RemoveHittingBeam(const std::shared_ptr<CBeamsMGBeam>& beam);
    virtual void OnStartHit(const std::shared_ptr<CBeamsMGBeam>& beam);
    virtual void OnEndHit(const std::shared_ptr<CBeamsMGBeam>& beam);
    // Drops the board and the beams, which hold the element in turn.
    void ClearLinks();

    void OnClick(int32_t kind, const vec2& position) override;
    void Destroy() override;

protected:
    // The trigger, then the action list of the name.
    void RaiseHitEvent(const std::string& name);

    std::shared_ptr<CBeamsMGBoundingBox> m_Board;
    std::vector<std::shared_ptr<CBeamsMGBeam>> m_HittingBeams;
    std::vector<std::shared_ptr<CBeamsMGBeam>> m_EmittedBeams;

    // Reflected.
    bool m_CanBeRotated = false;
    float m_RotationAngle = 0.0f;
    bool m_LeftWall = true;
    bool m_TopWall = true;
    bool m_RightWall = true;
    bool m_BottomWall = true;
};

class CBeamsMGSource : public CBeamsMGElement
{
    KELVO_DECLARE_CLASS(CBeamsMGSource, CBeamsMGElement)

public:
    CBeamsMGSource();
    ~CBeamsMGSource() override;

    virtual void EmitBeam();
    // Withdraws the source's beam and, down the cascade, its reflections.
    virtual void ClearBeams();

private:
    bool m_Red = true;
    bool m_Green = true;
    bool m_Blue = true;
};

class CBeamsMGMirror : public CBeamsMGElement
{
    KELVO_DECLARE_CLASS(CBeamsMGMirror, CBeamsMGElement)

public:
    // The last generation that is still reflected.
    static constexpr int32_t kLastReflectedGeneration = 10;

    CBeamsMGMirror();
    ~CBeamsMGMirror() override;

    void OnStartHit(const std::shared_ptr<CBeamsMGBeam>& beam) override;
    void OnEndHit(const std::shared_ptr<CBeamsMGBeam>& beam) override;
};

class CBeamsMGTarget : public CBeamsMGElement
{
    KELVO_DECLARE_CLASS(CBeamsMGTarget, CBeamsMGElement)

public:
    CBeamsMGTarget();
    ~CBeamsMGTarget() override;

    // Every required source and colour arrives among the hitting beams.
    bool IsSatisfied() const;

private:
    std::vector<reference_ptr<CBeamsMGElement>> m_RequiredSources;
    std::vector<color> m_RequiredColors;
};

} // namespace Kelvo
