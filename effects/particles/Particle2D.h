// The editor's view of an emitter's particle settings: the one child of an
// emitter (it carries the emitter's name), writing the particle part of the
// emitter's record on load and on every edit, reading it back when attached.
// Its five curve-carrying parameters are its resources: one curve per
// component, saved with the effect's editor form.
#pragma once

#include "effects/interface/IParticleResources.h"
#include "effects/particles/EffectParams.h"
#include "effects/particles/PropertyHints.h"

#include "core/hierarchy/HierarchyObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CEffectInstance2D;
struct SEmitterDesc;

class CParticle2D : public CHierarchyObject, public IParticleResources
{
    KELVO_DECLARE_CLASS(CParticle2D, CHierarchyObject)

public:
    using CHierarchyObject::SetParent;

    ~CParticle2D() override;

    bool IsDynamic() const override { return true; }
    // Takes the parent emitter's name.
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void SetParent(const std::shared_ptr<CHierarchyObject>& parent) override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

    // "Color", "Size", "Rotation Speed", "Gravity", "Dump Force".
    int GetResourcePropertyCount() const override;
    std::string GetResourcePropertyName(int index) const override;
    std::vector<std::shared_ptr<ICurve>> GetResourceValues(const std::string& name) const override;
    void SetResourceValues(const std::string& name, const std::vector<std::shared_ptr<ICurve>>& values) override;
    // Gives every empty curve slot a new curve through (0, 0).
    void ResolveResources();

    // The parent emitter's definition and record; empty without them.
    std::shared_ptr<CEffectInstance2D> GetDefinition() const;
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
        return &((static_cast<CParticle2D*>(object)->*Param).*Part);
    }

private:
    void PushInto(SEmitterDesc& desc) const;
    // The object and the record name their parameters alike: these work on
    // either. The curve slots of a parameter in component order (none for
    // another name); the copy of the whole particle part.
    template <class T>
    static std::vector<std::shared_ptr<ICurve>*> CurveSlots(T& holder, const std::string& name);
    template <class From, class To>
    static void CopyParticlePart(const From& from, To& to);

    SFloatParam m_LifeTime{1.0f, 1.0f, 1.0f};
    SVec2CurveParam m_Size{{10.0f, 10.0f}, {10.0f, 10.0f}, {10.0f, 10.0f}};
    SVec2CurveParam m_Gravity;
    SVec2CurveParam m_Damping;
    SFloatCurveParam m_RotationSpeed;
    SColorCurveParam m_Color;
    bool m_PerAxis = true;
    CPropertyHints m_Hints;
};

} // namespace Kelvo
