// The editor's view of one emitter of a particle system: a child of the
// root whose index among the root's children picks its emitter record in the
// bound definition. Loading and every edit write the record (edits raise the
// definition's version so running effects refit); attaching it to a parent
// reads the record back. It holds no curves.
#pragma once

#include "effects/interface/IParticleResources.h"
#include "effects/particles/EffectParams.h"
#include "effects/particles/PropertyHints.h"

#include "core/base/MathTypes.h"
#include "core/hierarchy/HierarchyObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CEffectInstance2D;
struct SEmitterDesc;

class CEmitter2D : public CHierarchyObject, public IParticleResources
{
    KELVO_DECLARE_CLASS(CEmitter2D, CHierarchyObject)

public:
    using CHierarchyObject::SetParent;

    ~CEmitter2D() override;

    // Renames the children (the particle settings) along with the emitter.
    bool SetName(const std::string& name) override;
    void OnLoad() override;
    void SetParent(const std::shared_ptr<CHierarchyObject>& parent) override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

    int GetResourcePropertyCount() const override { return 0; }
    std::string GetResourcePropertyName(int) const override { return {}; }
    std::vector<std::shared_ptr<ICurve>> GetResourceValues(const std::string&) const override { return {}; }
    void SetResourceValues(const std::string&, const std::vector<std::shared_ptr<ICurve>>&) override {}
    // Nothing to resolve.
    void ResolveResources() {}

    // The parent particle system's definition; empty without one.
    std::shared_ptr<CEffectInstance2D> GetDefinition() const;
    // The record at this emitter's child index; null without a bound parent
    // or when the definition has no record there.
    SEmitterDesc* GetDesc() const;
    void PullFromDesc();
    void RefreshPropertyStates();
    bool IsPropertySuppressed(const std::string& name, const std::string& group) const
    {
        return m_Hints.IsSuppressed(group, name);
    }

    template <auto Param, auto Part>
    static auto* PartOf(CRttiClass* object)
    {
        return &((static_cast<CEmitter2D*>(object)->*Param).*Part);
    }

private:
    void PushInto(SEmitterDesc& desc) const;

    SFloatParam m_InitialSpeed{1.0f, 1.0f, 1.0f};
    SFloatParam m_InitialDirection;
    vec2 m_Position;
    float m_Rotation = 0.0f;
    int32_t m_MaxParticles = 100;
    float m_StartOffset = 0.0f;
    float m_ParticleFrequency = 10.0f;
    float m_Duration = 1.0f;
    std::string m_Texture;
    bool m_WorldSpace = false;
    int32_t m_Shape = 0;
    bool m_EmitOnEdge = true;
    vec2 m_FieldSize{20.0f, 20.0f};
    int32_t m_BlendMode = 1;
    int32_t m_InitialDirectionType = 0;
    CPropertyHints m_Hints;
};

} // namespace Kelvo
