// One straight segment of a light path, drawn as a textured panel whose
// thickness is its height, with the geometry tests that find what it runs
// into. Beams are pooled by their board and never destroyed during play.
#pragma once

#include "widgets/Panel.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

class CBeamsMGElement;

// Whether the segments a-b and c-d cross (ends included), and where.
bool IntersectSegments(const vec2& a, const vec2& b, const vec2& c, const vec2& d, vec2& point);

class CBeamsMGBeam : public CPanel
{
    KELVO_DECLARE_CLASS(CBeamsMGBeam, CPanel)

public:
    struct SColorBits
    {
        uint8_t red = 1;
        uint8_t green = 1;
        uint8_t blue = 1;
    };

    CBeamsMGBeam();
    ~CBeamsMGBeam() override;

    void SetColorBits(uint8_t red, uint8_t green, uint8_t blue);
    SColorBits GetColorBits() const { return m_Bits; }
    // Back to a short hidden segment at the origin.
    void ResetGeometry();
    // Lays the panel from half its height behind the start to the end.
    void UpdateGeometry();
    void SetStart(const vec2& point) { m_Start = point; }
    void SetEnd(const vec2& point);
    vec2 GetStart() const { return m_Start; }
    vec2 GetEnd() const { return m_End; }

    // Whether the segment start-end crosses the element's rectangle; the
    // crossing nearest to the start.
    bool IntersectElement(const std::shared_ptr<CBeamsMGElement>& element, vec2& point) const;
    // The same for the quadrilateral of corners c0 (0, 0), c1 (w, 0),
    // c2 (0, h), c3 (w, h); an earlier edge keeps a tie.
    static bool IntersectQuad(const vec2& a, const vec2& b, const vec2& c0, const vec2& c1, const vec2& c2,
                              const vec2& c3, vec2& point);

    std::shared_ptr<CBeamsMGElement> GetOrigin() const { return m_Origin; }
    std::shared_ptr<CBeamsMGElement> GetFromElement() const { return m_From; }
    std::shared_ptr<CBeamsMGElement> GetHitElement() const { return m_Hit; }
    int32_t GetGeneration() const { return m_Generation; }
    void SetOrigin(const std::shared_ptr<CBeamsMGElement>& element) { m_Origin = element; }
    void SetFromElement(const std::shared_ptr<CBeamsMGElement>& element) { m_From = element; }
    void SetHitElement(const std::shared_ptr<CBeamsMGElement>& element) { m_Hit = element; }
    void SetGeneration(int32_t generation) { m_Generation = generation; }
    // Drops the links to elements, which hold the beam in turn.
    void ClearLinks();

    void Destroy() override;

private:
    std::shared_ptr<CBeamsMGElement> m_Origin;
    std::shared_ptr<CBeamsMGElement> m_From;
    std::shared_ptr<CBeamsMGElement> m_Hit;
    vec2 m_Start;
    vec2 m_End;
    SColorBits m_Bits;
    int32_t m_Generation = 0;
};

} // namespace Kelvo
