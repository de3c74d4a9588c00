// Mock services of the engine core for its tests.
#pragma once

#include "core/engine/interface/ICurveManager.h"
#include "graphics/interface/IGfxImage.h"
#include "graphics/GfxObject.h"
#include "graphics/interface/IGfxRenderer.h"
#include "platform/input/ICursor.h"
#include "resources/interface/IMeskAtlasManager.h"
#include "sound/interface/IAudioDevice.h"
#include "sound/interface/IMusicManager.h"
#include "sound/interface/ISoundManager.h"

#include <gmock/gmock.h>

namespace Kelvo::Test {

class MockCursor : public ICursor
{
public:
    MOCK_METHOD(void, SetRequestVisible, (int32_t, bool), (override));
    MOCK_METHOD(void, SetShown, (bool), (override));
    MOCK_METHOD(bool, IsRequestVisible, (int32_t), (override));
    MOCK_METHOD(void, RemoveRequest, (int32_t), (override));
    MOCK_METHOD(SCursorRequest, GetCurrentRequestCopy, (), (override));
    MOCK_METHOD(SCursorRequest, GetRequest, (int32_t), (override));
    MOCK_METHOD(bool, SetRequest, (const SCursorRequest&), (override));
    MOCK_METHOD(bool, SetCursorFull, (int32_t, const std::string&, const vec2&, const vec2&, float), (override));
    MOCK_METHOD(bool, SetCursorScaled, (int32_t, const std::string&, const vec2&), (override));
    MOCK_METHOD(bool, SetCursor, (int32_t, const std::string&), (override));
    MOCK_METHOD(bool, SetCursorById, (int32_t, int32_t), (override));
    MOCK_METHOD(void, SetDefaultPreset, (std::weak_ptr<CCursorPreset>), (override));
    MOCK_METHOD(void, SetCustomPreset, (std::weak_ptr<CCursorPreset>), (override));
    MOCK_METHOD(void, SetCursorDrawObject, (std::weak_ptr<CCursorObject>), (override));
    MOCK_METHOD(std::string, ResolvePresetName, (const std::string&), (override));
    MOCK_METHOD(vec2, GetCursorSize, (), (override));
    MOCK_METHOD(bool, IsCustomPresetActive, (), (override));
    MOCK_METHOD(void, SetCustomPresetActive, (bool), (override));
    MOCK_METHOD(void, ApplySystemCursor, (), (override));
    MOCK_METHOD(bool, IsSystemCursor, (), (override));
    MOCK_METHOD(void, PlatformHook, (), (override));
};

class MockSoundManager : public ISoundManager
{
public:
    MOCK_METHOD(void, SetActive, (bool), (override));
    MOCK_METHOD(bool, CollectScriptFileNames, (const std::string&, std::vector<std::string>&), (override));
};

class MockMusicManager : public IMusicManager
{
public:
    MOCK_METHOD(void, PlayCurrentPlaylist, (), (override));
    MOCK_METHOD(void, StopAndPlayQueued, (), (override));
    MOCK_METHOD(void, PlayPlaylist, (const std::shared_ptr<CProject_MusicPlaylist>&, bool, bool), (override));
    MOCK_METHOD(void, ForcePlaylist, (const std::shared_ptr<CProject_MusicPlaylist>&, bool), (override));
    MOCK_METHOD(void, NextSong, (), (override));
    MOCK_METHOD(void, SetActive, (bool), (override));
    MOCK_METHOD(bool, IsDisabled, (), (override));
};

class MockAudioDevice : public IAudioDevice
{
public:
    MOCK_METHOD(bool, Initialize, (std::shared_ptr<IFileSystem>), (override));
    MOCK_METHOD(bool, Shutdown, (), (override));
    MOCK_METHOD(std::shared_ptr<ISoundLow>, CreateSound, (), (override));
    MOCK_METHOD(std::shared_ptr<IMusicLow>, CreateMusic, (), (override));
    MOCK_METHOD(void, SetVolume, (float), (override));
    MOCK_METHOD(float, GetVolume, (), (override));
    MOCK_METHOD(void, FadeOut, (float), (override));
    MOCK_METHOD(void, FadeIn, (float), (override));
    MOCK_METHOD(bool, CanSyncVideo, (), (override));
};

class MockRenderer : public IGfxRenderer
{
public:
    MOCK_METHOD(bool, Shutdown, (), (override));
    MOCK_METHOD(bool, FreeUnusedResources, (bool), (override));
    MOCK_METHOD(std::shared_ptr<IGfxImage>, GetImage, (const std::string&), (override));
    MOCK_METHOD(std::shared_ptr<IGfxImage2D>, CreateImage2D, (), (override));
    MOCK_METHOD(void, DrawDebugText, (const std::string&, const color&), (override));
    MOCK_METHOD(void, SetBorderObject, (std::shared_ptr<IGfxObject>), (override));
    MOCK_METHOD(void, SetBorderOffset, (const vec2&), (override));
    MOCK_METHOD(std::shared_ptr<IGfxCustom2D>, CreateCustom2D, (), (override));
    MOCK_METHOD(void, DrawCapturedBitmap, (), (override));
    MOCK_METHOD(void, RequestScreenshot, (), (override));
    MOCK_METHOD(bool, SetFullscreen, (bool), (override));
};

class FixedImage : public IGfxImage
{
public:
    FixedImage(uint32_t w, uint32_t h) : m_W(w), m_H(h) {}
    uint32_t GetWidth() override { return m_W; }
    uint32_t GetHeight() override { return m_H; }

private:
    uint32_t m_W, m_H;
};

class MockImage2D : public CGfxObject, public IGfxImage2D
{
public:
    MOCK_METHOD(bool, SetVisible, (bool), (override));
    MOCK_METHOD(bool, Activate, (), (override));
    MOCK_METHOD(bool, SetParent, (std::shared_ptr<IGfxTransformParent>), (override));
    MOCK_METHOD(bool, SetRenderOrder, (int32_t), (override));
    MOCK_METHOD(const color&, GetColor, (), (override));
    MOCK_METHOD(bool, SetColor, (const color&), (override));
    MOCK_METHOD(int32_t, GetBlendMode, (), (override));
    MOCK_METHOD(bool, SetBlendMode, (int32_t), (override));
    MOCK_METHOD(bool, SetImage, (const std::string&), (override));
    MOCK_METHOD(void, Update, (), (override));
    MOCK_METHOD(float, GetSourceWidth, (), (override));
    MOCK_METHOD(float, GetSourceHeight, (), (override));
    MOCK_METHOD(bool, SetScale, (float, float), (override));
    MOCK_METHOD(bool, PlayAnimation, (bool), (override));
};

class MockCurveManager : public ICurveManager
{
public:
    MOCK_METHOD(std::shared_ptr<ICurve>, CreateCurve, (const std::string&, const std::string&, int32_t), (override));
    MOCK_METHOD(void, LoadAll, (), (override));
    MOCK_METHOD(void, SavePack, (const std::string&), (override));
    MOCK_METHOD(void, SaveAll, (), (override));
    MOCK_METHOD(std::shared_ptr<ICurve>, GetCurve, (uint32_t), (override));
    MOCK_METHOD(std::shared_ptr<ICurve>, FindCurve, (const std::string&), (override));
    MOCK_METHOD(uint32_t, GetCurveCount, (), (override));
    MOCK_METHOD(std::shared_ptr<ICurve>, ReadCurve, (std::shared_ptr<IStreamReader>, const std::string&), (override));
    MOCK_METHOD(void, RemoveCurve, (const std::string&), (override));
};

class MockAtlasManager : public IMeskAtlasManager
{
public:
    MOCK_METHOD(void, Init, (), (override));
    MOCK_METHOD(void, Clear, (), (override));
    MOCK_METHOD(bool, Contains, (const std::string&), (override));
    MOCK_METHOD(const std::string&, GetAtlasTextureName, (const std::string&), (override));
    MOCK_METHOD(const AtlasRect&, GetAtlasRect, (const std::string&), (override));
    MOCK_METHOD(const AtlasRect&, MapTexCoords, (AtlasRect&, const std::string&, const AtlasRect&), (override));
    MOCK_METHOD(std::shared_ptr<uv_transformer>, GetEntryInfo, (const std::string&), (override));
    MOCK_METHOD(bool, IsRotated, (const std::string&), (override));
    MOCK_METHOD(bool, FindEntry,
                (const std::string&, std::string&, AtlasRect&, bool&, int&, int&, int&, int&), (override));
    MOCK_METHOD(void, LoadAtlases, (), (override));
    MOCK_METHOD(int, GetImageKind, (const std::string&), (override));
    MOCK_METHOD(bool, GetImagePart, (const std::string&, int, std::string (&)[3], AtlasRect (&)[3], int&, int&),
                (override));
};

} // namespace Kelvo::Test
