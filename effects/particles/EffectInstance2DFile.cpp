// The compiled effect file (".kelvoeffect"): a header, then per emitter its
// texture, the fixed 108-byte block and five parameters with their curves.
// Every count and length is checked against the bytes left.
#include "effects/particles/EffectInstance2D.h"

#include "core/base/Log.h"
#include "core/engine/CurveManager.h"
#include "core/engine/interface/ICurve.h"
#include "core/filesystem/ByteOrder.h"
#include "core/filesystem/Stream.h"

#include <array>
#include <bit>
#include <cstdint>
#include <span>

namespace Kelvo {
namespace {

constexpr uint32_t kMarkerMask = 0xFFFFFF00u;
constexpr uint32_t kMarker = 0xFFFF3700u;
constexpr uint32_t kMarkerVersion = 1;
constexpr uint32_t kSplineKind = 1;

constexpr uint32_t kEmitterBlockSize = 108;

float FloatAt(const uint8_t* bytes, uint32_t offset)
{
    return LoadLittleEndian<float>(bytes + offset);
}

int32_t IntAt(const uint8_t* bytes, uint32_t offset)
{
    return LoadLittleEndian<int32_t>(bytes + offset);
}

bool FlagAt(const uint8_t* bytes, uint32_t offset)
{
    return bytes[offset] != 0;
}

vec2 Vec2At(const uint8_t* bytes, uint32_t offset)
{
    return {FloatAt(bytes, offset), FloatAt(bytes, offset + 4)};
}

color ColorAt(const uint8_t* bytes, uint32_t offset)
{
    return {FloatAt(bytes, offset), FloatAt(bytes, offset + 4), FloatAt(bytes, offset + 8), FloatAt(bytes, offset + 12)};
}

// Value, Min, Max, then the switches; the padding after them is skipped.
void DecodeFloatParam(const uint8_t* bytes, SFloatParam& param)
{
    param.m_Value = FloatAt(bytes, 0);
    param.m_Min = FloatAt(bytes, 4);
    param.m_Max = FloatAt(bytes, 8);
    param.m_UseRandom = FlagAt(bytes, 12);
    param.m_ProportionalRandom = FlagAt(bytes, 13);
}

void DecodeEmitterBlock(const uint8_t* bytes, SEmitterDesc& emitter)
{
    DecodeFloatParam(bytes + 0, emitter.m_InitialSpeed);
    DecodeFloatParam(bytes + 16, emitter.m_InitialDirection);
    emitter.m_Position = Vec2At(bytes, 32);
    emitter.m_Rotation = FloatAt(bytes, 40);
    emitter.m_WorldSpace = FlagAt(bytes, 44);
    emitter.m_BlendMode = IntAt(bytes, 48);
    emitter.m_InitialDirectionType = IntAt(bytes, 52);
    emitter.m_Shape = IntAt(bytes, 56);
    emitter.m_MaxParticles = IntAt(bytes, 60);
    emitter.m_ParticleFrequency = FloatAt(bytes, 64);
    emitter.m_StartOffset = FloatAt(bytes, 68);
    emitter.m_Duration = FloatAt(bytes, 72);
    emitter.m_EmitOnEdge = FlagAt(bytes, 76);
    emitter.m_FieldSize = Vec2At(bytes, 80);
    DecodeFloatParam(bytes + 88, emitter.m_LifeTime);
    emitter.m_PerAxis = FlagAt(bytes, 104);
}

void DecodeValue(const uint8_t* bytes, uint32_t offset, float& value)
{
    value = FloatAt(bytes, offset);
}

void DecodeValue(const uint8_t* bytes, uint32_t offset, vec2& value)
{
    value = Vec2At(bytes, offset);
}

void DecodeValue(const uint8_t* bytes, uint32_t offset, color& value)
{
    value = ColorAt(bytes, offset);
}

// The bytes of one value of a curve parameter: its floats.
template <class P>
constexpr uint32_t kValueBytes = sizeof(P::m_Value);

// A curve parameter's fixed part: Value, Min, Max, then Use Curve, Use
// Random and Proportional Random, then one byte of padding.
template <class P>
constexpr uint32_t kCurveParamBytes = 3 * kValueBytes<P> + 4;

template <class P>
void DecodeCurveParam(const uint8_t* bytes, P& param)
{
    constexpr uint32_t width = kValueBytes<P>;
    DecodeValue(bytes, 0, param.m_Value);
    DecodeValue(bytes, width, param.m_Min);
    DecodeValue(bytes, 2 * width, param.m_Max);
    param.m_UseCurve = FlagAt(bytes, 3 * width);
    param.m_UseRandom = FlagAt(bytes, 3 * width + 1);
    param.m_ProportionalRandom = FlagAt(bytes, 3 * width + 2);
}

static_assert(kCurveParamBytes<SFloatCurveParam> == 16 && kCurveParamBytes<SVec2CurveParam> == 28 &&
              kCurveParamBytes<SColorCurveParam> == 52);

// The texture's length, the block and five parameters with empty masks.
constexpr uint32_t kSmallestEmitter = 4 + kEmitterBlockSize + 3 * (kCurveParamBytes<SVec2CurveParam> + 4) +
                                      (kCurveParamBytes<SFloatCurveParam> + 4) +
                                      (kCurveParamBytes<SColorCurveParam> + 4);

class CEffectFileReader
{
public:
    CEffectFileReader(IStreamReader& stream, std::shared_ptr<ICurveManager> curves)
        : m_Stream(stream), m_Curves(std::move(curves))
    {
    }

    bool ReadHeader(CEffectInstance2D& definition)
    {
        uint32_t word = 0;
        if (!Word(word))
            return Fail("has no header");
        if ((word & kMarkerMask) != kMarker || (word & ~kMarkerMask) != kMarkerVersion) {
            definition.SetStartOffset(std::bit_cast<float>(word));
            return true;
        }
        float offset = 0.0f;
        vec2 size;
        std::string genMap;
        if (!Float(offset) || !Float(size.x) || !Float(size.y) || !String(genMap))
            return Fail("ends inside its header");
        definition.SetStartOffset(offset);
        definition.SetGenMapSize(size);
        definition.SetGenMapName(genMap);
        return true;
    }

    bool ReadEmitters(CEffectInstance2D& definition)
    {
        uint32_t count = 0;
        if (!Word(count))
            return Fail("has no emitter count");
        if (count > Left() / kSmallestEmitter)
            return Fail("counts more emitters than it holds");
        definition.SetEmitterCount(static_cast<int>(count));
        for (uint32_t i = 0; i < count; ++i)
            if (!ReadEmitter(*definition.GetEmitter(static_cast<int>(i))))
                return false;
        return true;
    }

    bool Fail(const char* what)
    {
        Log("Effect file %s %s", m_Stream.GetName().c_str(), what);
        return false;
    }

private:
    bool ReadEmitter(SEmitterDesc& emitter)
    {
        std::array<uint8_t, kEmitterBlockSize> block{};
        if (!String(emitter.m_Texture) || !Bytes(block.data(), kEmitterBlockSize))
            return Fail("ends inside an emitter block");
        DecodeEmitterBlock(block.data(), emitter);
        return Param(emitter.m_Size, emitter.m_Size.m_Curves) && Param(emitter.m_Gravity, emitter.m_Gravity.m_Curves) &&
               Param(emitter.m_Damping, emitter.m_Damping.m_Curves) &&
               Param(emitter.m_RotationSpeed, std::span(&emitter.m_RotationSpeed.m_Curve, 1)) &&
               Param(emitter.m_Color, emitter.m_Color.m_Curves);
    }

    // The fixed part, the curve mask, then a curve per set bit below the
    // number of components.
    template <class P>
    bool Param(P& param, std::span<std::shared_ptr<ICurve>> curves)
    {
        std::array<uint8_t, kCurveParamBytes<P>> fixed{};
        uint32_t mask = 0;
        if (!Bytes(fixed.data(), kCurveParamBytes<P>) || !Word(mask))
            return Fail("ends inside a parameter");
        DecodeCurveParam(fixed.data(), param);
        for (size_t c = 0; c < curves.size(); ++c) {
            curves[c].reset();
            if ((mask & (1u << c)) != 0 && !Curve(curves[c]))
                return false;
        }
        return true;
    }

    // Kind, body size, body. A spline is read by the curve manager, which
    // checks its own counts against the bytes left (its stored size is no
    // measure of its body); other kinds are passed over by their size.
    bool Curve(std::shared_ptr<ICurve>& curve)
    {
        const uint32_t start = m_Stream.GetPosition();
        uint32_t kind = 0;
        uint32_t size = 0;
        if (!Word(kind) || !Word(size))
            return Fail("ends inside a curve");
        if (kind != kSplineKind) {
            if (size > Left())
                return Fail("ends inside a curve");
            m_Stream.Skip(static_cast<int>(size));
            return true;
        }
        if (!m_Curves)
            return Fail("holds a curve and there is no curve manager");
        m_Stream.Seek(start);
        curve = m_Curves->ReadCurve(std::shared_ptr<IStreamReader>(std::shared_ptr<void>(), &m_Stream), {});
        return curve ? true : Fail("holds a curve it cannot read");
    }

    uint32_t Left()
    {
        const uint32_t position = m_Stream.GetPosition();
        const uint32_t size = m_Stream.GetSize();
        return size > position ? size - position : 0;
    }

    bool Bytes(uint8_t* out, uint32_t size)
    {
        return size <= Left() && m_Stream.Read(out, static_cast<int>(size)) == static_cast<int>(size);
    }

    bool Word(uint32_t& value)
    {
        uint8_t bytes[4] = {};
        if (!Bytes(bytes, 4))
            return false;
        value = LoadLittleEndian<uint32_t>(bytes);
        return true;
    }

    bool Float(float& value)
    {
        uint32_t bits = 0;
        if (!Word(bits))
            return false;
        value = std::bit_cast<float>(bits);
        return true;
    }

    bool String(std::string& text)
    {
        uint32_t length = 0;
        if (!Word(length) || length > Left())
            return false;
        text.assign(length, '\0');
        return Bytes(reinterpret_cast<uint8_t*>(text.data()), length);
    }

    IStreamReader& m_Stream;
    std::shared_ptr<ICurveManager> m_Curves;
};

} // namespace

bool CEffectInstance2D::Read(IStreamReader& stream)
{
    CEffectFileReader reader(stream, CCurveManager::GetInstance());
    if (reader.ReadHeader(*this) && reader.ReadEmitters(*this))
        return true;
    SetEmitterCount(0);
    return false;
}

} // namespace Kelvo
