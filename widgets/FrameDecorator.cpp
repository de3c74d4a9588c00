#include "widgets/FrameDecorator.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/DropDownList.h"
#include "widgets/Frame.h"

#include <cmath>
#include <string>

namespace Kelvo {

KELVO_REGISTER_CLASS(CFrameDecorator, 0)

namespace {

std::shared_ptr<CDropDownList> DecoratorPositioningChoices()
{
    std::shared_ptr<CDropDownList> list = CreateDropDownList(TYPE_ID_INT32);
    if (!list)
        return list;
    struct SChoice
    {
        int32_t value;
        const char* text;
    };
    static constexpr SChoice kAnchors[] = {{1, "Top left"},
                                           {DECORATOR_TOP_RIGHT, "Top right"},
                                           {DECORATOR_BOTTOM_LEFT, "Bottom left"},
                                           {DECORATOR_BOTTOM_RIGHT, "Bottom right"}};
    static constexpr SChoice kOffsets[] = {{0x30, ""},
                                           {DECORATOR_HORIZONTAL, ", horizontal offset in pixels"},
                                           {DECORATOR_VERTICAL, ", vertical offset in pixels"},
                                           {DECORATOR_HORIZONTAL | DECORATOR_PERCENT, ", horizontal offset in percent"},
                                           {DECORATOR_VERTICAL | DECORATOR_PERCENT, ", vertical offset in percent"}};
    for (const SChoice& anchor : kAnchors)
        for (const SChoice& offset : kOffsets)
            list->AddInt(anchor.value | offset.value, std::string(anchor.text) + offset.text);
    return list;
}

// The integer part of the shift, toward zero; nothing for a value that is not a number.
float DecoratorShift(float direction, float amount)
{
    const float shift = direction * amount + 0.5f;
    return std::isfinite(shift) ? std::trunc(shift) : 0.0f;
}

} // namespace

bool CFrameDecorator::DeclareClass(CClassDeclaration<CFrameDecorator>& c)
{
    using C = CFrameDecorator;
    c.Field<&C::m_Target>("Target object");
    c.Field<&C::m_Positioning>("Positioning")
        .Tag(reinterpret_cast<uintptr_t>(&DecoratorPositioningChoices))
        .Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_Offset>("Offset");
    return true;
}

CFrameDecorator::CFrameDecorator() = default;

CFrameDecorator::~CFrameDecorator() = default;

void CFrameDecorator::PreloadResources(bool fromFile)
{
    CHierarchyObject::PreloadResources(fromFile);
    if (!fromFile)
        Apply();
}

void CFrameDecorator::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CHierarchyObject::OnPropertyChanged(field);
    Apply();
}

void CFrameDecorator::Apply()
{
    for (std::shared_ptr<CHierarchyObject> above = GetParent(); above; above = above->GetParent()) {
        if (auto frame = std::dynamic_pointer_cast<CFrame>(above)) {
            PlaceTarget(frame);
            return;
        }
    }
}

void CFrameDecorator::PlaceTarget(const std::shared_ptr<CFrame>& frame)
{
    std::shared_ptr<CHierarchyObject2D> target = m_Target.Get();
    if (!frame || !target)
        return;
    const float w = frame->GetWidth();
    const float h = frame->GetHeight();
    vec2 anchor{0.0f, 0.0f};
    vec2 direction{1.0f, 1.0f};
    switch (m_Positioning & DECORATOR_ANCHOR_MASK) {
    case DECORATOR_TOP_RIGHT:
        anchor = {w, 0.0f};
        direction = {-1.0f, 1.0f};
        break;
    case DECORATOR_BOTTOM_LEFT:
        anchor = {0.0f, h};
        direction = {1.0f, -1.0f};
        break;
    case DECORATOR_BOTTOM_RIGHT:
        anchor = {w, h};
        direction = {-1.0f, -1.0f};
        break;
    default: break;
    }
    const bool percent = (m_Positioning & DECORATOR_PERCENT) != 0;
    switch (m_Positioning & DECORATOR_AXIS_MASK) {
    case DECORATOR_HORIZONTAL:
        anchor.x += DecoratorShift(direction.x, percent ? static_cast<float>(w * m_Offset / 100.0f) : m_Offset);
        break;
    case DECORATOR_VERTICAL:
        anchor.y += DecoratorShift(direction.y, percent ? static_cast<float>(h * m_Offset / 100.0f) : m_Offset);
        break;
    default: break;
    }
    target->SetPosition(anchor - frame->GetPivot());
}

} // namespace Kelvo
