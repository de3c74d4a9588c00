#include "core/filesystem/MemoryStream.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"
#include "logic/actions/ActionProbe.h"
#include "logic/actions/CommentActions.h"
#include "tests/logic/actions/SoundTestDoubles.h"
#include "tests/support/MapForms.h"
#include "widgets/CommentLabel.h"

#include <string>
#include <vector>

namespace Kelvo::Test {
namespace {

std::vector<uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// "A" to 100 ms, then the closed mouth.
constexpr const char* kLine = "<lipsync><phn msStart=\"0\" msSEnd=\"100\">A</phn></lipsync>";

// The memory file system in one language.
class CLanguageFiles : public CMemoryFileSystem
{
public:
    const std::string& GetLanguage() override { return m_Language; }

    std::string m_Language = "de";
};

class CommentActionsTest : public SoundActionTest
{
protected:
    void SetUp() override
    {
        SoundActionTest::SetUp();
        m_Files->File("chars/anna.lipchar") = Bytes("#bitmaps\nA 1 a.png 1\nx 1 rest.png 1\n");
        m_Files->File("lines/hello.liptext") = Bytes(kLine);
        m_Comments->m_Types = {{"Minor", "MinorFont"}, {"default", "LowerFont"}, {"Hint", "HintFont"}};
    }

    std::shared_ptr<CInvokeCommentAction> MakeMinor(const std::string& comment, const std::string& type = "Minor")
    {
        auto action = Make<CInvokeCommentAction>("Minor");
        action->m_Comment = comment;
        action->m_Type = type;
        return action;
    }
    std::shared_ptr<CLipsync> MakeMouth()
    {
        auto mouth = Make<CLipsync>("Mouth");
        Property(mouth, "Character File")->SetString("chars/anna.lipchar");
        mouth->OnLoad();
        return mouth;
    }
    void SetDifficulty(int32_t difficulty)
    {
        auto profile = std::make_shared<CDifficultyProfile>();
        profile->m_Difficulty = difficulty;
        m_Profiles->m_Active = profile;
    }
    // A comment label loaded with the font and colour it falls back to.
    std::shared_ptr<CCommentLabel> MakeCommentLabel()
    {
        auto label = Make<CCommentLabel>("Label");
        label->SetFontName("LabelFont");
        label->SetColor(color{0.1f, 0.2f, 0.3f, 1.0f});
        label->OnLoad();
        label->SetFontName("Elsewhere");
        label->SetColor(color{1.0f, 1.0f, 1.0f, 1.0f});
        return label;
    }
    std::shared_ptr<CInvokeMajorCommentAction> MakeMajor(const std::shared_ptr<CLabel>& label,
                                                         const std::string& preset = {})
    {
        auto action = Make<CInvokeMajorCommentAction>("Major");
        action->m_Label = Ref<CLabel>(label);
        action->m_Comment = "lines/hello";
        action->m_MajorCommentType = preset;
        return action;
    }
    void AddPreset(const std::string& name, const std::string& font, color fontColor)
    {
        m_Presets->m_Presets.push_back({name, SCommentPreset{font, fontColor}});
    }
};

std::vector<std::string> OwnFieldNames(const std::shared_ptr<CClassTypeInfo>& type)
{
    std::vector<std::string> names;
    for (int i = 0; i < type->GetOwnFieldCount(); ++i)
        names.push_back(type->GetOwnFieldAt(i)->GetName());
    return names;
}

TEST_F(CommentActionsTest, FieldsInDeclarationOrderWithTheirDefaultsAndFlags)
{
    EXPECT_EQ(OwnFieldNames(CInvokeCommentAction::GetStaticTypeInfo()),
              (std::vector<std::string>{"Comment", "Minor Comment Type", "Expert Comment", "type", "Fade out delay"}));
    EXPECT_EQ(OwnFieldNames(CInvokeMajorCommentAction::GetStaticTypeInfo()),
              (std::vector<std::string>{"Label", "Comment", "Typing time", "Fade out delay", "Major Comment Type"}));
    for (const auto& type : {CInvokeLipsyncCommentAction::GetStaticTypeInfo(),
                             CInvokeLipsyncMajorCommentAction::GetStaticTypeInfo()})
        EXPECT_EQ(OwnFieldNames(type), (std::vector<std::string>{"Lipsync"}));
    const auto& subtitle = CInvokeSubtitleCommentAction::GetStaticTypeInfo();
    EXPECT_EQ(OwnFieldNames(subtitle), (std::vector<std::string>{"Ignored Languages"}));
    EXPECT_EQ(subtitle->FindOwnField("Ignored Languages")->GetDescription(),
              "Defines list of languages for which this comment will NOT be invoked");

    const auto& minor = CInvokeCommentAction::GetStaticTypeInfo();
    EXPECT_TRUE(minor->FindOwnField("Comment")->GetFlags() & FIELD_FLAG_STRING_14);
    EXPECT_TRUE(minor->FindOwnField("Expert Comment")->GetFlags() & FIELD_FLAG_STRING_14);
    EXPECT_TRUE(minor->FindOwnField("type")->GetFlags() & FIELD_FLAG_MARKED);
    EXPECT_TRUE(CInvokeMajorCommentAction::GetStaticTypeInfo()->FindOwnField("Comment")->GetFlags() &
                FIELD_FLAG_STRING_14);

    auto action = Make<CInvokeCommentAction>("Minor");
    EXPECT_EQ(action->m_MinorCommentType, "Default");
    EXPECT_EQ(action->m_Type, "Minor");
    EXPECT_EQ(action->m_FadeOutDelay, 10.0f);
    auto major = Make<CInvokeMajorCommentAction>("Major");
    EXPECT_EQ(major->m_TypingTime, 1.0f);
    EXPECT_EQ(major->m_FadeOutDelay, 10.0f);
}

TEST_F(CommentActionsTest, AStoredUpperCaseDefaultTypeAddressesTheMinorCommentObject)
{
    const struct
    {
        const char* stored;
        bool shown;
        const char* addressed;
        const char* kept;
    } cases[] = {
        {"DEFAULT", true, "Minor", "Minor"},
        {"default", true, "default", "default"},
        {"Default", false, "Default", "Default"},
        {"Hint", true, "Hint", "Hint"},
        {"Nobody", false, "Nobody", "Nobody"},
    };
    for (const auto& c : cases) {
        auto action = MakeMinor("lines/hello", c.stored);
        action->m_MinorCommentType = "Red";
        action->m_FadeOutDelay = 4.5f;
        Journal().clear();
        EXPECT_EQ(Fire(action), c.shown) << c.stored;
        const std::string shown = std::string("show(") + c.addressed + "|Red|lines/hello|4.5)";
        EXPECT_EQ(JournalText(), c.shown ? shown + " voice(lines/hello)" : shown) << c.stored;
        EXPECT_EQ(action->m_Type, c.kept);
        m_Map->RemoveObject(action);
    }
}

TEST_F(CommentActionsTest, TheExpertTextShowsOnTheHarderDifficultiesWithItsOwnVoice)
{
    auto action = MakeMinor("lines/hello");
    action->m_ExpertComment = "lines/expert";
    const std::pair<int32_t, const char*> cases[] = {{0, "lines/hello"},  {1, "lines/expert"}, {2, "lines/expert"},
                                                     {3, "lines/expert"}, {4, "lines/hello"},  {-1, "lines/hello"}};
    for (const auto& [difficulty, text] : cases) {
        SetDifficulty(difficulty);
        Journal().clear();
        EXPECT_TRUE(Fire(action));
        EXPECT_EQ(JournalText(), std::string("show(Minor|Default|") + text + "|10) voice(" + text + ")")
            << difficulty;
    }
    // No active profile, or no expert text: the plain comment.
    m_Profiles->m_Active.reset();
    EXPECT_EQ(action->ChooseText(), "lines/hello");
    SetDifficulty(2);
    action->m_ExpertComment.clear();
    EXPECT_EQ(action->ChooseText(), "lines/hello");
}

TEST_F(CommentActionsTest, WithoutTheGamesCommentObjectsAMinorCommentFails)
{
    SetCommentObjects(nullptr);
    EXPECT_FALSE(Fire(MakeMinor("lines/hello")));
    auto lipsync = Make<CInvokeLipsyncCommentAction>("Lip");
    lipsync->m_Comment = "lines/hello";
    auto mouth = MakeMouth();
    lipsync->m_Lipsync = Ref<CLipsync>(mouth);
    EXPECT_FALSE(Fire(lipsync));
    EXPECT_FALSE(mouth->IsPlaying());
}

TEST_F(CommentActionsTest, TheLipsyncMinorCommentPlaysTheCommentsLipDataWithTheCurrentVoice)
{
    auto action = Make<CInvokeLipsyncCommentAction>("Lip");
    action->m_Comment = "lines/hello";
    action->m_ExpertComment = "lines/expert";
    auto mouth = MakeMouth();
    action->m_Lipsync = Ref<CLipsync>(mouth);
    SetDifficulty(1);
    EXPECT_TRUE(Fire(action));
    EXPECT_EQ(JournalText(), "show(Minor|Default|lines/expert|10) voice(lines/expert)");
    EXPECT_TRUE(mouth->IsPlaying());
    EXPECT_EQ(mouth->GetTimeline().size(), 2u) << "the lip data of \"Comment\"";
    // It follows that voice: the mouth closes once the voice is gone.
    m_Comments->m_Voice.reset();
    mouth->Update(0.01f);
    EXPECT_FALSE(mouth->IsPlaying());

    // No comment object of the type: no lip-sync either.
    action->m_Type = "Nobody";
    EXPECT_FALSE(Fire(action));
    EXPECT_FALSE(mouth->IsPlaying());

    // Without a lip-sync object the comment still runs.
    action->m_Type = "Minor";
    action->m_Lipsync = Ref<CLipsync>(nullptr);
    EXPECT_TRUE(Fire(action));
}

TEST_F(CommentActionsTest, ASubtitleCommentIsSkippedForItsIgnoredLanguages)
{
    auto files = std::make_shared<CLanguageFiles>();
    MeskServices().m_FileSystem = files;
    auto action = Make<CInvokeSubtitleCommentAction>("Subtitle");
    action->m_Comment = "lines/hello";
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{}, true}, {{"fr", "de"}, false}, {{"DE"}, true}, {{"d"}, true}, {{"de "}, true}};
    for (const auto& [ignored, shown] : cases) {
        action->m_IgnoredLanguages = ignored;
        Journal().clear();
        EXPECT_EQ(Fire(action), shown) << ignored.size();
        EXPECT_EQ(Journal().empty(), !shown);
    }
    // Without a file system the language is empty.
    MeskServices().m_FileSystem.reset();
    action->m_IgnoredLanguages = {"de"};
    EXPECT_TRUE(Fire(action));
    action->m_IgnoredLanguages = {""};
    EXPECT_FALSE(Fire(action));
}

TEST_F(CommentActionsTest, AMajorCommentTypesIntoItsLabelAndStartsTheVoice)
{
    auto label = MakeCommentLabel();
    label->Hide();
    ASSERT_FALSE(label->IsVisibleFlagSet());
    auto action = MakeMajor(label);
    action->m_TypingTime = 2.0f;
    action->m_FadeOutDelay = 5.0f;
    EXPECT_TRUE(Fire(action));
    EXPECT_TRUE(label->IsVisibleFlagSet());
    EXPECT_TRUE(label->HasEffect());
    EXPECT_EQ(label->GetText(), "lines/hello");
    EXPECT_EQ(JournalText(), "voice(lines/hello)");

    // Missing label: nothing happens, no voice.
    Journal().clear();
    action->m_Label = Ref<CLabel>(nullptr);
    EXPECT_FALSE(Fire(action));
    EXPECT_EQ(JournalText(), "");
}

// A comment label falls back to the font and colour it was loaded with; a
// plain label keeps its own where the preset sets nothing.
TEST_F(CommentActionsTest, AMajorCommentTakesThePresetsLookAndTheLabelsRulesForTheRest)
{
    const color loaded{0.1f, 0.2f, 0.3f, 1.0f};
    const color white{1.0f, 1.0f, 1.0f, 1.0f};
    const color red{1.0f, 0.0f, 0.0f, 1.0f};
    const color black{0.0f, 0.0f, 0.0f, 1.0f};
    AddPreset("Red", "RedFont", red);
    AddPreset("NoColor", "PresetFont", color{0.0f, 0.0f, 0.0f, 0.0f});
    AddPreset("NoFont", "", red);
    AddPreset("Black", "", black);
    const struct
    {
        bool commentLabel;
        const char* preset;
        const char* font;
        color shown;
    } cases[] = {
        {true, "", "LabelFont", loaded},      {true, "Unknown", "LabelFont", loaded},
        {true, "Red", "RedFont", red},        {true, "NoColor", "PresetFont", loaded},
        {true, "NoFont", "LabelFont", red},   {true, "Black", "LabelFont", black},
        {false, "", "Elsewhere", white},      {false, "Red", "RedFont", red},
        {false, "NoColor", "PresetFont", white}, {false, "NoFont", "Elsewhere", red},
    };
    for (const auto& c : cases) {
        std::shared_ptr<CLabel> label = MakeCommentLabel();
        if (!c.commentLabel) {
            m_Map->RemoveObject(label);
            label = Make<CLabel>("Plain");
            label->SetFontName("Elsewhere");
            label->SetColor(white);
        }
        auto action = MakeMajor(label, c.preset);
        EXPECT_TRUE(Fire(action));
        EXPECT_EQ(label->GetFontName(), c.font) << c.commentLabel << " " << c.preset;
        EXPECT_EQ(label->GetColor(), c.shown) << c.commentLabel << " " << c.preset;
        m_Map->RemoveObject(action);
        m_Map->RemoveObject(label);
    }
}

TEST_F(CommentActionsTest, TheLipsyncMajorCommentPlaysAfterTheLabel)
{
    auto label = MakeCommentLabel();
    auto action = Make<CInvokeLipsyncMajorCommentAction>("LipMajor");
    action->m_Label = Ref<CLabel>(label);
    action->m_Comment = "lines/hello";
    auto mouth = MakeMouth();
    action->m_Lipsync = Ref<CLipsync>(mouth);
    EXPECT_TRUE(Fire(action));
    EXPECT_TRUE(mouth->IsPlaying());
    EXPECT_EQ(mouth->GetTimeline().size(), 2u);

    auto silent = MakeMouth();
    action->m_Lipsync = Ref<CLipsync>(silent);
    action->m_Label = Ref<CLabel>(nullptr);
    EXPECT_FALSE(Fire(action));
    EXPECT_FALSE(silent->IsPlaying());
}

TEST_F(CommentActionsTest, TheMinorCommentsFontIsThePresetsOrTheEditionsBlackBarFont)
{
    auto action = MakeMinor("lines/hello");
    action->m_MinorCommentType = "Big";
    const std::pair<int, const char*> editions[] = {{0, "BlackBar_SE"}, {1, "BlackBar_CE"}, {2, "BlackBar_Extras"},
                                                    {3, "BlackBar"},    {-1, "BlackBar"}};
    for (const auto& [edition, font] : editions) {
        for (const char* field : {"Comment", "Expert Comment"}) {
            std::vector<std::string> fonts;
            EXPECT_TRUE(action->CollectFieldFontNames(field, edition, fonts));
            EXPECT_EQ(fonts, (std::vector<std::string>{font})) << field << " " << edition;
        }
    }
    AddPreset("Big", "BigFont", color{});
    std::vector<std::string> fonts;
    EXPECT_TRUE(action->CollectFieldFontNames("Comment", 1, fonts));
    EXPECT_EQ(fonts, (std::vector<std::string>{"BigFont"}));
    // Other fields: the object's own "Font Name", which an action lacks.
    fonts.clear();
    EXPECT_FALSE(action->CollectFieldFontNames("type", 1, fonts));
    EXPECT_TRUE(fonts.empty());
}

TEST_F(CommentActionsTest, TheMajorCommentsFontIsItsLabelsCurrentFont)
{
    auto label = MakeCommentLabel();
    auto action = MakeMajor(label, "Red");
    AddPreset("Red", "RedFont", color{});
    std::vector<std::string> fonts;
    EXPECT_TRUE(action->CollectFieldFontNames("Comment", 0, fonts));
    EXPECT_EQ(fonts, (std::vector<std::string>{"Elsewhere"}));
    fonts.clear();
    EXPECT_FALSE(action->CollectFieldFontNames("Label", 0, fonts));
    action->m_Label = Ref<CLabel>(nullptr);
    EXPECT_FALSE(action->CollectFieldFontNames("Comment", 0, fonts));
    EXPECT_TRUE(fonts.empty());
}

// The font tools ask each object of a map through its text-key query; every
// comment action read from a map answers for its comment texts.
TEST_F(CommentActionsTest, CommentActionsReadFromAMapNameTheirFontsToTheTextKeyQuery)
{
    struct SQuery
    {
        const char* object;
        const char* field;
        int edition;
        bool answered;
        std::vector<std::string> fonts;
    };
    const SQuery queries[] = {
        {"Minor", "Comment", 1, true, {"BlackBar_CE"}},
        {"Minor", "Expert Comment", 2, true, {"BlackBar_Extras"}},
        {"Minor", "type", 1, false, {}},
        {"LipMinor", "Comment", 0, true, {"BlackBar_SE"}},
        {"Subtitle", "Expert Comment", 3, true, {"BlackBar"}},
        {"Major", "Comment", 0, true, {"LabelFont"}},
        {"Major", "Label", 0, false, {}},
        {"LipMajor", "Comment", 2, true, {"LabelFont"}},
        {"Unlabelled", "Comment", 0, false, {}},
    };
    auto label = Make<CLabel>("Label");
    label->SetFontName("LabelFont");
    const std::pair<const char*, const char*> actions[] = {
        {"CInvokeCommentAction", "Minor"},       {"CInvokeLipsyncCommentAction", "LipMinor"},
        {"CInvokeSubtitleCommentAction", "Subtitle"}, {"CInvokeMajorCommentAction", "Major"},
        {"CInvokeLipsyncMajorCommentAction", "LipMajor"}, {"CInvokeMajorCommentAction", "Unlabelled"},
    };
    for (const auto& [className, name] : actions) {
        std::shared_ptr<CHierarchyObject> action = MakeNamed(className, name);
        ASSERT_TRUE(action) << className;
        Property(action, "Comment")->SetString("lines/hello");
        if (auto minor = std::dynamic_pointer_cast<CInvokeCommentAction>(action))
            minor->m_MinorCommentType = "Big";
        else if (std::string(name) != "Unlabelled")
            std::dynamic_pointer_cast<CInvokeMajorCommentAction>(action)->m_Label = Ref<CLabel>(label);
    }
    const std::vector<uint8_t> source = WriteMapForm(*m_Map, EMapForm::Source);
    const std::vector<uint8_t> compiled = WriteMapForm(*m_Map, EMapForm::Compiled);

    const std::pair<EMapForm, const std::vector<uint8_t>*> forms[] = {{EMapForm::Source, &source},
                                                                      {EMapForm::Compiled, &compiled}};
    for (const auto& [form, bytes] : forms) {
        m_Map->Clear();
        m_Map = ReadMapForm(*bytes, form);
        for (const SQuery& query : queries) {
            std::shared_ptr<CHierarchyObject> object = m_Map->FindObjectByPath(query.object);
            ASSERT_TRUE(object) << query.object;
            std::vector<std::string> fonts;
            EXPECT_EQ(object->CollectTextKeys(query.field, query.edition, fonts), query.answered)
                << query.object << " " << query.field;
            EXPECT_EQ(fonts, query.fonts) << query.object << " " << query.field;
        }
        // With the preset loaded the minor comments take its font.
        AddPreset("Big", "BigFont", color{});
        std::vector<std::string> fonts;
        EXPECT_TRUE(m_Map->FindObjectByPath("LipMinor")->CollectTextKeys("Comment", 1, fonts));
        EXPECT_EQ(fonts, std::vector<std::string>{"BigFont"});
        m_Presets->m_Presets.clear();
    }
}

TEST_F(CommentActionsTest, FontAndTextPairsFollowTheCommentObjectOrTheLabel)
{
    auto minor = MakeMinor("lines/hello", "DEFAULT");
    minor->m_MinorCommentType = "Big";
    FontTextList texts;
    minor->CollectFontTexts(texts);
    EXPECT_EQ(texts, (FontTextList{{"MinorFont/Big", "lines/hello"}, {"MinorFont/Big", ""}}));
    EXPECT_EQ(minor->m_Type, "Minor");
    texts.clear();
    minor->m_Type = "Nobody";
    minor->CollectFontTexts(texts);
    EXPECT_TRUE(texts.empty());

    AddPreset("Red", "RedFont", color{});
    auto commentLabel = MakeCommentLabel();
    auto plainLabel = Make<CLabel>("Plain");
    plainLabel->SetFontName("Own");
    const struct
    {
        std::shared_ptr<CLabel> label;
        const char* preset;
        const char* font;
    } cases[] = {{commentLabel, "Red", "RedFont"},
                 {commentLabel, "", "LabelFont"},
                 {plainLabel, "", "Own"},
                 {plainLabel, "Red", "RedFont"}};
    for (const auto& c : cases) {
        auto major = MakeMajor(c.label, c.preset);
        texts.clear();
        major->CollectFontTexts(texts);
        EXPECT_EQ(texts, (FontTextList{{c.font, "lines/hello"}})) << c.label->GetName() << " " << c.preset;
        m_Map->RemoveObject(major);
    }
    auto unlabelled = MakeMajor(nullptr);
    texts.clear();
    unlabelled->CollectFontTexts(texts);
    EXPECT_TRUE(texts.empty());
}

TEST_F(CommentActionsTest, NoCommentActionIsEverAProbeHit)
{
    auto label = MakeCommentLabel();
    std::vector<std::shared_ptr<CHierarchyObject>> actions = {
        MakeMinor("lines/hello"), Make<CInvokeLipsyncCommentAction>("Lip"),
        Make<CInvokeSubtitleCommentAction>("Subtitle"), MakeMajor(label),
        Make<CInvokeLipsyncMajorCommentAction>("LipMajor")};
    for (const auto& action : actions) {
        auto conditions = Make<CHierarchyObject>("Conditions", action);
        Make<CProbeCondition>("Usable", conditions)->m_MatchesProbe = true;
    }
    SetActionProbeMode(true);
    for (const auto& action : actions) {
        ResetActionProbe();
        Fire(action);
        EXPECT_FALSE(GetActionProbeResult()) << action->GetName();
    }
    SetActionProbeMode(false);
    EXPECT_FALSE(label->HasEffect());
    EXPECT_EQ(JournalText().find("show"), std::string::npos);
    EXPECT_EQ(JournalText().find("voice"), std::string::npos);
}

TEST_F(CommentActionsTest, TheMapCleanUpCompilesTheLineFilesOfLipsyncComments)
{
    auto mouth = MakeMouth();
    auto minor = Make<CInvokeLipsyncCommentAction>("Lip");
    minor->m_Comment = "lines/hello";
    minor->m_Lipsync = Ref<CLipsync>(mouth);
    m_Files->File("lines/other.liptext") = Bytes(kLine);
    auto major = Make<CInvokeLipsyncMajorCommentAction>("LipMajor");
    major->m_Comment = "lines/other";
    major->m_Lipsync = Ref<CLipsync>(mouth);
    m_Files->File("lines/plain.liptext") = Bytes(kLine);
    auto plain = MakeMinor("lines/plain");
    m_Files->File("lines/alone.liptext") = Bytes(kLine);
    auto alone = Make<CInvokeLipsyncCommentAction>("Alone");
    alone->m_Comment = "lines/alone";

    m_Map->ReportRemovedObjects(std::make_shared<CMemoryStreamWriter>());
    EXPECT_TRUE(m_Files->Has("lines/hello.lipbtex"));
    EXPECT_TRUE(m_Files->Has("lines/other.lipbtex"));
    EXPECT_TRUE(m_Files->Has("chars/anna.lipbcha"));
    EXPECT_FALSE(m_Files->Has("lines/plain.lipbtex"));
    EXPECT_FALSE(m_Files->Has("lines/alone.lipbtex"));
    EXPECT_TRUE(Journal().empty()) << "nothing shown or played: " << JournalText();
    EXPECT_FALSE(mouth->IsPlaying());
}

} // namespace
} // namespace Kelvo::Test
