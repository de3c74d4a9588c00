#include "core/engine/LoadInfo.h"
#include "core/filesystem/FileStream.h"
#include "core/engine/XMLNodeEx.h"
#include "tests/core/engine/XMLTestStreams.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Kelvo {
namespace {

using Strings = std::vector<std::string>;

// Builds the compiled form field by field.
class BinaryForm
{
public:
    BinaryForm& Word(uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            m_Bytes += static_cast<char>(value >> (8 * i));
        return *this;
    }
    BinaryForm& Text(const std::string& text) { return Word(static_cast<uint32_t>(text.size())).Raw(text); }
    BinaryForm& List(const Strings& items)
    {
        Word(static_cast<uint32_t>(items.size()));
        for (const std::string& item : items)
            Text(item);
        return *this;
    }
    BinaryForm& Raw(const std::string& bytes)
    {
        m_Bytes += bytes;
        return *this;
    }
    BinaryForm& Floats(const std::vector<float>& values)
    {
        for (float value : values) {
            uint32_t bits;
            std::memcpy(&bits, &value, 4);
            Word(bits);
        }
        return *this;
    }
    // One device record: its block of packages, font and so on, then the zoom bytes.
    BinaryForm& Device(const std::string& name, const std::string& package, const std::vector<float>& zoom,
                       uint32_t atlasFormat = 5)
    {
        BinaryForm block;
        block.List({package, package + "_2"}).List({"Game"}).List({"text.xml"}).Text(name + ".meskfont").Text("webm");
        block.Word(atlasFormat).Word(static_cast<uint32_t>(zoom.size() * 4)).Floats(zoom);
        return Text(name).Word(static_cast<uint32_t>(block.m_Bytes.size())).Raw(block.m_Bytes);
    }
    const std::string& Bytes() const { return m_Bytes; }

private:
    std::string m_Bytes;
};

class LoadInfoTest : public ::testing::Test
{
protected:
    CLoadInfo Make(const char* device = "windows")
    {
        return CLoadInfo([device](std::string& name) {
            if (!device)
                return false;
            name = device;
            return true;
        });
    }

    bool Read(CLoadInfo& info, const std::string& bytes)
    {
        auto reader = std::make_shared<CStreamReader>(m_Folder.Write("loadinfo.binldinfo", bytes));
        EXPECT_TRUE(reader->Open());
        return info.ReadBinary(reader);
    }

    static BinaryForm Languages()
    {
        BinaryForm form;
        form.Word(1).Word(2).Text("en").List({"Game_en"}).Text("de").List({"Game_de", "Extra_de"});
        return form;
    }

    Kelvo::Test::TempFolder m_Folder;
};

TEST_F(LoadInfoTest, FreshObjectHasTheDefaults)
{
    CLoadInfo info = Make();
    EXPECT_FALSE(info.IsLoaded());
    for (unsigned type = 0; type < 12; ++type)
        EXPECT_EQ(info.GetMaxZoomFactor(type), 1.0f);
    EXPECT_EQ(info.GetAtlasFormat(), 7);
    EXPECT_TRUE(info.GetPackages().empty());
    EXPECT_TRUE(info.GetFontDescription().empty());
}

TEST_F(LoadInfoTest, CompiledFormPicksTheDeviceRecord)
{
    struct Case { const char* device; const char* package; };
    // The first matching record wins; an unlisted device takes the last one.
    const Case cases[] = {{"windows", "win"}, {"ipad", "ipad_first"}, {"android", "last"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        BinaryForm form = Languages();
        form.Word(4)
            .Device("ipad", "ipad_first", {2, 3, 4, 5, 6, 7, 8, 9, 10})
            .Device("windows", "win", {1.5f, 2, 1, 1, 1, 1, 1, 1, 1})
            .Device("ipad", "ipad_second", {1, 1, 1, 1, 1, 1, 1, 1, 1})
            .Device("mac", "last", {1, 1, 1, 1, 1, 1, 1, 1, 4});
        CLoadInfo info = Make(c.device);
        ASSERT_TRUE(Read(info, form.Bytes()));
        EXPECT_TRUE(info.IsLoaded());
        EXPECT_EQ(info.GetPackages(), (Strings{c.package, std::string(c.package) + "_2"}));
        EXPECT_EQ(info.GetLocalizedPackages(), Strings{"Game"});
        EXPECT_EQ(info.GetTextFiles(), Strings{"text.xml"});
        EXPECT_EQ(info.GetVideoExtension(), "webm");
        EXPECT_EQ(info.GetAtlasFormat(), 5);
        EXPECT_EQ(info.GetLanguagePacks().at("de"), (Strings{"Game_de", "Extra_de"}));
    }
    CLoadInfo info = Make("windows");
    BinaryForm form = Languages();
    form.Word(1).Device("windows", "win", {1.5f, 2, 1, 1, 1, 1, 1, 1, 3});
    ASSERT_TRUE(Read(info, form.Bytes()));
    EXPECT_EQ(info.GetMaxZoomFactor(0), 1.5f);
    EXPECT_EQ(info.GetMaxZoomFactor(8), 3.0f);
    EXPECT_EQ(info.GetMaxZoomFactor(9), 1.0f);
}

TEST_F(LoadInfoTest, ShortZoomBlockReplacesOnlyTheFirstFactors)
{
    CLoadInfo info = Make();
    BinaryForm first = Languages();
    first.Word(1).Device("windows", "a", {2, 2, 2, 2, 2, 2, 2, 2, 2});
    ASSERT_TRUE(Read(info, first.Bytes()));
    BinaryForm second = Languages();
    second.Word(1).Device("windows", "b", {5, 6});
    ASSERT_TRUE(Read(info, second.Bytes()));
    EXPECT_EQ(info.GetMaxZoomFactor(0), 5.0f);
    EXPECT_EQ(info.GetMaxZoomFactor(1), 6.0f);
    EXPECT_EQ(info.GetMaxZoomFactor(2), 2.0f);
    // A longer block: the first nine factors are taken, the rest ignored.
    BinaryForm third = Languages();
    third.Word(1).Device("windows", "c", {3, 3, 3, 3, 3, 3, 3, 3, 3, 99});
    ASSERT_TRUE(Read(info, third.Bytes()));
    EXPECT_EQ(info.GetMaxZoomFactor(8), 3.0f);
}

TEST_F(LoadInfoTest, NoDeviceRecordKeepsTheLanguages)
{
    CLoadInfo info = Make();
    BinaryForm form = Languages();
    form.Word(0);
    EXPECT_FALSE(Read(info, form.Bytes()));
    EXPECT_TRUE(info.IsLoaded());
    EXPECT_TRUE(info.GetPackages().empty());
}

TEST_F(LoadInfoTest, NoDeviceDescriptionReadsNothing)
{
    CLoadInfo info = Make(nullptr);
    BinaryForm form = Languages();
    form.Word(1).Device("windows", "a", {2});
    EXPECT_FALSE(Read(info, form.Bytes()));
    EXPECT_FALSE(info.IsLoaded());
    EXPECT_FALSE(info.ReadBinary(nullptr));
}

TEST_F(LoadInfoTest, DamagedCompiledFormStopsAndAnswersFalse)
{
    BinaryForm good = Languages();
    good.Word(1).Device("windows", "a", {2, 2, 2, 2, 2, 2, 2, 2, 2});
    const std::string bytes = good.Bytes();
    auto withWord = [&](size_t offset, uint32_t value) {
        std::string changed = bytes;
        for (int i = 0; i < 4; ++i)
            changed[offset + i] = static_cast<char>(value >> (8 * i));
        return changed;
    };
    const size_t deviceRecord = Languages().Bytes().size() + 4;
    const size_t blockSize = deviceRecord + 4 + 7;
    const size_t block = blockSize + 4;
    struct Case { const char* what; std::string bytes; };
    const Case cases[] = {
        {"empty", ""},
        {"huge language count", withWord(4, 0xFFFFFFFFu)},
        {"huge language code", withWord(8, 0x7FFFFFFFu)},
        {"huge device count and a cut", BinaryForm(Languages()).Word(0xFFFFFFFFu).Bytes()},
        {"block size past the end", withWord(blockSize, 0x7FFFFFFFu)},
        {"block size cut short", withWord(blockSize, 12)},
        {"huge package list", withWord(block, 0x40000000u)},
        {"cut inside the zoom factors", bytes.substr(0, bytes.size() - 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLoadInfo info = Make();
        EXPECT_FALSE(Read(info, c.bytes));
        EXPECT_TRUE(info.GetPackages().empty());
        EXPECT_EQ(info.GetMaxZoomFactor(0), 1.0f);
    }
}

// A load information file cut at any length is not half used: no languages
// without their device record, so the file system keeps to its own folders.
TEST_F(LoadInfoTest, ACompiledFormCutAtAnyLengthLeavesNothingLoaded)
{
    BinaryForm form = Languages();
    form.Word(2).Device("ipad", "ipad", {2, 2, 2, 2, 2, 2, 2, 2, 2}).Device("windows", "win", {3, 3, 3, 3, 3, 3, 3, 3, 3});
    const std::string whole = form.Bytes();
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE("cut to " + std::to_string(length) + " bytes");
        CLoadInfo info = Make();
        EXPECT_FALSE(Read(info, whole.substr(0, length)));
        EXPECT_FALSE(info.IsLoaded());
        EXPECT_TRUE(info.GetPackages().empty());
    }
    CLoadInfo info = Make();
    EXPECT_TRUE(Read(info, whole));
    EXPECT_EQ(info.GetPackages(), (Strings{"win", "win_2"}));
}

// Parses the text with the engine's XML reader and hands the document's root over.
bool ParseXml(CLoadInfo& info, std::string_view text)
{
    auto document = std::make_shared<CXMLNodeEx>();
    document->Load(Test::TextStream(text), 0);
    return info.ParseXml(document);
}

constexpr const char* kLanguages =
    R"(<languages><lang name="en" packs="Game_en, Extra_en,More_en"/><lang name="de" packs=""/><other/></languages>)";

std::string Device(const std::string& name, const std::string& packages, const std::string& zooms = "")
{
    return "<device name=\"" + name + "\" packages=\"" + packages +
           "\" loc_packages=\"Game\" atlases=\"a1,a2\" texts=\"text.xml, text_ios.xml\" "
           "fontdesc=\"fonts.meskfont\" video_ext=\"ogv\" atlas_fmt=\"ETC1\">" + zooms + "</device>";
}

TEST_F(LoadInfoTest, ASourceFormCutAtAnyLengthLeavesNothingLoaded)
{
    const std::string whole = std::string("<loadinfo>") + kLanguages + Device("windows", "Game,Extra") + "</loadinfo>";
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE("cut to " + std::to_string(length) + " bytes: " + whole.substr(0, length));
        CLoadInfo info = Make();
        // The reader does not check end tags' names: a cut inside the last
        // one leaves every value whole.
        if (ParseXml(info, whole.substr(0, length))) {
            EXPECT_EQ(info.GetPackages(), (Strings{"Game", "Extra"}));
            EXPECT_EQ(info.GetLanguagePacks().size(), 2u);
        } else {
            EXPECT_FALSE(info.IsLoaded());
            EXPECT_TRUE(info.GetPackages().empty());
        }
    }
    CLoadInfo info = Make();
    EXPECT_TRUE(ParseXml(info, whole));
    EXPECT_EQ(info.GetPackages(), (Strings{"Game", "Extra"}));
}

TEST_F(LoadInfoTest, SourceFormTakesTheNamedDeviceWhereverItStands)
{
    const std::string text = "<loadinfo>" + Device("ipad", "p1") + kLanguages + Device("windows", " Game , Extra ") +
                             Device("mac", "p3") + "</loadinfo>";
    CLoadInfo info = Make("windows");
    ASSERT_TRUE(ParseXml(info, text));
    EXPECT_EQ(info.GetPackages(), (Strings{"Game", "Extra"}));
    EXPECT_EQ(info.GetLocalizedPackages(), Strings{"Game"});
    EXPECT_EQ(info.GetAtlases(), (Strings{"a1", "a2"}));
    EXPECT_EQ(info.GetTextFiles(), (Strings{"text.xml", "text_ios.xml"}));
    EXPECT_EQ(info.GetFontDescription(), "fonts.meskfont");
    EXPECT_EQ(info.GetVideoExtension(), "ogv");
    EXPECT_EQ(info.GetAtlasFormat(), 5);
    EXPECT_EQ(info.GetLanguagePacks().at("en"), (Strings{"Game_en", "Extra_en", "More_en"}));
    EXPECT_TRUE(info.GetLanguagePacks().at("de").empty());

    // No named device: the last other one.
    CLoadInfo other = Make("android");
    ASSERT_TRUE(ParseXml(other, text));
    EXPECT_EQ(other.GetPackages(), Strings{"p3"});
}

TEST_F(LoadInfoTest, SourceFormZoomFactorsAndFormats)
{
    const std::string zooms = R"(<zoom scene="HO" factor="2"/><zoom scene="Dialog" factor=" 1.5x"/>)"
                              R"(<zoom scene="Nonsense" factor="3"/><zoom scene="Zoom"/>)";
    CLoadInfo info = Make();
    ASSERT_TRUE(ParseXml(info, "<root>" + std::string(kLanguages) + Device("windows", "Game", zooms) + "</root>"));
    EXPECT_EQ(info.GetMaxZoomFactor(1), 2.0f);
    EXPECT_EQ(info.GetMaxZoomFactor(7), 1.5f);
    EXPECT_EQ(info.GetMaxZoomFactor(8), 3.0f);
    EXPECT_EQ(info.GetMaxZoomFactor(5), 0.0f);
    EXPECT_EQ(info.GetMaxZoomFactor(0), 1.0f);
    EXPECT_EQ(info.GetMaxZoomFactor(9), 1.0f);

    struct Case { const char* attribute; int format; };
    const Case cases[] = {{R"(atlas_fmt="DXT5")", 0}, {R"(atlas_fmt="OGL8888")", 4}, {R"(atlas_fmt="ETC1")", 5},
                          {R"(atlas_fmt="Unknown")", 7}, {"", 7}};
    for (const Case& c : cases) {
        CLoadInfo formats = Make();
        ParseXml(formats, "<root>" + std::string(kLanguages) + "<device name=\"windows\" " + c.attribute + "/></root>");
        EXPECT_EQ(formats.GetAtlasFormat(), c.format) << c.attribute;
    }
}

TEST_F(LoadInfoTest, SourceFormNeedsLanguagesAndADevice)
{
    CLoadInfo languagesOnly = Make();
    EXPECT_FALSE(ParseXml(languagesOnly, "<root>" + std::string(kLanguages) + "</root>"));
    EXPECT_TRUE(languagesOnly.IsLoaded());

    CLoadInfo deviceOnly = Make();
    EXPECT_FALSE(ParseXml(deviceOnly, "<root>" + Device("windows", "Game") + "</root>"));
    EXPECT_FALSE(deviceOnly.IsLoaded());
    EXPECT_EQ(deviceOnly.GetPackages(), Strings{"Game"});

    CLoadInfo emptyLanguages = Make();
    EXPECT_TRUE(ParseXml(emptyLanguages, "<root><languages/>" + Device("x", "Game") + "</root>"));
    EXPECT_FALSE(emptyLanguages.IsLoaded());

    CLoadInfo noDevice = Make(nullptr);
    EXPECT_FALSE(ParseXml(noDevice, "<root>" + std::string(kLanguages) + Device("windows", "Game") + "</root>"));
    EXPECT_FALSE(noDevice.IsLoaded());
    EXPECT_FALSE(Make().ParseXml(nullptr));
}

} // namespace
} // namespace Kelvo
