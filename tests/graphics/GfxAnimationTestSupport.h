// What the animated element tests stand on: a back end that makes lockable
// textures in memory for movie pictures, movie files written into the
// in-memory file system, an audio clock to follow, and an image description
// reader that answers prepared frames.
#pragma once

#include "graphics/GfxLowLevelAccess.h"
#include "graphics/GfxMoviePanel.h"
#include "graphics/interface/IGfxResource.h"
#include "resources/interface/MeskImageParser.h"
#include "sound/music/AVSyncTimer.h"
#include "tests/graphics/GfxDrawableTestSupport.h"
#include "tests/movie/TestTexture.h"
#include "tests/support/OggClips.h"
#include "tests/support/Vp8Clips.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {

// A drawing back end whose textures without pixels are lockable memory, as
// the Direct3D 9 back end's are; it may refuse the Y, Cb, Cr, alpha format
// as that back end does.
class MovieBackEnd : public DrawRecordingRenderer
{
public:
    std::shared_ptr<ITexture> CreateTexture(std::uint16_t width, std::uint16_t height, const std::uint32_t* pixels,
                                            std::uint32_t format) override
    {
        requestedFormats.push_back(format);
        if (pixels)
            return DrawRecordingRenderer::CreateTexture(width, height, pixels, format);
        if (format == kFormatYCbCrA && refuseYCbCrA)
            return {};
        auto texture = CTestTexture::Make(width, height, format);
        textures.push_back(texture);
        return texture;
    }

    bool refuseYCbCrA = false;
    std::vector<std::uint32_t> requestedFormats;
    std::vector<std::shared_ptr<CTestTexture>> textures;
};

// An audio clock handed to a movie as its source resource.
class FakeAudioClock : public IGfxResource, public IAVSyncTimer
{
public:
    float GetTime() override { return time; }
    bool IsActive() override { return active; }

    float time = 0.0f;
    bool active = true;
};

// Answers the frames it was given for any name it was told to know.
class StandInImageParser : public CMeskImageParser
{
public:
    bool Parse(const std::string& fileName) override
    {
        ++parses;
        return fileName == knownName;
    }
    const std::vector<std::string>& GetSources() override { return sources; }
    const std::vector<SImageFrameRecord>& GetFrames() override { return frames; }
    bool GetBlendFrames() override { return blend; }
    bool GetRandomStart() override { return randomStart; }

    std::string knownName;
    std::vector<std::string> sources;
    std::vector<SImageFrameRecord> frames;
    bool blend = false;
    bool randomStart = false;
    int parses = 0;
};

// Frame k of the movie clips shows luma FrameLuma(k) over the picture.
class GfxAnimationTest : public GfxDrawableTest
{
protected:
    static constexpr int kClipWidth = 32;
    static constexpr int kClipHeight = 16;

    void SetUp() override
    {
        GfxDrawableTest::SetUp();
        ASSERT_TRUE(backEnd->Init({}, 64, 64));
        CurrentBackEnd() = backEnd;
        MeskFactories().m_CreateImageParser = [this] { return parser; };
    }
    void TearDown() override
    {
        MeskFactories().m_CreateImageParser = nullptr;
        UseFacadeBackEnd();
        CurrentBackEnd().reset();
        GfxDrawableTest::TearDown();
    }

    // Movies then make their textures on the test back end.
    void UseMovieBackEnd() { SetGfxLowLevelRendererSource(&AnswerMovieBackEnd); }
    void UseFacadeBackEnd() { SetGfxLowLevelRendererSource(&CGfxRenderer::GetCurrentLowLevelRenderer); }

    // count frames every frameMs milliseconds.
    void PutWebm(const std::string& name, int count, int frameMs)
    {
        m_Files.Put(name, WriteWebm(MakeWebmClip(kClipWidth, kClipHeight, count, frameMs)));
    }
    void PutOgv(const std::string& name, int count, int fps)
    {
        STheoraClip clip;
        clip.frames = count;
        clip.fps = fps;
        m_Files.Put(name, MuxOgg({EncodeTheora(clip)}));
    }

    // The frame the texture shows, from the luma of a Y, Cb, Cr, alpha
    // texture; -1 while it holds no picture.
    static int FrameIn(const std::shared_ptr<ITexture>& texture)
    {
        auto* memory = dynamic_cast<CTestTexture*>(texture.get());
        if (!memory)
            return -2;
        const int luma = memory->Pixel(10, 10)[0];
        return luma == CTestTexture::kFill ? -1 : FrameFromLuma(luma);
    }

    std::shared_ptr<MovieBackEnd> backEnd = std::make_shared<MovieBackEnd>();
    std::shared_ptr<StandInImageParser> parser = std::make_shared<StandInImageParser>();

private:
    static std::shared_ptr<IRenderer>& CurrentBackEnd()
    {
        static std::shared_ptr<IRenderer> s_BackEnd;
        return s_BackEnd;
    }
    static std::shared_ptr<IRenderer> AnswerMovieBackEnd() { return CurrentBackEnd(); }
};

} // namespace Kelvo::Test
