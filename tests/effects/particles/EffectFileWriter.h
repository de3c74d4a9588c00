// A writer of compiled effect files (".kelvoeffect") for the particle tests
// and the fuzz seeds; the engine itself only reads them. Padding bytes are
// written as 0xEE, so a reader that took them for values would show it.
#pragma once

#include "effects/particles/EmitterDesc.h"

#include "core/engine/Curve.h"
#include "core/filesystem/MemoryStream.h"
#include "tests/support/ByteText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {

inline std::string EffectText(const std::string& text)
{
    return Word32(static_cast<uint32_t>(text.size())) + text;
}

inline std::string EffectFlag(bool on)
{
    return std::string(1, on ? '\1' : '\0');
}

inline std::string EffectPadding(size_t count)
{
    return std::string(count, '\xEE');
}

inline std::string EffectVec2(const vec2& v)
{
    return FloatWord(v.x) + FloatWord(v.y);
}

inline std::string EffectColor(const color& c)
{
    return FloatWord(c.r) + FloatWord(c.g) + FloatWord(c.b) + FloatWord(c.a);
}

inline std::string EffectFloatParam(const SFloatParam& p)
{
    return FloatWord(p.m_Value) + FloatWord(p.m_Min) + FloatWord(p.m_Max) + EffectFlag(p.m_UseRandom) +
           EffectFlag(p.m_ProportionalRandom) + EffectPadding(2);
}

// The 108-byte block from initial speed through per axis.
inline std::string EffectEmitterBlock(const SEmitterDesc& e)
{
    return EffectFloatParam(e.m_InitialSpeed) + EffectFloatParam(e.m_InitialDirection) + EffectVec2(e.m_Position) +
           FloatWord(e.m_Rotation) + EffectFlag(e.m_WorldSpace) + EffectPadding(3) +
           Word32(static_cast<uint32_t>(e.m_BlendMode)) + Word32(static_cast<uint32_t>(e.m_InitialDirectionType)) +
           Word32(static_cast<uint32_t>(e.m_Shape)) + Word32(static_cast<uint32_t>(e.m_MaxParticles)) +
           FloatWord(e.m_ParticleFrequency) + FloatWord(e.m_StartOffset) + FloatWord(e.m_Duration) +
           EffectFlag(e.m_EmitOnEdge) + EffectPadding(3) + EffectVec2(e.m_FieldSize) + EffectFloatParam(e.m_LifeTime) +
           EffectFlag(e.m_PerAxis) + EffectPadding(3);
}

// A parameter's curves as stored: the mask, then one record per set bit.
struct SEffectCurves
{
    uint32_t mask = 0;
    std::string records;
};

struct SEmitterCurves
{
    SEffectCurves size, gravity, damping, rotationSpeed, colour;
};

inline std::string EffectCurveSwitches(bool useCurve, bool useRandom, bool proportional)
{
    return EffectFlag(useCurve) + EffectFlag(useRandom) + EffectFlag(proportional) + EffectPadding(1);
}

inline std::string EffectCurvesPart(const SEffectCurves& curves)
{
    return Word32(curves.mask) + curves.records;
}

inline std::string EffectEmitter(const SEmitterDesc& e, const SEmitterCurves& curves = {})
{
    auto vec2Param = [](const SVec2CurveParam& p, const SEffectCurves& c) {
        return EffectVec2(p.m_Value) + EffectVec2(p.m_Min) + EffectVec2(p.m_Max) +
               EffectCurveSwitches(p.m_UseCurve, p.m_UseRandom, p.m_ProportionalRandom) + EffectCurvesPart(c);
    };
    const SFloatCurveParam& spin = e.m_RotationSpeed;
    const SColorCurveParam& tint = e.m_Color;
    return EffectText(e.m_Texture) + EffectEmitterBlock(e) + vec2Param(e.m_Size, curves.size) +
           vec2Param(e.m_Gravity, curves.gravity) + vec2Param(e.m_Damping, curves.damping) + FloatWord(spin.m_Value) +
           FloatWord(spin.m_Min) + FloatWord(spin.m_Max) +
           EffectCurveSwitches(spin.m_UseCurve, spin.m_UseRandom, spin.m_ProportionalRandom) +
           EffectCurvesPart(curves.rotationSpeed) + EffectColor(tint.m_Value) + EffectColor(tint.m_Min) +
           EffectColor(tint.m_Max) + EffectCurveSwitches(tint.m_UseCurve, tint.m_UseRandom, tint.m_ProportionalRandom) +
           EffectCurvesPart(curves.colour);
}

inline std::string VersionedEffectHeader(float startOffset, const vec2& genMapSize, const std::string& genMap)
{
    return Word32(0xFFFF3701u) + FloatWord(startOffset) + EffectVec2(genMapSize) + EffectText(genMap);
}

// The start offset alone.
inline std::string LegacyEffectHeader(float startOffset)
{
    return FloatWord(startOffset);
}

inline std::string EffectFile(const std::string& header, const std::vector<std::string>& emitters)
{
    std::string bytes = header + Word32(static_cast<uint32_t>(emitters.size()));
    for (const std::string& emitter : emitters)
        bytes += emitter;
    return bytes;
}

// A spline record as the curve manager reads it; effect curves carry no name.
inline std::string SplineRecord(const std::vector<vec2>& points)
{
    CCatmulRomSpline spline{std::string(), std::string()};
    for (const vec2& point : points)
        spline.AddPoint(point);
    auto writer = std::make_shared<CMemoryStreamWriter>();
    spline.Save(writer);
    return std::string(writer->GetData().begin(), writer->GetData().end());
}

// A curve of a kind the reader passes over.
inline std::string ForeignCurveRecord(uint32_t kind, const std::string& body)
{
    return Word32(kind) + Word32(static_cast<uint32_t>(body.size())) + body;
}

} // namespace Kelvo::Test
