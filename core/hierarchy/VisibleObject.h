// An object with the "Visible" flag, the reflected "Show" and "Hide", and
// visibility inherited down the chain of visible ancestors.
#pragma once

#include "core/hierarchy/HierarchyObject.h"

namespace Kelvo {

struct SEventCallInfo;

enum EObjectFlags : uint32_t
{
    OBJECT_FLAG_VISIBLE = 0x1,
    OBJECT_FLAG_PIVOT_IN_CENTER = 0x2,
    OBJECT_FLAG_FORCE_COLOR = 0x4,
    OBJECT_FLAG_ENABLED = 0x8,
    OBJECT_FLAG_NO_INPUT = 0x10,
};

class CVisibleObject : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CVisibleObject, CHierarchyObject)

public:
    using CHierarchyObject::SetParent;

    CVisibleObject();

    void OnParentChanged(const std::shared_ptr<CHierarchyObject>& moved, int depth) override;
    void OnLoad() override;
    void SetParent(const std::shared_ptr<CHierarchyObject>& parent) override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    // False when the own bit is clear, else the nearest visible ancestor's answer.
    bool IsVisibleInTree() override;

    // The object's effective visibility may have changed.
    virtual void OnVisibilityChanged() {}
    virtual void Show(const SEventCallInfo& info);
    virtual void ShowDirect();
    virtual void Hide();

    bool IsVisibleFlagSet() const { return (m_ObjectFlags & OBJECT_FLAG_VISIBLE) != 0; }
    std::shared_ptr<CVisibleObject> GetVisibleParent() const;
    // The object (when visible-kind) and every visible object below it, pre-order.
    void CollectVisibleObjects(std::vector<std::shared_ptr<CVisibleObject>>& out);
    void RefreshVisibility();

private:
    void SetVisibleBit(bool visible);
};

} // namespace Kelvo
