#include "core/engine/XMLNodeEx.h"

#include "XMLTestStreams.h"
#include "core/base/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

using Test::STextSink;
using Test::TextStream;

std::shared_ptr<CXMLNodeEx> Parse(std::string_view document)
{
    auto node = std::make_shared<CXMLNodeEx>();
    node->Load(TextStream(document), 0);
    return node;
}

std::string Write(IXMLNode& node)
{
    STextSink sink;
    node.Save(sink.writer);
    return sink.Text();
}

class QuietLog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetLogSink([this](const std::string& line) { m_Lines.push_back(line); });
    }
    void TearDown() override { SetLogSink({}); }

    std::vector<std::string> m_Lines;
};

TEST(XMLWriter, WritesTheDocumentLayout)
{
    CXMLNodeEx root;
    root.SetName("root");
    std::shared_ptr<IXMLNode> child = root.AddChild();
    child->SetName("child");
    child->SetAttribute("key", "value");
    child->SetText("text");
    EXPECT_EQ(Write(root), "<root>\n\t<child key=\"value\">text</child>\n</root>\n");

    CXMLNodeEx empty;
    empty.SetName("empty");
    EXPECT_EQ(Write(empty), "<empty/>\n");
}

TEST(XMLWriter, WritesEachShapeOfNode)
{
    CXMLNodeEx root;
    root.SetName("r");
    root.SetText("lead");
    root.SetAttribute("b", "2");
    root.SetAttribute("a", "1");
    root.AddChild()->SetAttribute("x", "no name: not written");
    std::shared_ptr<IXMLNode> attributesOnly = root.AddChild();
    attributesOnly->SetName("c");
    attributesOnly->SetAttribute("k", "");
    std::shared_ptr<IXMLNode> nested = root.AddChild();
    nested->SetName("d");
    nested->AddChild()->SetName("e");
    // Attributes in byte order; text before the children.
    EXPECT_EQ(Write(root), "<r a=\"1\" b=\"2\">lead\n"
                           "\t<c k=\"\"/>\n"
                           "\t<d>\n"
                           "\t\t<e/>\n"
                           "\t</d>\n"
                           "</r>\n");
}

TEST(XMLWriter, IndentsUpToTenLevels)
{
    CXMLNodeEx root;
    root.SetName("n0");
    IXMLNode* node = &root;
    std::shared_ptr<IXMLNode> keep;
    for (int depth = 1; depth <= 11; ++depth) {
        keep = node->AddChild();
        keep->SetName("n" + std::to_string(depth));
        node = keep.get();
    }
    node->SetText("t");
    const std::string written = Write(root);
    EXPECT_NE(written.find("\n\t\t\t\t\t\t\t\t\t\t<n10>\n"), std::string::npos);
    EXPECT_NE(written.find("\n<n11>t</n11>\n"), std::string::npos);
    EXPECT_NE(written.find("\n\t\t\t\t\t\t\t\t\t\t</n10>\n"), std::string::npos);
}

TEST(XMLWriter, EscapesWhatTheMarkupNeedsOnly)
{
    CXMLNodeEx root;
    root.SetName("a");
    root.SetAttribute("say", "\"hi\"");
    root.SetAttribute("both", "it's \"x\"");
    root.SetAttribute("marks", "<&>'");
    root.SetText("<&>\"'");
    root.AddChild()->SetText("  \n");
    root.GetChild(0)->SetName("blank");
    EXPECT_EQ(Write(root), "<a both=\"it's &quot;x&quot;\" marks=\"&lt;&amp;>'\" say='\"hi\"'>&lt;&amp;>\"'\n"
                           "\t<blank>&#32; \n</blank>\n"
                           "</a>\n");
}

// Texts the markup could swallow, cut or take for layout.
const char* const kAwkwardTexts[] = {
    "a<b", "x&y", "&amp;", "&lt;&#60;&#x3C;", "say \"hi\"", "it's", "it's \"x\"", "   ", "\n", "\t\r\n ",
    " lead", "trail ", "a>b", "]]>", "-->", "<!-- c -->", "</r>", "&", "&;", "&#;", "\xC5\xBC\xE2\x82\xAC\xF0\x9F\x98\x80",
};

TEST(XMLDocument, AnyTextReadsBackAsItWasSet)
{
    for (const char* text : kAwkwardTexts) {
        SCOPED_TRACE(text);
        CXMLNodeEx root;
        root.SetName("r");
        root.SetAttribute("v", text);
        std::shared_ptr<IXMLNode> child = root.AddChild();
        child->SetName("c");
        child->SetAttribute("w", text);
        child->SetText(text);
        root.AddChild()->SetName("after");

        const std::string written = Write(root);
        std::shared_ptr<CXMLNodeEx> back = Parse(written);
        EXPECT_STREQ(back->GetAttribute("v"), text);
        ASSERT_EQ(back->GetChildCount(), 2) << written;
        EXPECT_STREQ(back->GetChild(0)->GetAttribute("w"), text);
        EXPECT_STREQ(back->GetChild(0)->GetText(), text);
        EXPECT_STREQ(back->GetChild(1)->GetName(), "after");
        EXPECT_EQ(Write(*back), written);
    }
}

TEST(XMLDocument, DecodesEntitiesAndCharacterReferences)
{
    const std::pair<const char*, const char*> cases[] = {
        {"&lt;&gt;&amp;&quot;&apos;", "<>&\"'"},
        {"&#65;&#x42;&#x6a;&#067;", "ABjC"},
        {"&#233;&#x20AC;&#x1F600;", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        // One pass only.
        {"&amp;lt;", "&lt;"},
        // Anything else keeps its "&".
        {"&nbsp;&copy; & &amp &lt", "&nbsp;&copy; & &amp &lt"},
        {"&#0;&#xD800;&#x110000;&#99999999999;&#X41;&#65 &#;&#x;&#-1;", "&#0;&#xD800;&#x110000;&#99999999999;&#X41;&#65 &#;&#x;&#-1;"},
    };
    for (const auto& [encoded, decoded] : cases) {
        SCOPED_TRACE(encoded);
        std::shared_ptr<CXMLNodeEx> root =
            Parse(std::string("<r v='") + encoded + "'><c w=\"" + encoded + "\">" + encoded + "</c></r>");
        EXPECT_STREQ(root->GetAttribute("v"), decoded);
        ASSERT_EQ(root->GetChildCount(), 1);
        EXPECT_STREQ(root->GetChild(0)->GetAttribute("w"), decoded);
        EXPECT_STREQ(root->GetChild(0)->GetText(), decoded);
    }
    // Names are taken as they stand.
    std::shared_ptr<CXMLNodeEx> named = Parse("<a&amp;b c&lt;='1'/>");
    EXPECT_STREQ(named->GetName(), "a&amp;b");
    EXPECT_STREQ(named->GetAttribute("c&lt;"), "1");
}

TEST(XMLWriter, WritesNothingWithoutNameOrStream)
{
    CXMLNodeEx unnamed;
    unnamed.AddChild()->SetName("child");
    EXPECT_EQ(Write(unnamed), "");
    unnamed.Save(nullptr);
}

TEST(XMLDocument, BuildsOneChildPerOptionWithText)
{
    std::shared_ptr<CXMLNodeEx> root =
        Parse("<?xml version=\"1.0\"?>\n<CONFIGURATION>\n"
              "  <OPTION NAME=\"A\">1</OPTION>\n"
              "  <!-- between -->\n"
              "  <OPTION NAME=\"B\"> two \n</OPTION>\n"
              "</CONFIGURATION>\n");
    EXPECT_STREQ(root->GetName(), "CONFIGURATION");
    EXPECT_TRUE(root->HasNoText());
    ASSERT_EQ(root->GetChildCount(), 2);
    EXPECT_STREQ(root->GetChild(0)->GetAttribute("NAME"), "A");
    EXPECT_STREQ(root->GetChild(0)->GetText(), "1");
    EXPECT_STREQ(root->GetChild(1)->GetText(), " two \n");
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(root->GetChild(i)->GetChildCount(), 0);
}

TEST(XMLDocument, TextBeforeChildrenEndsTheElement)
{
    // The tag after the text is lost, so "b" is never built and "c" moves up.
    std::shared_ptr<CXMLNodeEx> root = Parse("<r><a>text<b/></a><c/></r>");
    ASSERT_EQ(root->GetChildCount(), 2);
    EXPECT_STREQ(root->GetChild(0)->GetText(), "text");
    EXPECT_EQ(root->GetChild(0)->GetChildCount(), 0);
    EXPECT_STREQ(root->GetChild(1)->GetName(), "c");
}

TEST(XMLDocument, SecondTopLevelElementBecomesChild)
{
    std::shared_ptr<CXMLNodeEx> root = Parse("<a x='1'/><b/>");
    EXPECT_STREQ(root->GetName(), "a");
    EXPECT_STREQ(root->GetAttribute("x"), "1");
    ASSERT_EQ(root->GetChildCount(), 1);
    EXPECT_STREQ(root->GetChild(0)->GetName(), "b");
}

TEST(XMLDocument, UnbalancedEndTagsClimbToTheRoot)
{
    std::shared_ptr<CXMLNodeEx> root = Parse("<a><b></x></y></z><c/>");
    ASSERT_EQ(root->GetChildCount(), 2);
    EXPECT_STREQ(root->GetChild(0)->GetName(), "b");
    EXPECT_STREQ(root->GetChild(1)->GetName(), "c");
}

TEST_F(QuietLog, SyntaxErrorKeepsWhatWasBuilt)
{
    std::shared_ptr<CXMLNodeEx> root = Parse("<a><b/><c x=1/><d/></a>");
    EXPECT_STREQ(root->GetName(), "a");
    ASSERT_EQ(root->GetChildCount(), 1);
    EXPECT_STREQ(root->GetChild(0)->GetName(), "b");

    std::shared_ptr<CXMLNodeEx> doctype = Parse("<!DOCTYPE a><a><b/></a>");
    EXPECT_STREQ(doctype->GetName(), "");
    EXPECT_EQ(doctype->GetChildCount(), 0);
    EXPECT_FALSE(m_Lines.empty());
}

TEST(XMLDocument, AttributesAndChildrenAreLookedUpByExactName)
{
    std::shared_ptr<CXMLNodeEx> root = Parse("<r k='1' k='2' e=''><Item/><item n='x'/><item/></r>");
    EXPECT_STREQ(root->GetAttribute("k"), "1");
    EXPECT_STREQ(root->GetAttribute(std::string("k")), "1");
    EXPECT_TRUE(root->HasAttribute("e"));
    EXPECT_STREQ(root->GetAttribute("missing"), "");
    EXPECT_FALSE(root->HasAttribute(std::string("missing")));
    EXPECT_STREQ(root->FindChild("item")->GetAttribute("n"), "x");
    EXPECT_EQ(root->FindChild("ITEM"), nullptr);
    EXPECT_TRUE(root->IsNamed("r"));
    EXPECT_TRUE(root->IsNamed(std::string("r")));
    EXPECT_FALSE(root->IsNamed("R"));

    root->SetAttribute("k", "3");
    root->SetAttribute("new", "4");
    EXPECT_STREQ(root->GetAttribute("k"), "3");
    EXPECT_STREQ(root->GetAttribute("new"), "4");
}

TEST(XMLDocument, ManyAttributesAreOrderedAndTheFirstOfANameWins)
{
    std::string document = "<r";
    std::string expected = "<r";
    for (int i = 39; i >= 0; --i)
        document += " a" + std::to_string(i % 20) + "='" + std::to_string(i) + "'";
    for (int i = 0; i < 20; ++i)
        document += " z" + std::to_string(i) + "='late'";
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i)
        names.push_back("a" + std::to_string(i));
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        expected += " " + name + "=\"" + std::to_string(20 + std::stoi(name.substr(1))) + "\"";
    for (int i = 0; i < 20; ++i)
        names.push_back("z" + std::to_string(i));
    std::sort(names.begin() + 20, names.end());
    for (auto name = names.begin() + 20; name != names.end(); ++name)
        expected += " " + *name + "=\"late\"";
    EXPECT_EQ(Write(*Parse(document + "/>")), expected + "/>\n");
}

TEST(XMLDocument, ParsedNodesTakeNewChildrenAttributesAndTexts)
{
    std::shared_ptr<CXMLNodeEx> root = Parse("<r b='2'><a x='1'>t</a><c/></r>");
    root->SetAttribute("a", "first");
    root->SetAttribute("c", "last");
    root->SetAttribute("b", "two");
    for (int i = 0; i < 6; ++i)
        root->AddChild()->SetName("n" + std::to_string(i));
    std::shared_ptr<IXMLNode> a = root->GetChild(0);
    // Texts replaced by longer and shorter ones, over parsed and set ones.
    for (const char* text : {"a longer text than before", "short", "", "a text longer than all the others were"})
        a->SetText(text);
    a->SetName("renamed");
    a->SetAttribute("x", "");
    EXPECT_EQ(Write(*root), "<r a=\"first\" b=\"two\" c=\"last\">\n"
                            "\t<renamed x=\"\">a text longer than all the others were</renamed>\n"
                            "\t<c/>\n\t<n0/>\n\t<n1/>\n\t<n2/>\n\t<n3/>\n\t<n4/>\n\t<n5/>\n"
                            "</r>\n");
    EXPECT_TRUE(a->HasAttribute("x"));
    EXPECT_STREQ(a->GetAttribute("x"), "");
}

TEST(XMLDocument, AChildLoadsADocumentOfItsOwn)
{
    std::shared_ptr<CXMLNodeEx> root = Parse("<r><old><gone/></old><kept/></r>");
    std::shared_ptr<IXMLNode> old = root->GetChild(0);
    std::shared_ptr<IXMLNode> gone = old->GetChild(0);
    old->Load(TextStream("<new k='v'><inner>text</inner></new>"), 0);
    EXPECT_STREQ(gone->GetName(), "");
    old->AddChild()->SetName("added");
    EXPECT_EQ(Write(*root), "<r>\n"
                            "\t<new k=\"v\">\n\t\t<inner>text</inner>\n\t\t<added/>\n\t</new>\n"
                            "\t<kept/>\n"
                            "</r>\n");
    // What a node hands out outlives the nodes above it.
    std::shared_ptr<IXMLNode> inner = old->GetChild(0);
    old->Load(TextStream("<again/>"), 0);
    root.reset();
    old.reset();
    EXPECT_STREQ(inner->GetName(), "");
    EXPECT_STREQ(gone->GetName(), "");
}

TEST(XMLDocument, SettersCopyAndEmptyMeansNone)
{
    CXMLNodeEx node;
    EXPECT_STREQ(node.GetName(), "");
    EXPECT_STREQ(node.GetText(), "");
    EXPECT_TRUE(node.HasNoText());
    {
        std::string text = "value";
        node.SetText(text);
        text = "changed";
    }
    EXPECT_STREQ(node.GetText(), "value");
    node.SetText("");
    EXPECT_TRUE(node.HasNoText());
    EXPECT_TRUE(node.IsNamed(""));
    EXPECT_TRUE(node.FindChild(nullptr) == nullptr);
    node.AddChild();
    EXPECT_NE(node.FindChild(""), nullptr);
}

TEST(XMLDocument, ChildIndicesOutOfRangeChangeNothing)
{
    std::shared_ptr<CXMLNodeEx> root = Parse("<r><a/><b><c/></b></r>");
    EXPECT_EQ(root->GetChild(2), nullptr);
    EXPECT_EQ(root->GetChild(-1), nullptr);
    root->RemoveChild(2);
    root->RemoveChild(-1);
    ASSERT_EQ(root->GetChildCount(), 2);

    std::shared_ptr<IXMLNode> removed = root->GetChild(1);
    root->RemoveChild(1);
    ASSERT_EQ(root->GetChildCount(), 1);
    EXPECT_STREQ(root->GetChild(0)->GetName(), "a");
    // A removed node held elsewhere stays alive, emptied.
    EXPECT_STREQ(removed->GetName(), "");
    EXPECT_EQ(removed->GetChildCount(), 0);
}

TEST(XMLDocument, LoadingAgainReplacesTheContent)
{
    std::shared_ptr<CXMLNodeEx> root = Parse("<old a='1'>x</old>");
    root->SetAttribute("b", "2");
    std::shared_ptr<IXMLNode> oldChild = root->AddChild();
    oldChild->SetName("kept");

    root->Load(TextStream("<new><c/></new>"), 0);
    EXPECT_STREQ(root->GetName(), "new");
    EXPECT_FALSE(root->HasAttribute("a"));
    EXPECT_FALSE(root->HasAttribute("b"));
    EXPECT_TRUE(root->HasNoText());
    ASSERT_EQ(root->GetChildCount(), 1);
    EXPECT_STREQ(oldChild->GetName(), "");

    root->Load(TextStream(""), 0);
    EXPECT_STREQ(root->GetName(), "");
    EXPECT_EQ(root->GetChildCount(), 0);
}

TEST(XMLDocument, ParsedTextsOutliveTheStream)
{
    std::shared_ptr<IXMLNode> child;
    {
        std::shared_ptr<CXMLNodeEx> root = Parse("<r><c a='v'>t</c></r>");
        child = root->GetChild(0);
    }
    EXPECT_STREQ(child->GetName(), "c");
    EXPECT_STREQ(child->GetAttribute("a"), "v");
    EXPECT_STREQ(child->GetText(), "t");
}

TEST(XMLDocument, WrittenTreeReadsBack)
{
    std::shared_ptr<CXMLNodeEx> root = Parse("<map version='2'><object id='1' name='door'>Open</object>"
                                             "<group><object id='2'/><object id='3'>x y</object></group></map>");
    const std::string written = Write(*root);
    std::shared_ptr<CXMLNodeEx> back = Parse(written);
    EXPECT_EQ(Write(*back), written);
    ASSERT_EQ(back->GetChildCount(), 2);
    EXPECT_STREQ(back->GetChild(1)->GetChild(1)->GetText(), "x y");
}

// Read in place, the document is the caller's bytes: with room for the
// padding they are not moved, and the tree, texts and outcome are a stream
// read's; without room they are moved once and read the same.
TEST(XMLDocument, ReadInPlaceTheTreeLivesInTheBytesGiven)
{
    const std::string document = "<map v='1 &amp; 2'><o id=\"x\">t &lt;u&gt;</o><o/><p>\n</p></map>";
    const std::string expected = Write(*Parse(document));
    for (const bool room : {true, false}) {
        std::vector<uint8_t> bytes;
        if (room)
            bytes.reserve(document.size() + kXmlScanPadding);
        bytes.assign(document.begin(), document.end());
        const uint8_t* const held = bytes.data();
        std::shared_ptr<IXMLNode> child;
        {
            auto root = std::make_shared<CXMLNodeEx>();
            root->LoadInPlace(std::move(bytes), "in place");
            EXPECT_EQ(Write(*root), expected) << room;
            EXPECT_EQ(root->GetReadOutcome(), XML_READ_WHOLE);
            child = root->GetChild(0);
            const auto* text = reinterpret_cast<const uint8_t*>(child->GetText());
            if (room) {
                EXPECT_TRUE(text >= held && text < held + document.size()) << "the bytes were moved";
            }
        }
        EXPECT_STREQ(child->GetText(), "t <u>");
        EXPECT_STREQ(child->GetAttribute("id"), "x");
    }
}

TEST_F(QuietLog, ReadInPlaceEmptyOrCutBytesAreToldAsAStreamsAre)
{
    auto root = std::make_shared<CXMLNodeEx>();
    root->LoadInPlace({}, "empty");
    EXPECT_EQ(root->GetReadOutcome(), XML_READ_BROKEN);
    EXPECT_STREQ(root->GetName(), "");

    const std::string cut = "<map><o>t</o><o>";
    root->LoadInPlace(std::vector<uint8_t>(cut.begin(), cut.end()), "cut");
    EXPECT_EQ(root->GetReadOutcome(), XML_READ_CUT_SHORT);
    EXPECT_EQ(root->GetChildCount(), 2);
    EXPECT_EQ(Write(*root), Write(*Parse(cut)));
}

// A value cut by the end of the file is only the start of what was
// written: the element reads as if cut before its text, and the cut is told.
TEST_F(QuietLog, ATextCutByTheEndOfTheFileIsNotTaken)
{
    const struct
    {
        const char* m_Document;
        const char* m_Text;
        EXmlReadOutcome m_Outcome;
    } cases[] = {
        {"<a><o>demo.me", "", XML_READ_CUT_SHORT},
        {"<a><o>demo.meskproject<", "demo.meskproject", XML_READ_CUT_SHORT},
        {"<a><o>demo.meskproject</o", "demo.meskproject", XML_READ_CUT_SHORT},
        {"<a><o>x &amp; y", "", XML_READ_CUT_SHORT},
        {"<a><o>demo.meskproject</o></a>", "demo.meskproject", XML_READ_WHOLE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_Document);
        for (const bool byTokens : {false, true}) {
            auto root = std::make_shared<CXMLNodeEx>();
            const std::string document = c.m_Document;
            if (byTokens)
                root->LoadByTokens(TextStream(document), 0);
            else
                root->LoadInPlace(std::vector<uint8_t>(document.begin(), document.end()), "cut");
            ASSERT_EQ(root->GetChildCount(), 1) << byTokens;
            EXPECT_STREQ(root->GetChild(0)->GetText(), c.m_Text) << byTokens;
            EXPECT_EQ(root->GetReadOutcome(), c.m_Outcome) << byTokens;
        }
    }
    auto root = std::make_shared<CXMLNodeEx>();
    root->LoadInPlace({'<', 'a', '>', 'a', 'b'}, "cut root");
    EXPECT_TRUE(root->HasNoText());
    EXPECT_EQ(root->GetReadOutcome(), XML_READ_CUT_SHORT);
}

TEST(XMLDocument, DeepNestingNeedsNoCallStack)
{
    constexpr int depth = 100000;
    std::string document;
    for (int i = 0; i < depth; ++i)
        document += "<n>";
    document += "<leaf>t<";
    std::shared_ptr<CXMLNodeEx> root = Parse(document);
    int levels = 0;
    std::shared_ptr<IXMLNode> node = root;
    while (node->GetChildCount() == 1) {
        node = node->GetChild(0);
        ++levels;
    }
    EXPECT_EQ(levels, depth);
    EXPECT_STREQ(node->GetText(), "t");
    node.reset();

    const std::string written = Write(*root);
    EXPECT_EQ(written.size(), Write(*Parse(written)).size());
    root->RemoveChild(0);
    EXPECT_EQ(root->GetChildCount(), 0);
    root = Parse(document); // and destroyed at the end of the test
}

} // namespace
} // namespace Kelvo
