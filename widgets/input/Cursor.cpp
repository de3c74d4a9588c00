#include "widgets/input/Cursor.h"

#include "core/engine/DeviceTypeInfo.h"
#include "core/engine/interface/IDeviceTypeInfo.h"
#include "core/engine/interface/IMesk.h"
#include "graphics/interface/IGfxImage.h"
#include "graphics/interface/IGfxRenderer.h"
#include "platform/input/InputServiceAccess.h"
#include "widgets/input/CursorImpl.h"
#include "widgets/input/CursorObject.h"
#include "widgets/input/CursorPreset.h"

#include <array>

namespace Kelvo {

namespace {

const std::array<const char*, kCursorCount> kCursorNames = {
    "Default",    "Pointer",          "Hand",              "Dragging",  "Text",      "Wait",
    "Help",       "Close Up",         "Pick Up",           "Use",       "Question Mark", "Nav Back",
    "Nav Forward", "Nav Forward Left", "Nav Forward Right", "Nav Up",    "Nav Down",  "Nav Left",
    "Nav Right",  "Speech",           "Nav Down Left",     "Nav Down Right", "HO Punish", "Gears"};

const char* const kSystemCursorName = "system";

// Hot spots of the types 2 to 17 as fractions of the image's width and
// height, from its centre, y downward.
struct SHotSpotShare
{
    float x;
    float y;
};
constexpr SHotSpotShare kHotSpotShares[] = {
    {0.0f, -0.5f},    {0.0f, 0.5f},    {0.5f, 0.0f},   {-0.5f, 0.0f},  {0.5f, -0.5f},  {-0.5f, -0.5f},
    {0.5f, 0.5f},     {-0.5f, 0.5f},   {0.0f, -0.25f}, {0.0f, 0.25f},  {0.25f, 0.0f},  {-0.25f, 0.0f},
    {0.25f, -0.25f},  {-0.25f, -0.25f}, {0.25f, 0.25f}, {-0.25f, 0.25f}};
constexpr int32_t kFirstSharedType = 2;
constexpr int32_t kLastType = 17;

} // namespace

std::string CursorNameById(int32_t id)
{
    return id >= 0 && id < kCursorCount ? kCursorNames[static_cast<size_t>(id)] : "Unknown";
}

int32_t CursorIdByName(const std::string& name)
{
    for (int32_t id = 0; id < kCursorCount; ++id)
        if (name == kCursorNames[static_cast<size_t>(id)])
            return id;
    return kNoCursorId;
}

CCursor::CCursor()
{
    CreatePlatformCursor();
    m_customActive = true;
}

CCursor::~CCursor()
{
    m_requests.clear();
    m_impl.reset();
}

void CCursor::CreatePlatformCursor()
{
    m_impl.reset();
    if (IsMobileDevice() || GetCurrentInputMode() != 0)
        m_impl = std::make_shared<iPhoneSimulatorCursorImpl>();
    else
        m_impl = std::make_shared<WindowsCursorImpl>();
}

SCursorRequest CCursor::FreshRequest(int32_t priority, const std::string& name)
{
    SCursorRequest request;
    request.m_PresetName = name;
    request.m_Priority = priority;
    return request;
}

SCursorRequest& CCursor::GetCurrentRequest()
{
    if (m_requests.empty()) {
        SCursorRequest& fresh = m_requests[-1];
        Resolve(fresh);
    }
    return m_requests.rbegin()->second;
}

void CCursor::SetRequestVisible(int32_t priority, bool visible)
{
    if (!m_impl)
        return;
    auto [it, added] = m_requests.try_emplace(priority);
    it->second.m_Visible = visible;
    it->second.m_Priority = priority;
    if (GetCurrentRequest().m_Priority == priority)
        Refresh();
}

void CCursor::SetShown(bool shown)
{
    m_shown = shown;
    ApplyVisibility();
}

bool CCursor::IsRequestVisible(int32_t priority)
{
    auto it = m_requests.find(priority);
    return it == m_requests.end() || it->second.m_Visible;
}

void CCursor::RemoveRequest(int32_t priority)
{
    m_requests.erase(priority);
    Refresh();
}

SCursorRequest CCursor::GetCurrentRequestCopy()
{
    return GetCurrentRequest();
}

SCursorRequest CCursor::GetRequest(int32_t priority)
{
    auto it = m_requests.find(priority);
    return it == m_requests.end() ? SCursorRequest() : it->second;
}

bool CCursor::SetRequest(const SCursorRequest& request)
{
    if (!m_impl)
        return false;
    if (request.m_PresetName.empty()) {
        RemoveRequest(request.m_Priority);
        return true;
    }
    SCursorRequest& stored = m_requests[request.m_Priority];
    stored = request;
    Resolve(stored);
    if (GetCurrentRequest().m_Priority == request.m_Priority)
        return Refresh();
    return true;
}

bool CCursor::SetCursorFull(int32_t priority, const std::string& name, const vec2& scale, const vec2& hotSpot,
                            float rotation)
{
    SCursorRequest request = FreshRequest(priority, name);
    request.m_Scale = scale;
    request.m_HotSpot = hotSpot;
    request.m_Rotation = rotation;
    request.m_HotSpotType = 0;
    return SetRequest(request);
}

bool CCursor::SetCursorScaled(int32_t priority, const std::string& name, const vec2& scale)
{
    SCursorRequest request = FreshRequest(priority, name);
    request.m_Scale = scale;
    request.m_HotSpot = vec2{0.0f, 0.0f};
    request.m_HotSpotType = 1;
    return SetRequest(request);
}

bool CCursor::SetCursor(int32_t priority, const std::string& name)
{
    return SetCursorScaled(priority, name, vec2{1.0f, 1.0f});
}

bool CCursor::SetCursorById(int32_t priority, int32_t cursorId)
{
    return SetCursor(priority, CursorNameById(cursorId));
}

void CCursor::OfferPreset(std::weak_ptr<CCursorPreset>& slot, std::weak_ptr<CCursorPreset> preset, bool custom)
{
    // A live preset is never replaced; an empty offer clears only an expired one.
    if (!m_impl || !slot.expired())
        return;
    slot = std::move(preset);
    if (m_customActive == custom) {
        RefreshRequestsFromPreset();
        Refresh();
    }
}

void CCursor::SetDefaultPreset(std::weak_ptr<CCursorPreset> preset)
{
    OfferPreset(m_defaultPreset, std::move(preset), false);
}

void CCursor::SetCustomPreset(std::weak_ptr<CCursorPreset> preset)
{
    OfferPreset(m_customPreset, std::move(preset), true);
}

void CCursor::SetCursorDrawObject(std::weak_ptr<CCursorObject> object)
{
    if (!m_impl)
        return;
    m_drawObject = std::move(object);
    RefreshRequestsFromPreset();
    Refresh();
}

std::string CCursor::ResolvePresetName(const std::string& presetName)
{
    if (presetName.empty())
        return presetName;
    std::shared_ptr<CCursorPreset> preset = ActivePreset();
    if (!preset)
        return {};
    SCursorRequest request = FreshRequest(-1, presetName);
    return preset->FillRequest(request) ? request.m_ImageName : presetName;
}

vec2 CCursor::GetCursorSize()
{
    if (!m_impl)
        return {};
    if (GetCurrentRequest().m_Kind == 2) {
        std::shared_ptr<CCursorObject> object = m_drawObject.lock();
        return object ? object->GetImageSize() : vec2();
    }
    if (m_impl->IsAnimationStopped())
        return vec2{static_cast<float>(m_impl->GetMaxWidth()), static_cast<float>(m_impl->GetMaxHeight())};
    return vec2{static_cast<float>(m_impl->GetFrameWidth()), static_cast<float>(m_impl->GetFrameHeight())};
}

void CCursor::SetCustomPresetActive(bool active)
{
    // A player's settings applied again (a profile dialog loading on the
    // start-up thread) change nothing here and must not reach the window.
    if (active == m_customActive)
        return;
    m_customActive = active;
    RefreshRequestsFromPreset();
    Refresh();
}

void CCursor::ApplySystemCursor()
{
    if (m_impl && GetCurrentRequest().m_Kind != 2)
        m_impl->ApplyToWindow();
}

bool CCursor::IsSystemCursor()
{
    return GetCurrentRequest().m_Kind != 2;
}

void CCursor::PlatformHook()
{
    if (m_impl)
        m_impl->PlatformHook();
}

int CCursor::PlatformQuery()
{
    return m_impl ? m_impl->PlatformQuery() : 0;
}

void CCursor::ShowArrow(SCursorRequest& request)
{
    m_impl->StopAnimation();
    m_impl->ResetToArrow();
    request.m_Kind = 0;
    ApplyVisibility();
}

bool CCursor::Refresh()
{
    if (!m_impl)
        return false;
    SCursorRequest& request = GetCurrentRequest();
    std::shared_ptr<CCursorObject> object = m_drawObject.lock();
    if (object && !object->IsFlag0Set()) {
        m_drawObject.reset();
        object.reset();
    }
    if (request.m_PresetName.empty() || request.m_PresetName == kSystemCursorName) {
        ShowArrow(request);
        return true;
    }
    if (request.m_Scale == vec2{1.0f, 1.0f} && request.m_Rotation == 0.0f && m_impl->ShowRequest(request)) {
        request.m_Kind = 1;
        ApplyVisibility();
        return true;
    }
    const std::string& image = request.m_ImageName.empty() ? request.m_PresetName : request.m_ImageName;
    if (object && object->ShowImage(image, request.m_HotSpot, request.m_Scale, request.m_Rotation, request.m_Color)) {
        request.m_Kind = 2;
        ApplyVisibility();
        return true;
    }
    ShowArrow(request);
    return false;
}

void CCursor::ApplyVisibility()
{
    if (!m_impl)
        return;
    const SCursorRequest& request = GetCurrentRequest();
    const bool show = request.m_Visible && m_shown;
    std::shared_ptr<CCursorObject> object = m_drawObject.lock();
    if (request.m_Kind == 2) {
        m_impl->Hide();
        if (object)
            object->SetCursorVisible(show);
        return;
    }
    if (show)
        m_impl->Show();
    else
        m_impl->Hide();
    if (object)
        object->SetCursorVisible(false);
}

void CCursor::Animate(float seconds)
{
    if (m_impl && GetCurrentRequest().m_Kind == 1)
        m_impl->Animate(seconds);
}

void CCursor::OnPointerEntered()
{
    if (m_impl)
        Refresh();
}

void CCursor::OnPointerLeft()
{
    if (!m_impl)
        return;
    if (std::shared_ptr<CCursorObject> object = m_drawObject.lock())
        object->SetCursorVisible(false);
}

std::shared_ptr<CCursorPreset> CCursor::ActivePreset() const
{
    return (m_customActive ? m_customPreset : m_defaultPreset).lock();
}

void CCursor::Resolve(SCursorRequest& request)
{
    if (std::shared_ptr<CCursorPreset> preset = ActivePreset())
        preset->FillRequest(request);
    ResolveHotSpot(request);
}

void CCursor::ResolveHotSpot(SCursorRequest& request)
{
    const int32_t type = request.m_HotSpotType;
    if (type == 1) {
        request.m_HotSpot = vec2{0.0f, 0.0f};
        return;
    }
    if (type < kFirstSharedType || type > kLastType)
        return;
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IGfxRenderer> renderer = core ? core->GetRenderer() : nullptr;
    const std::string& name = request.m_ImageName.empty() ? request.m_PresetName : request.m_ImageName;
    std::shared_ptr<IGfxImage> image = renderer ? renderer->GetImage(name) : nullptr;
    if (!image)
        return;
    const SHotSpotShare share = kHotSpotShares[type - kFirstSharedType];
    request.m_HotSpot =
        vec2{share.x * static_cast<float>(image->GetWidth()), share.y * static_cast<float>(image->GetHeight())};
}

void CCursor::RefreshRequestsFromPreset()
{
    for (auto& [priority, request] : m_requests)
        Resolve(request);
}

} // namespace Kelvo
