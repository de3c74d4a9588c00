#include "minigames/library/collection_b/AutomatJoystick.h"

#include "core/base/MatrixMath.h"
#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "graphics/interface/IGfxObject.h"
#include "graphics/interface/IGfxRenderer.h"
#include "platform/input/GestureEventInfo.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CAutomatJoystick, 0)

namespace {

constexpr const char* kJoystickImageFilter =
    "PNG (*.png);; JPG (*.jpg *.jpeg);; DDS (*.dds);; MESK image (*.meskimage);;All image formats (*.dds *.jpg "
    "*.jpeg *.png)";
constexpr float kJoystickPi = 3.1415927f;
// The stick image is this tall, and is shifted by a fixed half of the
// default width whatever "Stick Width" is.
constexpr float kStickLength = 64.0f;
constexpr float kStickShift = -8.0f;
constexpr float kTickHalf = 10.0f;

std::shared_ptr<IGfxRenderer> JoystickRenderer()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetRenderer() : nullptr;
}

} // namespace

bool CAutomatJoystick::DeclareClass(CClassDeclaration<CAutomatJoystick>& c)
{
    using C = CAutomatJoystick;
    c.Field<&C::m_StickTexture>("Stick Texture").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kJoystickImageFilter);
    c.Field<&C::m_KnobTexture>("Knob Texture").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kJoystickImageFilter);
    c.Field<&C::m_StickWidth>("Stick Width");
    c.Field<&C::m_KnobRadius>("Knob Radius");
    return true;
}

vec2 CAutomatJoystick::GetCentre() const
{
    return vec2(GetWidth() / 2.0f, GetHeight() / 2.0f);
}

float CAutomatJoystick::GetReach() const
{
    const float half = std::max(0.0f, std::min(GetWidth() / 2.0f, GetHeight() / 2.0f));
    return half - m_KnobRadius;
}

vec2 CAutomatJoystick::GetDirection() const
{
    const float x = m_Left ? -1.0f : (m_Right ? 1.0f : 0.0f);
    const float y = m_Up ? -1.0f : (m_Down ? 1.0f : 0.0f);
    return vec2(x, y);
}

void CAutomatJoystick::OnLoad()
{
    CWidget::OnLoad();
    m_KnobPos = GetCentre();
}

std::shared_ptr<IGfxImage2D> CAutomatJoystick::MakeImage(const std::string& texture, const vec2& size, int32_t order)
{
    std::shared_ptr<IGfxImage2D> image = CreateImage2D();
    if (!image)
        return nullptr;
    image->SetImage(texture);
    image->SetBlendMode(1);
    image->SetColor(color(1.0f, 1.0f, 1.0f, 1.0f));
    image->SetScale(size.x, size.y);
    image->SetVisible(false);
    image->SetAnimationPosition(0);
    image->SetRenderOrder(order);
    image->SetTransform(matrix4());
    return image;
}

void CAutomatJoystick::PreloadResources(bool fromFile)
{
    CWidget::PreloadResources(fromFile);
    if (!fromFile)
        SetPivotInCenter(true);
    if (!m_StickImage)
        m_StickImage = MakeImage(m_StickTexture, vec2(m_StickWidth, kStickLength), m_DrawOrder);
    if (!m_KnobImage)
        m_KnobImage = MakeImage(m_KnobTexture, vec2(2.0f * m_KnobRadius, 2.0f * m_KnobRadius), m_DrawOrder + 1);
}

void CAutomatJoystick::HandleDragStart(SDragGestureEventInfo& info)
{
    const vec2 p = GlobalToLocal(info.position, false) + GetPivot();
    m_Grabbed = (p - m_KnobPos).Length() < m_KnobRadius;
}

void CAutomatJoystick::HandleDragUpdate(SDragGestureEventInfo& info)
{
    if (!m_Grabbed)
        return;
    m_KnobPos = GlobalToLocal(info.position, false) + GetPivot();
    const vec2 centre = GetCentre();
    const float reach = GetReach();
    const vec2 offset = m_KnobPos - centre;
    const float distance = offset.Length();
    if (distance >= reach)
        m_KnobPos = distance > 0.0f ? centre + offset * (reach / distance) : centre;
}

void CAutomatJoystick::HandleDragEnd(SDragGestureEventInfo&)
{
    m_Grabbed = false;
}

void CAutomatJoystick::GetExpectedGestures(GestureKindSet& kinds)
{
    kinds.clear();
    kinds.insert(GESTURE_DRAG);
}

void CAutomatJoystick::Update(float seconds)
{
    CWidget::Update(seconds);
    const vec2 centre = GetCentre();
    const float reach = GetReach();
    if (m_KnobImage)
        m_KnobImage->SetTransform(
            MatrixTranslation(vec3(m_KnobPos.x - m_KnobRadius, m_KnobPos.y - m_KnobRadius, 0.0f)));
    if (m_StickImage) {
        const vec2 offset = m_KnobPos - centre;
        const float angle = std::atan2(offset.x, -offset.y) + kJoystickPi;
        m_StickImage->SetTransform(MatrixTranslation(vec3(kStickShift, 0.0f, 0.0f)) *
                                   MatrixScaling(vec3(1.0f, offset.Length() / kStickLength, 1.0f)) *
                                   MatrixRotationZ(angle) * MatrixTranslation(vec3(centre.x, centre.y, 0.0f)));
    }
    const vec2 back = centre - m_KnobPos;
    const float left = back.Length();
    if (!m_Grabbed && left > 0.0f) {
        const float step = kReturnSpeed * seconds;
        m_KnobPos = step > left ? centre : m_KnobPos + back * (step / left);
    }
    auto near = [&](const vec2& point) { return (m_KnobPos - point).Length() < kDirectionShare * reach; };
    m_Up = near(vec2(centre.x, centre.y - reach));
    m_Down = near(vec2(centre.x, centre.y + reach));
    m_Left = near(vec2(centre.x - reach, centre.y));
    m_Right = near(vec2(centre.x + reach, centre.y));
}

bool CAutomatJoystick::IsBusy(float& key)
{
    if (!m_Grabbed && (GetCentre() - m_KnobPos).Length() > 0.0f) {
        key = 0.0f;
        return true;
    }
    return CWidget::IsBusy(key);
}

void CAutomatJoystick::FinishAnimations()
{
    CWidget::FinishAnimations();
    if (m_Grabbed)
        return;
    m_KnobPos = GetCentre();
    m_Up = m_Down = m_Left = m_Right = false;
}

void CAutomatJoystick::PrepareRender()
{
    CWidget::PrepareRender();
    std::shared_ptr<IGfxRenderer> renderer = JoystickRenderer();
    if (!renderer)
        return;
    m_DrawOrder = renderer->NextObjectId();
    renderer->NextObjectId();
    if (m_StickImage)
        m_StickImage->SetRenderOrder(m_DrawOrder);
    if (m_KnobImage)
        m_KnobImage->SetRenderOrder(m_DrawOrder + 1);
    const vec2 g = GetGlobalPosition();
    const float w = GetWidth() / 2.0f;
    const float h = GetHeight() / 2.0f;
    const color green(0.0f, 1.0f, 0.0f, 1.0f);
    const color red(1.0f, 0.0f, 0.0f, 1.0f);
    renderer->DrawDebugLine(vec2(g.x, g.y + h), vec2(g.x, g.y - h), green);
    renderer->DrawDebugLine(vec2(g.x - w, g.y), vec2(g.x + w, g.y), green);
    renderer->DrawDebugLine(vec2(g.x + kTickHalf, g.y - h), vec2(g.x - kTickHalf, g.y - h), m_Up ? green : red);
    renderer->DrawDebugLine(vec2(g.x - kTickHalf, g.y + h), vec2(g.x + kTickHalf, g.y + h), m_Down ? green : red);
    renderer->DrawDebugLine(vec2(g.x - w, g.y + kTickHalf), vec2(g.x - w, g.y - kTickHalf), m_Left ? green : red);
    renderer->DrawDebugLine(vec2(g.x + w, g.y - kTickHalf), vec2(g.x + w, g.y + kTickHalf), m_Right ? green : red);
}

void CAutomatJoystick::Destroy()
{
    if (m_StickImage)
        RemoveGfxObject(m_StickImage);
    if (m_KnobImage)
        RemoveGfxObject(m_KnobImage);
    m_StickImage.reset();
    m_KnobImage.reset();
    CWidget::Destroy();
}

} // namespace Kelvo
