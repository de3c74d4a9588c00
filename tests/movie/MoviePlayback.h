// What the decoder tests ask of a playing movie: the frame it shows, read
// from the luma of a Y, Cb, Cr, alpha copy, and tables of clock steps.
#pragma once

#include "movie/MovieDecoder.h"
#include "tests/movie/TestTexture.h"
#include "tests/support/Vp8Clips.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace Kelvo::Test {

// A new decoder opened on the file and loaded, both expected to succeed.
template <typename Decoder>
std::shared_ptr<Decoder> OpenAndLoad(std::shared_ptr<Decoder> decoder, const std::string& name)
{
    EXPECT_TRUE(decoder->Open(name)) << name;
    EXPECT_TRUE(decoder->Load()) << name;
    return decoder;
}

// The luma at pixel (10, 10) of the current picture, -1 without one.
inline int ShownLuma(CMovieDecoder& decoder)
{
    std::uint32_t width = 0, height = 0;
    if (!decoder.GetFrameSize(width, height))
        return -1;
    auto texture = CTestTexture::Make(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height),
                                      kFormatYCbCrA);
    if (!decoder.CopyFrameToTexture(texture))
        return -1;
    return texture->Pixel(10, 10)[0];
}

inline int ShownFrame(CMovieDecoder& decoder)
{
    const int luma = ShownLuma(decoder);
    return luma < 0 ? -1 : FrameFromLuma(luma);
}

struct SClockStep
{
    float seconds;
    bool absolute;
    int frame; // -1: Advance answers false
};

inline void ExpectClockSteps(CMovieDecoder& decoder, std::initializer_list<SClockStep> steps)
{
    for (const SClockStep& step : steps) {
        SCOPED_TRACE(testing::Message() << step.seconds << (step.absolute ? " absolute" : " relative"));
        const bool advanced = decoder.Advance(step.seconds, step.absolute);
        EXPECT_EQ(advanced, step.frame >= 0);
        if (advanced) {
            EXPECT_EQ(ShownFrame(decoder), step.frame);
        }
    }
}

} // namespace Kelvo::Test
