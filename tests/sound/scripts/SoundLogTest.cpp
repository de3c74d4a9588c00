#include "sound/scripts/SoundLog.h"
#include "tests/sound/scripts/ScriptRig.h"

namespace Kelvo {
namespace {

using SoundLogLines = Test::ScriptRig;

TEST_F(SoundLogLines, NodeLinesCarryTagSerialDepthAndIndent)
{
    struct Case { char tag; int serial, depth; const char* expected; };
    const Case cases[] = {
        {'W', 3, 0, "W:[3,0]  hello"},
        {'I', 3, 2, "I:[3,2]     hello"},
        {'E', -1, 1, "E:[-1,1]   hello"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SoundNodeLine(c.tag, c.serial, c.depth, "hello"), c.expected);
}

TEST_F(SoundLogLines, LinesEndInCarriageReturnAndLineFeedAndAreWrittenAsGiven)
{
    SoundLogText("100%d done");
    SoundLog("%s=%d", "volume", 5);
    SoundNodeLog('I', 1, 0, "%s", "50%s");
    const std::vector<uint8_t>& bytes = m_Manager->m_Stream->GetData();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "100%d done\r\nvolume=5\r\nI:[1,0]  50%s\r\n");
}

TEST_F(SoundLogLines, NothingIsWrittenWithoutManagerOrStream)
{
    MeskServices().m_SoundManager.reset();
    SoundLog("dropped");
    MeskServices().m_SoundManager = m_Manager;
    EXPECT_TRUE(m_Manager->m_Stream->GetData().empty());

    auto kept = m_Manager->m_Stream;
    m_Manager->m_Stream.reset();
    SoundLogText("dropped too");
    EXPECT_TRUE(kept->GetData().empty());

    SetMeskInstance(nullptr);
    SoundLogText("no core");
}

} // namespace
} // namespace Kelvo
