// Keeps one 2D object at a chosen corner of the frame above it, optionally
// shifted along one axis by pixels or by a percentage of the frame's size.
// The frame asks it again whenever it is laid out or moves.
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "core/hierarchy/HierarchyObject2D.h"
#include "core/reflection/Reference.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

class CFrame;

// "Positioning": the anchor in bits 0-3, the offset's axis in bits 4-7, and
// whether the offset is a percentage.
enum : int32_t
{
    DECORATOR_ANCHOR_MASK = 0x0F,
    DECORATOR_TOP_RIGHT = 2,
    DECORATOR_BOTTOM_LEFT = 3,
    DECORATOR_BOTTOM_RIGHT = 4,
    DECORATOR_AXIS_MASK = 0xF0,
    DECORATOR_VERTICAL = 0x10,
    DECORATOR_HORIZONTAL = 0x20,
    DECORATOR_PERCENT = 0x100,
    // Top left, without offset.
    DECORATOR_DEFAULT_POSITIONING = 0x31,
};

class CFrameDecorator : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CFrameDecorator, CHierarchyObject)

public:
    CFrameDecorator();
    ~CFrameDecorator() override;

    void PreloadResources(bool fromFile) override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

    // Places the target on the nearest frame above the decorator.
    void Apply();
    void PlaceTarget(const std::shared_ptr<CFrame>& frame);

    int32_t GetPositioning() const { return m_Positioning; }
    float GetOffset() const { return m_Offset; }

private:
    reference_ptr<CHierarchyObject2D> m_Target;
    int32_t m_Positioning = DECORATOR_DEFAULT_POSITIONING;
    float m_Offset = 0.0f;
};

} // namespace Kelvo
