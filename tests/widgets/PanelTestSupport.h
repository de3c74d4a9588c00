// Image drawables for panel tests: a stop-motion source of whole-second
// frames whose frame count a test picks by name, recording what the panel
// sets on it. It plays as the engine's image does: a picture with frames is an
// animation that is not playing until asked, whatever the picture before it
// did; a still picture (no frames) never plays, loops or seeks.
#pragma once

#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/MeskServices.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "tests/widgets/input/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

class CAnimatedDrawable : public CRecordedDrawable
{
public:
    using CRecordedDrawable::Update;

    bool SetImage(const std::string& fileName) override
    {
        CRecordedDrawable::SetImage(fileName);
        auto it = m_FrameCounts->find(fileName);
        m_FrameCount = it == m_FrameCounts->end() ? 0 : it->second;
        m_Playing = false;
        m_Paused = false;
        m_Looped = false;
        m_Frame = 0;
        m_InFrame = 0.0f;
        m_WrappedNow = false;
        m_EndedNow = false;
        return false;
    }
    bool Deactivate() override
    {
        const bool was = m_Active;
        m_Active = false;
        return was;
    }
    bool IsActive() override { return m_Active; }
    bool SetTexRect(float left, float top, float right, float bottom) override
    {
        m_TexRect = {left, top, right, bottom};
        return true;
    }
    bool SetTextureWrapped(bool wrapped) override
    {
        m_Wrapped = wrapped;
        return true;
    }
    bool GetTextureWrapped() override { return m_Wrapped; }
    bool SetSourceResource(std::shared_ptr<IGfxResource> resource) override
    {
        m_Source = std::move(resource);
        return true;
    }

    bool PlayAnimation(bool loop) override
    {
        if (!IsAnimation() || m_Playing)
            return false;
        m_Playing = true;
        m_Paused = false;
        m_Looped = loop;
        m_Frame = 0;
        m_InFrame = 0.0f;
        ++m_Starts;
        return true;
    }
    bool StopAnimation() override { return std::exchange(m_Playing, false); }
    bool PauseAnimation() override
    {
        if (!m_Playing || m_Paused)
            return false;
        m_Paused = true;
        return true;
    }
    bool IsAnimationPlaying() override { return m_Playing; }
    bool IsAnimationPaused() override { return m_Paused; }
    bool IsAnimationLooped() override { return m_Looped; }
    bool SetAnimationLooped(bool loop) override
    {
        if (!IsAnimation())
            return false;
        m_Looped = loop;
        return true;
    }
    bool GetAnimationFlagA() override { return m_WrappedNow; }
    bool GetAnimationFlagB() override { return m_EndedNow; }
    uint32_t GetAnimationFrameCount() override { return m_FrameCount; }
    int32_t GetAnimationPosition() override { return m_Frame; }
    bool SetAnimationPosition(int32_t frame) override
    {
        if (!IsAnimation())
            return false;
        m_Frame = frame >= 0 && static_cast<uint32_t>(frame) < m_FrameCount ? frame : 0;
        m_InFrame = 0.0f;
        return true;
    }
    // Past the end gives frame 0, as stop-motion sources answer.
    int32_t GetFrameAtTime(float seconds) override
    {
        const auto frame = static_cast<uint32_t>(seconds);
        return seconds >= 0.0f && frame < m_FrameCount ? static_cast<int32_t>(frame) : 0;
    }
    // Each frame lasts one second.
    void Update(float seconds) override
    {
        m_WrappedNow = false;
        m_EndedNow = false;
        if (!m_Playing || m_Paused || m_FrameCount == 0)
            return;
        m_InFrame += seconds;
        while (m_Playing && m_InFrame >= 1.0f) {
            m_InFrame -= 1.0f;
            if (static_cast<uint32_t>(m_Frame) + 1 < m_FrameCount) {
                ++m_Frame;
            } else if (m_Looped) {
                m_Frame = 0;
                m_WrappedNow = true;
            } else {
                m_Playing = false;
                m_EndedNow = true;
            }
        }
    }

    bool IsAnimation() const { return m_FrameCount > 0; }

    std::shared_ptr<std::map<std::string, uint32_t>> m_FrameCounts;
    uint32_t m_FrameCount = 0;
    int32_t m_Frame = 0;
    float m_InFrame = 0.0f;
    bool m_Paused = false;
    bool m_Looped = false;
    bool m_WrappedNow = false;
    bool m_EndedNow = false;
    int m_Starts = 0;
    std::array<float, 4> m_TexRect{-1.0f, -1.0f, -1.0f, -1.0f};
    bool m_Wrapped = false;
    std::shared_ptr<IGfxResource> m_Source;
};

class CRecordedWideImage : public CGfxObject, public IGfxWideImage2D
{
public:
    bool SetVisible(bool visible) override
    {
        m_Visible = visible;
        return true;
    }
    const color& GetColor() override { return m_Color; }
    bool SetColor(const color& tint) override
    {
        m_Color = tint;
        return true;
    }
    int32_t GetBlendMode() override { return m_BlendMode; }
    bool SetBlendMode(int32_t mode) override
    {
        m_BlendMode = mode;
        return true;
    }
    const std::string& GetImageName() override { return m_Image; }
    bool SetImage(const std::string& name) override
    {
        m_Image = name;
        return false;
    }
    float GetImageWidth() override { return 300.0f; }
    float GetImageHeight() override { return 40.0f; }
    float GetSizeX() override { return m_Size.x; }
    float GetSizeY() override { return m_Size.y; }
    bool SetSize(float x, float y) override
    {
        m_Size = {x, y};
        return true;
    }

    bool m_Visible = true;
    color m_Color;
    int32_t m_BlendMode = 0;
    std::string m_Image;
    vec2 m_Size;
};

class CPanelRenderer : public CRecordingRenderer
{
public:
    std::shared_ptr<IGfxWideImage2D> CreateWideImage2D() override
    {
        m_Wide.push_back(std::make_shared<CRecordedWideImage>());
        return m_Wide.back();
    }
    std::shared_ptr<IGfxImage2D> CreateImage2D() override
    {
        auto drawable = std::make_shared<CAnimatedDrawable>();
        drawable->m_FrameCounts = m_FrameCounts;
        drawable->m_SourceWidth = m_DrawableSize.x;
        drawable->m_SourceHeight = m_DrawableSize.y;
        m_Animated.push_back(drawable);
        return drawable;
    }

    std::shared_ptr<std::map<std::string, uint32_t>> m_FrameCounts =
        std::make_shared<std::map<std::string, uint32_t>>();
    std::vector<std::shared_ptr<CAnimatedDrawable>> m_Animated;
    std::vector<std::shared_ptr<CRecordedWideImage>> m_Wide;
};

// A map with the panel renderer in place; "walk.meskimage" has 5 frames,
// "other.meskimage" 3, every other name none.
class PanelFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CollectTypes());
        SetMeskInstance(&m_Core);
        MeskServices().m_Renderer = m_Renderer;
        (*m_Renderer->m_FrameCounts)["walk.meskimage"] = 5;
        (*m_Renderer->m_FrameCounts)["other.meskimage"] = 3;
    }
    void TearDown() override
    {
        m_Map->Clear();
        MeskServices().m_Renderer.reset();
        SetMeskInstance(nullptr);
    }
    template <class T>
    std::shared_ptr<T> Make(const std::string& name, const std::string& className)
    {
        return std::dynamic_pointer_cast<T>(m_Map->CreateObjectEx(name, className, nullptr));
    }
    // Fields of the group "Graphics" first, then those without group.
    static std::shared_ptr<IProperty> Field(const std::shared_ptr<CRttiClass>& object, const std::string& name)
    {
        std::shared_ptr<IProperty> property = object->FindProperty(name, "Graphics");
        return property ? property : object->FindProperty(name, "");
    }
    static void Set(const std::shared_ptr<CRttiClass>& object, const std::string& name, const std::string& value)
    {
        std::shared_ptr<IProperty> property = Field(object, name);
        ASSERT_NE(property, nullptr) << name;
        property->SetString(value);
    }

    CMesk m_Core;
    std::shared_ptr<CPanelRenderer> m_Renderer = std::make_shared<CPanelRenderer>();
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
};

} // namespace Kelvo::test
