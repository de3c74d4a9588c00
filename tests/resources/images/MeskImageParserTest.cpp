#include "resources/interface/MeskImageParser.h"

#include "core/engine/XMLNodeEx.h"
#include "tests/resources/atlas/AtlasTestSupport.h"
#include "tests/support/ScopedImageDecoders.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

using namespace Kelvo::Test;
using Names = std::vector<std::string>;

class ImageDescription : public ResourceCoreTest
{
protected:
    bool Parse(const std::string& xml)
    {
        Data("anim.meskimage", xml);
        return m_Parser.Parse("anim.meskimage");
    }

    CMeskImageParser m_Parser;
};

TEST_F(ImageDescription, FramesAndSources)
{
    ASSERT_TRUE(Parse("<AnimatedImage fps=\"12\" width=\"128\" height=\"64\" blendframes=\"1\" randomstart=\"0\">"
                      "<frame source=\"a.png\" left=\"0.5\" top=\"0.25\" right=\"0.75\" bottom=\"1\" width=\"64\" "
                      "height=\"32\" dx=\"32\" dy=\"16\"/>"
                      "<frame source=\"b.png\"/>"
                      "<anything source=\"a.png\" width=\"12abc\"/>"
                      "</AnimatedImage>"));
    EXPECT_EQ(m_Parser.GetSources(), (Names{"a.png", "b.png"}));
    EXPECT_EQ(m_Parser.GetFps(), 12.0f);
    EXPECT_EQ(m_Parser.GetWidth(), 128);
    EXPECT_EQ(m_Parser.GetHeight(), 64);
    EXPECT_TRUE(m_Parser.GetBlendFrames());
    EXPECT_FALSE(m_Parser.GetRandomStart());

    const std::vector<SImageFrameRecord>& frames = m_Parser.GetFrames();
    ASSERT_EQ(frames.size(), 3u);
    const SImageFrameRecord& first = frames[0];
    EXPECT_EQ(first.source, 0);
    EXPECT_FLOAT_EQ(first.duration, 1.0f / 12.0f);
    EXPECT_EQ(first.left, 0.5f);
    EXPECT_EQ(first.top, 0.25f);
    EXPECT_EQ(first.right, 0.75f);
    EXPECT_EQ(first.bottom, 1.0f);
    EXPECT_EQ(first.width, 0.5f);
    EXPECT_EQ(first.height, 0.5f);
    EXPECT_EQ(first.dx, 0.25f);
    EXPECT_EQ(first.dy, 0.25f);

    // Defaults: the whole source, the animation's size, no offset.
    const SImageFrameRecord& second = frames[1];
    EXPECT_EQ(second.source, 1);
    EXPECT_EQ(second.left, 0.0f);
    EXPECT_EQ(second.top, 0.0f);
    EXPECT_EQ(second.right, 1.0f);
    EXPECT_EQ(second.bottom, 1.0f);
    EXPECT_EQ(second.width, 1.0f);
    EXPECT_EQ(second.height, 1.0f);
    EXPECT_EQ(second.dx, 0.0f);

    EXPECT_EQ(frames[2].source, 0);
    EXPECT_FLOAT_EQ(frames[2].width, 12.0f / 128.0f);
}

TEST_F(ImageDescription, RootWithoutSizeGivesWholeFramesAndNoOffset)
{
    ASSERT_TRUE(Parse("<animatedimage><frame source=\"a.png\" width=\"64\" height=\"10\" dx=\"5\" dy=\"6\"/>"
                      "</animatedimage>"));
    const SImageFrameRecord& frame = m_Parser.GetFrames().at(0);
    EXPECT_EQ(frame.width, 1.0f);
    EXPECT_EQ(frame.height, 1.0f);
    EXPECT_EQ(frame.dx, 0.0f);
    EXPECT_EQ(frame.dy, 0.0f);
    EXPECT_EQ(frame.duration, 1.0f); // no fps: one frame a second
    EXPECT_EQ(m_Parser.GetFps(), 1.0f);
}

TEST_F(ImageDescription, RootAttributesAsFormattedInput)
{
    const struct
    {
        const char* attributes;
        bool blend;
        bool random;
        float fps;
        int width;
    } cases[] = {
        {"blendframes=\"true\" randomstart=\"1\"", false, true, 1.0f, 0},
        {"blendframes=\" 1\" randomstart=\"2\"", true, false, 1.0f, 0},
        {"fps=\"  24fps\" width=\"12.5\"", false, false, 24.0f, 12},
        {"fps=\"fast\" width=\"wide\"", false, false, 1.0f, 0},
        {"fps=\"\" width=\"-3\"", false, false, 1.0f, -3},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Parse(std::string("<ANIMATEDIMAGE ") + c.attributes + "><f source=\"a\"/></ANIMATEDIMAGE>"))
            << c.attributes;
        EXPECT_EQ(m_Parser.GetBlendFrames(), c.blend) << c.attributes;
        EXPECT_EQ(m_Parser.GetRandomStart(), c.random) << c.attributes;
        EXPECT_EQ(m_Parser.GetFps(), c.fps) << c.attributes;
        EXPECT_EQ(m_Parser.GetWidth(), c.width) << c.attributes;
    }
}

TEST_F(ImageDescription, SourceIsOneWord)
{
    ASSERT_TRUE(Parse("<animatedimage><frame source=\"  first.png second.png\"/></animatedimage>"));
    EXPECT_EQ(m_Parser.GetSources(), Names{"first.png"});
}

TEST_F(ImageDescription, Refusals)
{
    const struct
    {
        const char* what;
        const char* xml;
        size_t framesLeft;
    } cases[] = {
        {"other root", "<animation><frame source=\"a\"/></animation>", 0},
        {"no frames", "<animatedimage fps=\"3\"></animatedimage>", 0},
        {"second frame without source", "<animatedimage><frame source=\"a\"/><frame/></animatedimage>", 1},
        {"blank source", "<animatedimage><frame source=\"   \"/></animatedimage>", 0},
        {"not XML", "animatedimage", 0},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Parse(c.xml)) << c.what;
        EXPECT_EQ(m_Parser.GetFrames().size(), c.framesLeft) << c.what;
    }
    EXPECT_FALSE(m_Parser.Parse("missing.meskimage"));
    EXPECT_TRUE(m_Parser.GetSources().empty());
}

TEST_F(ImageDescription, EachParseStartsAfresh)
{
    ASSERT_TRUE(Parse("<animatedimage blendframes=\"1\"><f source=\"a\"/><f source=\"b\"/></animatedimage>"));
    ASSERT_TRUE(Parse("<animatedimage><f source=\"c\"/></animatedimage>"));
    EXPECT_EQ(m_Parser.GetSources(), Names{"c"});
    EXPECT_EQ(m_Parser.GetFrames().size(), 1u);
    EXPECT_FALSE(m_Parser.GetBlendFrames());
}

TEST_F(ImageDescription, TruncatedDocumentsEndCleanly)
{
    const std::string xml = "<animatedimage fps=\"5\" width=\"10\"><frame source=\"a.png\" left=\"0.1\"/>"
                            "<frame source=\"b.png\" dx=\"3\"/></animatedimage>";
    for (size_t length = 0; length < xml.size(); ++length) {
        SCOPED_TRACE(xml.substr(0, length));
        // A cut file is refused rather than shown with its frames cut short;
        // only a cut inside the last end tag leaves every frame whole.
        if (Parse(xml.substr(0, length))) {
            EXPECT_EQ(m_Parser.GetSources(), (Names{"a.png", "b.png"}));
            EXPECT_EQ(m_Parser.GetFrames().size(), 2u);
        }
        for (const SImageFrameRecord& frame : m_Parser.GetFrames())
            EXPECT_LT(static_cast<size_t>(frame.source), m_Parser.GetSources().size());
    }
}

TEST_F(ImageDescription, TheCoreMakesANewParserEachTime)
{
    ScopedImageDecoders installed;
    const auto first = m_Core.CreateImageParser();
    ASSERT_TRUE(first);
    EXPECT_NE(first, m_Core.CreateImageParser());
}

} // namespace
} // namespace Kelvo
