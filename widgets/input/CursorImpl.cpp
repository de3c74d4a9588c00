#include "widgets/input/CursorImpl.h"

#include "core/base/Log.h"
#include "core/base/MathUtils.h"
#include "core/engine/interface/IHost.h"
#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"
#include "platform/input/ICursor.h"
#include "platform/sys/window/Cursor.h"
#include "platform/sys/window/SystemMetrics.h"
#include "resources/interface/ImageData.h"
#include "resources/interface/MeskImageParser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace Kelvo {

namespace {

// Below this a frame duration does not advance the animation.
constexpr float kShortestFrame = 0.0001f;
// The hidden cursor: grey with an alpha of 1 of 255, which keeps the pointer a cursor.
constexpr uint32_t kHiddenPixel = 0x01808080;
constexpr int kHiddenSize = 4;
const HCURSOR kFakeCursor = reinterpret_cast<HCURSOR>(uintptr_t(0xDEADBEEF));

std::string ToLower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

const ImageDecoder* DecoderFor(const std::string& extension)
{
    SImageDecoders& decoders = ImageDecoders();
    if (extension == "bmp")
        return &decoders.m_LoadBmpImage;
    if (extension == "dds")
        return &decoders.m_LoadDdsImage;
    if (extension == "png")
        return &decoders.m_LoadPngImage;
    if (extension == "jpg")
        return &decoders.m_LoadJpegImage;
    return nullptr;
}

} // namespace

HWND GetGameWindow()
{
    IMesk* core = GetMeskInstance();
    IHost* host = core ? core->GetHost() : nullptr;
    return host ? host->GetWindowHandle() : nullptr;
}

std::shared_ptr<SImageData> ICursorImpl::LoadCursorImage(const std::string& fileName)
{
    const size_t dot = fileName.rfind('.');
    // The extension is compared as written: "PNG" is no cursor image.
    const ImageDecoder* decoder = dot == std::string::npos ? nullptr : DecoderFor(fileName.substr(dot + 1));
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    if (!decoder || !*decoder || !files || !files->FileExists(fileName))
        return nullptr;
    std::shared_ptr<IStreamReader> stream = files->OpenFileEx(fileName, false);
    return stream ? (*decoder)(stream) : nullptr;
}

bool ICursorImpl::ExtractFrame(const SImageData& image, const SImageFrameRecord& frame, const color& tint,
                               SCursorFramePixels& out)
{
    const int64_t width = image.width;
    const int64_t height = image.height;
    if (width <= 0 || height <= 0 || image.dataSize <= 0)
        return false;
    const int64_t bytesPerPixel = image.dataSize / (width * height);
    if ((bytesPerPixel != 3 && bytesPerPixel != 4) || image.dataSize != width * height * bytesPerPixel ||
        image.pixels.size() < static_cast<size_t>(image.dataSize))
        return false;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const int32_t frameWidth = RoundHalfUp((frame.right - frame.left) * w);
    const int32_t frameHeight = RoundHalfUp((frame.bottom - frame.top) * h);
    const int32_t originX = RoundHalfUp(frame.left * w);
    const int32_t originY = RoundHalfUp(frame.top * h);
    // A rectangle reaching outside the image would read past its pixels.
    if (!(frameWidth > 0 && frameHeight > 0 && originX >= 0 && originY >= 0 && originX + frameWidth <= width &&
          originY + frameHeight <= height))
        return false;

    out.width = frameWidth;
    out.height = frameHeight;
    out.pixels.assign(static_cast<size_t>(frameWidth) * static_cast<size_t>(frameHeight), 0);
    auto* target = reinterpret_cast<uint8_t*>(out.pixels.data());
    for (int32_t y = 0; y < frameHeight; ++y) {
        for (int32_t x = 0; x < frameWidth; ++x) {
            const uint8_t* source =
                image.pixels.data() + ((originY + y) * width + (originX + x)) * bytesPerPixel;
            // Three bytes are red, green, blue; four are alpha first.
            if (bytesPerPixel == 4) {
                target[0] = source[1];
                target[1] = source[2];
                target[2] = source[3];
                target[3] = source[0];
            } else {
                target[0] = source[0];
                target[1] = source[1];
                target[2] = source[2];
                target[3] = 255;
            }
            target += 4;
        }
    }
    if (tint == color(1.0f, 1.0f, 1.0f, 1.0f))
        return true;
    auto toByte = [](float component) {
        return static_cast<uint32_t>(static_cast<int32_t>(std::clamp(component, 0.0f, 1.0f) * 255.0f));
    };
    // Each component tints its own channel, as the drawn cursor's colour does;
    // crossing red and blue would show a red tint as blue.
    const uint32_t factors[4] = {toByte(tint.r), toByte(tint.g), toByte(tint.b), toByte(tint.a)};
    auto* bytes = reinterpret_cast<uint8_t*>(out.pixels.data());
    for (size_t i = 0; i < out.pixels.size() * 4; ++i)
        bytes[i] = static_cast<uint8_t>(bytes[i] * factors[i % 4] / 256);
    return true;
}

bool ICursorImpl::ShowRequest(const SCursorRequest& request)
{
    const std::string& name = request.m_ImageName.empty() ? request.m_PresetName : request.m_ImageName;
    if (name.empty())
        return false;
    const int32_t hotX = RoundHalfUp(request.m_HotSpot.x);
    const int32_t hotY = RoundHalfUp(request.m_HotSpot.y);
    const CacheKey key{hotX, hotY, name};
    auto cached = m_cache.find(key);
    if (cached != m_cache.end()) {
        if (cached->second.frameCount <= 0)
            return false;
        SetAnimation(cached->second);
        return true;
    }
    SCursorCacheEntry entry;
    if (!BuildEntry(request, name, hotX, hotY, entry)) {
        // Failures are not cached; what was made for them goes.
        for (HCURSOR handle : entry.handles)
            DestroyCursorHandle(handle);
        return false;
    }
    SetAnimation(m_cache.emplace(key, std::move(entry)).first->second);
    return true;
}

bool ICursorImpl::BuildEntry(const SCursorRequest& request, const std::string& name, int32_t hotX, int32_t hotY,
                             SCursorCacheEntry& entry)
{
    std::vector<std::string> textures{name};
    std::vector<SImageFrameRecord> frames{SImageFrameRecord()};
    if (name.find(".meskimage") != std::string::npos) {
        IMesk* core = GetMeskInstance();
        std::shared_ptr<CMeskImageParser> parser = core ? core->CreateImageParser() : nullptr;
        if (parser && parser->Parse(ToLower(name))) {
            textures = parser->GetSources();
            frames = parser->GetFrames();
            if (frames.empty())
                return false;
        }
    }
    std::vector<std::shared_ptr<SImageData>> images;
    for (const std::string& texture : textures) {
        std::shared_ptr<SImageData> image = LoadCursorImage(texture);
        if (!image)
            return false;
        images.push_back(std::move(image));
    }
    for (const SImageFrameRecord& frame : frames) {
        if (frame.source < 0 || static_cast<size_t>(frame.source) >= images.size())
            return false;
        SCursorFramePixels pixels;
        if (!ExtractFrame(*images[static_cast<size_t>(frame.source)], frame, request.m_Color, pixels))
            return false;
        if (pixels.width > GetMaxWidth() || pixels.height > GetMaxHeight())
            return false;
        pixels.hotX = pixels.width / 2 + hotX - 1;
        pixels.hotY = pixels.height / 2 + hotY - 1;
        HCURSOR handle = CreateCursorFromImage(pixels);
        if (!handle)
            return false;
        entry.handles.push_back(handle);
        entry.durations.push_back(frame.duration);
        entry.width = pixels.width;
        entry.height = pixels.height;
    }
    entry.frameCount = static_cast<int32_t>(entry.handles.size());
    return true;
}

void ICursorImpl::SetAnimation(const SCursorCacheEntry& entry)
{
    m_stopped = false;
    m_frameCount = entry.frameCount;
    m_frameWidth = entry.width;
    m_frameHeight = entry.height;
    m_handles = entry.handles;
    m_durations = entry.durations;
    m_frameIndex = 0;
    m_elapsed = 0.0f;
    if (!m_handles.empty())
        SetCursorHandle(m_handles.front());
}

void ICursorImpl::Animate(float seconds)
{
    if (m_stopped || m_frameCount < 2 || m_durations.size() < static_cast<size_t>(m_frameCount) ||
        !(m_durations[static_cast<size_t>(m_frameIndex)] >= kShortestFrame))
        return;
    m_elapsed += seconds;
    // Whole turns of the animation change nothing; a long pause must not loop for ages.
    float turn = 0.0f;
    for (float duration : m_durations)
        turn += std::max(duration, 0.0f);
    if (turn > 0.0f && m_elapsed >= 2.0f * turn)
        m_elapsed = std::fmod(m_elapsed, turn);
    const int32_t start = m_frameIndex;
    while (m_durations[static_cast<size_t>(m_frameIndex)] <= m_elapsed) {
        m_elapsed -= m_durations[static_cast<size_t>(m_frameIndex)];
        m_frameIndex = (m_frameIndex + 1) % m_frameCount;
    }
    if (m_frameIndex != start)
        SetCursorHandle(m_handles[static_cast<size_t>(m_frameIndex)]);
}

void ICursorImpl::FreeCache()
{
    for (auto& [key, entry] : m_cache)
        for (HCURSOR handle : entry.handles)
            DestroyCursorHandle(handle);
    m_cache.clear();
    m_handles.clear();
}

WindowsCursorImpl::WindowsCursorImpl()
{
    SCursorFramePixels hidden;
    hidden.width = hidden.height = kHiddenSize;
    hidden.pixels.assign(kHiddenSize * kHiddenSize, 0);
    auto* bytes = reinterpret_cast<uint8_t*>(hidden.pixels.data());
    for (int i = 0; i < kHiddenSize * kHiddenSize; ++i) {
        // The value's bytes from the lowest: red, green, blue, alpha.
        for (int b = 0; b < 4; ++b)
            bytes[i * 4 + b] = static_cast<uint8_t>(kHiddenPixel >> (8 * b));
    }
    m_hiddenCursor = CreateCursorFromImage(hidden);
}

WindowsCursorImpl::~WindowsCursorImpl()
{
    StopAnimation();
    ResetToArrow();
    Show();
    FreeCache();
    if (m_hiddenCursor)
        DestroyCursor(m_hiddenCursor);
}

void WindowsCursorImpl::SetClassCursor(HCURSOR cursor)
{
    if (HWND window = GetGameWindow())
        SetClassLongPtr(window, GCLP_HCURSOR, reinterpret_cast<intptr_t>(cursor));
}

void WindowsCursorImpl::ApplyToWindow()
{
    SetClassCursor(m_hidden ? m_hiddenCursor : m_current);
}

void WindowsCursorImpl::Show()
{
    m_hidden = false;
    SetClassCursor(m_current);
}

void WindowsCursorImpl::Hide()
{
    m_hidden = true;
    SetClassCursor(m_hiddenCursor);
}

int WindowsCursorImpl::GetMaxWidth()
{
    return GetSystemMetrics(SM_CXCURSOR);
}

int WindowsCursorImpl::GetMaxHeight()
{
    return GetSystemMetrics(SM_CYCURSOR);
}

void WindowsCursorImpl::ResetToArrow()
{
    m_current = LoadCursor(nullptr, IDC_ARROW);
    ApplyToWindow();
}

void WindowsCursorImpl::SetCursorHandle(HCURSOR cursor)
{
    m_current = cursor;
    SetClassCursor(m_hidden ? m_hiddenCursor : cursor);
}

HCURSOR WindowsCursorImpl::CreateCursorFromImage(const SCursorFramePixels& frame)
{
    return CreateCursorFromPixels(frame.pixels.data(), frame.width, frame.height, frame.hotX, frame.hotY);
}

void WindowsCursorImpl::DestroyCursorHandle(HCURSOR cursor)
{
    if (cursor && cursor != m_current)
        DestroyCursor(cursor);
}

iPhoneSimulatorCursorImpl::iPhoneSimulatorCursorImpl()
{
    if (HWND window = GetGameWindow())
        SetClassLongPtr(window, GCLP_HCURSOR, reinterpret_cast<intptr_t>(LoadCursor(nullptr, IDC_HAND)));
}

HCURSOR iPhoneSimulatorCursorImpl::CreateCursorFromImage(const SCursorFramePixels&)
{
    return kFakeCursor;
}

} // namespace Kelvo
