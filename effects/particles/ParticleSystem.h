// The root of an effect's editor form: a small map whose children are the
// emitters. It binds the effect definition cached under its own name when it
// loads, keeps one emitter record per child in child order, and mirrors its
// effect-wide fields into the definition.
#pragma once

#include "core/base/MathTypes.h"
#include "core/hierarchy/HierarchyRoot.h"

#include <memory>
#include <string>

namespace Kelvo {

class CEffectInstance2D;

class CParticleSystem : public CHierarchyRoot
{
    KELVO_DECLARE_CLASS(CParticleSystem, CHierarchyRoot)

public:
    using CHierarchyRoot::SetParent;

    ~CParticleSystem() override;

    void RemoveChildAt(int index) override;
    // Copies the definition's effect-wide values into the fields.
    void PreloadResources(bool fromFile) override;
    // Binds the definition named after the object and gives it one record
    // per child; the children fill theirs in their own load.
    void OnLoad() override;
    void AppendChild(const std::shared_ptr<CHierarchyObject>& child) override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    bool MoveChildEarlier(const std::shared_ptr<CHierarchyObject>& child) override;
    bool MoveChildLater(const std::shared_ptr<CHierarchyObject>& child) override;

    // Empty before the load bound one, or once it is gone.
    std::shared_ptr<CEffectInstance2D> GetDefinition() const { return m_Definition.lock(); }

private:
    void CopyFieldsInto(CEffectInstance2D& definition) const;

    float m_StartOffset = 0.0f;
    vec2 m_GenMapSize;
    std::string m_GenMapName;
    // The manager's cache and the effect objects own it.
    std::weak_ptr<CEffectInstance2D> m_Definition;
};

} // namespace Kelvo
