// What one kind of item of the second item model is: its name, how many
// copies may ever be made and how it looks in each appearance state. It
// makes the instances and chooses the appearance objects item widgets copy.
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/Reference.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CItemV2Appearance;
class CItemV2Instance;

class CItemV2Def : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CItemV2Def, CHierarchyObject)

public:
    CItemV2Def();
    ~CItemV2Def() override;

    virtual const std::string& GetItemName() { return m_ItemName; }
    // A new instance named after its id, bound to this definition; empty
    // once "Max Instances" were made (a negative limit refuses all) or when
    // the instance cannot be made, which leaves nothing behind.
    virtual std::shared_ptr<CItemV2Instance> CreateInstance();
    // "Default Appearance", made once from "Default Texture Name" when unset.
    virtual std::shared_ptr<CItemV2Appearance> GetDefaultAppearance();
    // The first preset of the state decides; without one the default appearance.
    virtual std::shared_ptr<CItemV2Appearance> GetAppearance(int state);
    // The bare instance object below the definition.
    virtual std::shared_ptr<CItemV2Instance> NewInstanceObject();

    int32_t GetCreatedInstances() const { return m_CreatedInstances; }

private:
    // A hidden, input-less "__DefAppearance" below the definition showing the texture.
    std::shared_ptr<CItemV2Appearance> MakeSimpleAppearance(const std::string& textureName);

    std::string m_ItemName;
    int32_t m_MaxInstances = 0;
    std::string m_DefaultTextureName;
    reference_ptr<CItemV2Appearance> m_DefaultAppearance;
    int32_t m_CreatedInstances = 0;
};

} // namespace Kelvo
