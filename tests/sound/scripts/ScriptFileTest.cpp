#include "core/engine/XMLNodeEx.h"
#include "core/filesystem/MemoryStream.h"
#include "sound/scripts/Sample.h"
#include "sound/scripts/SoundInstance.h"
#include "tests/sound/scripts/ScriptRig.h"

#include <string>

namespace Kelvo {
namespace {

using Test::ScriptRig;

class ScriptFile : public ScriptRig
{
protected:
    static std::shared_ptr<IXMLNode> Parse(const std::string& text)
    {
        auto node = std::make_shared<CXMLNodeEx>();
        node->Load(std::make_shared<CMemoryStreamReader>(text.data(), static_cast<uint32_t>(text.size())), 0);
        return node;
    }
    // A root read from the script text.
    static std::shared_ptr<CSoundInstance> Read(const std::string& text)
    {
        auto root = std::make_shared<CSoundInstance>();
        EXPECT_TRUE(root->Load(Parse(text), true));
        return root;
    }
    template <typename T>
    static std::shared_ptr<T> ChildAs(ISoundInstance& node, int index)
    {
        auto child = std::dynamic_pointer_cast<T>(node.GetChild(index));
        EXPECT_NE(child, nullptr);
        return child;
    }
};

TEST_F(ScriptFile, DelayAndWaitBoundsComeFromTheirKeys)
{
    struct SCase
    {
        const char* keys;
        float shortest;
        float longest;
    };
    const SCase cases[] = {
        {"", 0.0f, 0.0f},
        {"Delay=\"2\"", 2.0f, 2.0f},
        {"Delay=\"2\" DelayMax=\"5\"", 2.0f, 5.0f},
        {"DelayMin=\"3\" DelayMax=\"1\"", 3.0f, 3.0f},
        {"Delay=\"4\" DelayMin=\"1\"", 1.0f, 4.0f},
        {"Delay=\"x\"", 0.0f, 0.0f},
    };
    for (const SCase& c : cases) {
        std::string waitKeys = c.keys;
        for (size_t at = waitKeys.find("Delay"); at != std::string::npos; at = waitKeys.find("Delay", at))
            waitKeys.replace(at, 5, "WaitAfter");
        auto root = Read(std::string("<r><CSoundContainer ") + c.keys + "/><CRandomContainer " + waitKeys + "/></r>");
        auto delayed = ChildAs<CSoundContainer>(*root, 0);
        auto waiting = ChildAs<CSoundContainer>(*root, 1);
        ASSERT_TRUE(delayed && waiting) << c.keys;
        EXPECT_FLOAT_EQ(delayed->GetDelayMin(), c.shortest) << c.keys;
        EXPECT_FLOAT_EQ(delayed->GetDelayMax(), c.longest) << c.keys;
        EXPECT_FLOAT_EQ(waiting->GetWaitAfterMin(), c.shortest) << waitKeys;
        EXPECT_FLOAT_EQ(waiting->GetWaitAfterMax(), c.longest) << waitKeys;
    }
}

TEST_F(ScriptFile, LoopedReadsTheFirstCharacter)
{
    const std::pair<const char*, bool> cases[] = {
        {"true", true}, {"1", true}, {"T", true}, {"0", false}, {"false", false}, {"", false}, {" 1", false},
    };
    for (const auto& [text, looped] : cases) {
        auto root = Read(std::string("<r><CSample Looped=\"") + text + "\"/></r>");
        auto sample = ChildAs<CSample>(*root, 0);
        ASSERT_TRUE(sample);
        EXPECT_EQ(sample->IsLooped(), looped) << '"' << text << '"';
    }
}

TEST_F(ScriptFile, ElementKindsSelectNodesAndUnknownNamesAreSkippedWithALogLine)
{
    auto root = Read("<r><CSampleFile FileName=\"a.ogg\"/><CSequenceContainer/><csample/><CSample/></r>");
    ASSERT_EQ(root->GetChildCount(), 2);
    EXPECT_STREQ(root->GetChild(0)->GetTypeName(), "CSequenceContainer");
    EXPECT_STREQ(root->GetChild(1)->GetTypeName(), "CSample");
    const std::vector<std::string> expected = {
        "E:[-1,0]  Unknown container type 'CSampleFile' found during load of sound script",
        "E:[-1,0]  Unknown container type 'csample' found during load of sound script",
    };
    EXPECT_EQ(LogLines(), expected);
}

TEST_F(ScriptFile, EveryElementBelowASampleIsAFile)
{
    auto root = Read("<r><CSoundContainer><CSample><one FileName=\"a.ogg\" Volume=\"0.5\" Looped=\"1\"/>"
                     "<two FileName=\"b.ogg\" Pitch=\"9\"/></CSample></CSoundContainer></r>");
    auto inner = ChildAs<CSoundContainer>(*root, 0);
    ASSERT_TRUE(inner);
    auto sample = ChildAs<CSample>(*inner, 0);
    ASSERT_TRUE(sample);
    ASSERT_EQ(sample->GetFiles().size(), 2u);
    const CSampleFile& first = *sample->GetFiles()[0];
    const CSampleFile& second = *sample->GetFiles()[1];
    EXPECT_EQ(first.GetFileName(), "a.ogg");
    EXPECT_FLOAT_EQ(first.GetVolume(), 0.5f);
    EXPECT_TRUE(first.IsLooped());
    EXPECT_EQ(second.GetFileName(), "b.ogg");
    EXPECT_FLOAT_EQ(second.GetPitch(), 2.0f) << "clamped";
    EXPECT_EQ(first.GetDepth(), 3);
    std::vector<std::string> names;
    root->CollectFileNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"a.ogg", "b.ogg"}));
}

TEST_F(ScriptFile, FadeTimesAreInheritedUnlessTheElementGivesThem)
{
    auto root = Read("<r><CSoundContainer FadeOutTime=\"1.5\"><CSample><f FileName=\"a.ogg\"/></CSample>"
                     "<CSample FadeOutTime=\"0.2\"><f FileName=\"b.ogg\"/></CSample></CSoundContainer></r>");
    auto inner = ChildAs<CSoundContainer>(*root, 0);
    ASSERT_TRUE(inner);
    auto inheriting = ChildAs<CSample>(*inner, 0);
    auto own = ChildAs<CSample>(*inner, 1);
    ASSERT_TRUE(inheriting && own);
    EXPECT_FLOAT_EQ(inheriting->GetFiles()[0]->GetTimes().Get(ESoundTime::FadeOut), 1.5f);
    EXPECT_FLOAT_EQ(own->GetFiles()[0]->GetTimes().Get(ESoundTime::FadeOut), 0.2f);
    EXPECT_TRUE(own->GetTimes().IsGiven(ESoundTime::FadeOut));
    EXPECT_FALSE(inheriting->GetTimes().IsGiven(ESoundTime::FadeOut));
    EXPECT_FLOAT_EQ(inheriting->GetFiles()[0]->GetTimes().Get(ESoundTime::ForcedEnd), 2.0f);
}

TEST_F(ScriptFile, AWavNameIsReadAndWrittenAsTheCafFileWhenOneExists)
{
    m_Files->File("s/a.caf") = {1};
    auto root = Read("<r><CSample><f FileName=\"s/a.wav\"/></CSample></r>");
    auto written = std::make_shared<CXMLNodeEx>();
    ASSERT_TRUE(root->Save(written));
    EXPECT_STREQ(written->GetChild(0)->GetChild(0)->GetAttribute("FileName"), "s/a.caf");
}

TEST_F(ScriptFile, WritingKeepsBoundsAsMinMaxAndDropsTimesAndRootBaseValues)
{
    auto root = Read("<r Volume=\"0.5\" Pan=\"0.25\" Pitch=\"1.5\" Looped=\"1\" Ambient=\"t\" FadeInTime=\"1\">"
                     "<CRandomContainer Delay=\"2\" DelayMax=\"5\" WaitAfter=\"1\" Weight=\"3\" FadeOutTime=\"1.5\">"
                     "<CSample Volume=\"0.25\"><x FileName=\"a.ogg\" Pan=\"-0.5\" FadeInTime=\"1\"/></CSample>"
                     "</CRandomContainer></r>");
    auto written = std::make_shared<CXMLNodeEx>();
    ASSERT_TRUE(root->Save(written));
    const IXMLNode& top = *written;
    EXPECT_STREQ(top.GetAttribute("Volume"), "1");
    EXPECT_STREQ(top.GetAttribute("Pan"), "0");
    EXPECT_STREQ(top.GetAttribute("Pitch"), "1");
    EXPECT_STREQ(top.GetAttribute("Looped"), "1");
    EXPECT_STREQ(top.GetAttribute("Ambient"), "1");
    EXPECT_FALSE(top.HasAttribute("FadeInTime"));
    ASSERT_EQ(top.GetChildCount(), 1);
    const std::shared_ptr<IXMLNode> random = top.GetChild(0);
    EXPECT_STREQ(random->GetName(), "CRandomContainer");
    EXPECT_STREQ(random->GetAttribute("DelayMin"), "2");
    EXPECT_STREQ(random->GetAttribute("DelayMax"), "5");
    EXPECT_STREQ(random->GetAttribute("WaitAfterMin"), "1");
    EXPECT_STREQ(random->GetAttribute("WaitAfterMax"), "1");
    EXPECT_STREQ(random->GetAttribute("Weight"), "3");
    EXPECT_FALSE(random->HasAttribute("Delay"));
    EXPECT_FALSE(random->HasAttribute("FadeOutTime"));
    const std::shared_ptr<IXMLNode> sample = random->GetChild(0);
    EXPECT_STREQ(sample->GetName(), "CSample");
    EXPECT_STREQ(sample->GetAttribute("Volume"), "0.25");
    const std::shared_ptr<IXMLNode> file = sample->GetChild(0);
    EXPECT_STREQ(file->GetName(), "CSampleFile");
    EXPECT_STREQ(file->GetAttribute("FileName"), "a.ogg");
    EXPECT_STREQ(file->GetAttribute("Pan"), "-0.5");
    EXPECT_STREQ(file->GetAttribute("Looped"), "0");
    EXPECT_FALSE(file->HasAttribute("FadeInTime"));

    // Read back: the bounds survive, the given times do not.
    auto again = std::make_shared<CSoundInstance>();
    ASSERT_TRUE(again->Load(written, true));
    auto container = ChildAs<CSoundContainer>(*again, 0);
    ASSERT_TRUE(container);
    EXPECT_FLOAT_EQ(container->GetDelayMax(), 5.0f);
    EXPECT_FALSE(container->GetTimes().IsGiven(ESoundTime::FadeOut));
}

TEST_F(ScriptFile, ReadersAndWritersFailWithoutAnElement)
{
    auto root = std::make_shared<CSoundInstance>();
    EXPECT_FALSE(root->Load(nullptr, true));
    EXPECT_FALSE(root->Save(nullptr));
    auto sample = std::make_shared<CSample>();
    EXPECT_FALSE(sample->Load(nullptr, true));
    EXPECT_FALSE(sample->Save(nullptr));
    CSampleFile file;
    EXPECT_FALSE(file.LoadXML(nullptr));
    EXPECT_FALSE(file.SaveXML(nullptr));
}

} // namespace
} // namespace Kelvo
