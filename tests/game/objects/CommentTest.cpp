#include "game/objects/Comment.h"
#include "game/objects/CommentPresets.h"
#include "game/objects/CommentVoice.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/FunctionDef.h"
#include "tests/game/objects/SoundObjectsTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

// A label whose height follows its text as the test sets it (40 otherwise),
// standing in for a font's layout.
class CMeasuredLabel : public CLabel
{
    KELVO_DECLARE_CLASS(CMeasuredLabel, CLabel)

public:
    float GetHeight() const override
    {
        auto found = m_Heights.find(GetText());
        return found == m_Heights.end() ? 40.0f : found->second;
    }

    std::map<std::string, float> m_Heights;
};

KELVO_REGISTER_CLASS(CMeasuredLabel, 0)

bool CMeasuredLabel::DeclareClass(CClassDeclaration<CMeasuredLabel>&)
{
    return true;
}

namespace {

using Names = std::vector<std::string>;

class CommentTest : public SoundObjectsFixture
{
protected:
    void SetUp() override
    {
        SoundObjectsFixture::SetUp();
        // A fresh voice: switching off forgets the one left by an earlier test.
        SetCommentSoundsAllowed(false);
        SetCommentSoundsAllowed(true);
        SetCommentSoundsEnabled(true);
        m_Presets = Make<CProject_CommentPresets>("CommentPresets", "CProject_CommentPresets");
        m_Comment = MakeComment("Remark", "Minor");
        m_Label = std::dynamic_pointer_cast<CMeasuredLabel>(m_Comment->GetChild(0));
        m_Label->SetFontName("LabelFont");
        m_Label->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
        m_Background = Make<CWidget>("Background", "CWidget", m_Comment);
        m_Background->SetHeight(60.0f);
        m_Comment->FindProperty("Comment Background", "")->SetId(m_Background->GetGUID());
    }

    // A loaded comment of the type with a label child.
    std::shared_ptr<CComment> MakeComment(const std::string& name, const std::string& type,
                                          const std::shared_ptr<CHierarchy>& map = nullptr)
    {
        std::shared_ptr<CHierarchy> owner = map ? map : m_Map;
        auto comment = std::dynamic_pointer_cast<CComment>(owner->CreateObjectEx(name, "CComment", nullptr));
        EXPECT_TRUE(comment);
        comment->FindProperty("Comment Type", "")->SetString(type);
        owner->CreateObjectEx("Text", "CMeasuredLabel", comment);
        comment->OnLoad();
        return comment;
    }
    void AddPreset(const std::string& name, const std::string& font, const color& fontColor)
    {
        auto list = m_Presets->FindChild("Presets");
        if (!list)
            list = m_Map->CreateObject("Presets", CHierarchyObject::GetStaticTypeInfo(), m_Presets);
        auto preset = Make<CCommentPreset>(name, "CCommentPreset", list);
        preset->FindProperty("Preset Name", "")->SetString(name);
        preset->FindProperty("Font Name", "")->SetString(font);
        preset->FindProperty("Font Color", "")->SetText(Vec4ToString(fontColor));
    }
    // Journals the comment's two list events and its two triggers.
    void WatchEvents(const std::shared_ptr<CComment>& comment)
    {
        AddAction(comment, "OnShowComment", "Shown");
        AddAction(comment, "OnHideComment", "Hidden");
        auto listener = Make<CObjectsJournalAction>("Listener", "CObjectsJournalAction");
        ASSERT_TRUE(comment->ConnectTrigger("OnShowComment", listener, "Note"));
        ASSERT_TRUE(comment->ConnectTrigger("OnHideComment", listener, "Note"));
    }
    float Field(const std::string& name) { return m_Comment->FindProperty(name, "")->GetFloatValue(); }

    std::shared_ptr<CProject_CommentPresets> m_Presets;
    std::shared_ptr<CComment> m_Comment;
    std::shared_ptr<CMeasuredLabel> m_Label;
    std::shared_ptr<CWidget> m_Background;
};

// ---- showing and going ----

TEST_F(CommentTest, ShowingAgainWhileShownHidesAtOnceWithoutAFadeThenShowsForTheNewTime)
{
    WatchEvents(m_Comment);
    m_Comment->ShowFor(3.0f);
    EXPECT_EQ(TakeJournal(), (Names{"note:Listener", "Shown"}));
    m_Comment->Update(1.0f);
    EXPECT_TRUE(TakeJournal().empty());

    m_Comment->ShowFor(5.0f);
    EXPECT_EQ(TakeJournal(), (Names{"note:Listener", "Hidden", "note:Listener", "Shown"}));
    EXPECT_FALSE(m_Comment->IsFading());
    EXPECT_TRUE(m_Comment->IsShown());
    EXPECT_TRUE(m_Comment->IsVisibleFlagSet());
    EXPECT_TRUE(m_Comment->IsInputEnabled());
    EXPECT_FLOAT_EQ(m_Comment->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(m_Comment->GetRemainingTime(), 5.0f);
}

TEST_F(CommentTest, TheTimeRunsDownToAFadingHide)
{
    WatchEvents(m_Comment);
    m_Comment->ShowFor(2.0f);
    TakeJournal();
    m_Comment->Update(1.5f);
    EXPECT_TRUE(m_Comment->IsShown());
    m_Comment->Update(0.5f);
    EXPECT_EQ(TakeJournal(), (Names{"note:Listener", "Hidden"}));
    EXPECT_FALSE(m_Comment->IsShown());
    EXPECT_TRUE(m_Comment->IsFading());
    m_Comment->Update(1.0f);
    EXPECT_TRUE(TakeJournal().empty()) << "hidden once";
}

TEST_F(CommentTest, InAMapOpenedByTheToolsTheTimeStands)
{
    std::shared_ptr<CHierarchy> tools = CHierarchy::Create(true);
    std::shared_ptr<CComment> comment = MakeComment("Remark", "Tools", tools);
    comment->ShowFor(1.0f);
    comment->Update(5.0f);
    EXPECT_TRUE(comment->IsShown());
    EXPECT_FLOAT_EQ(comment->GetRemainingTime(), 1.0f);
    tools->Clear();
}

TEST_F(CommentTest, FinishingAnimationsHidesAtOnceAndTheComputedTimeKeepsTheMapBusy)
{
    WatchEvents(m_Comment);
    float key = 0.0f;
    EXPECT_FALSE(m_Comment->IsBusy(key));
    m_Comment->ShowFor(3.0f);
    TakeJournal();
    ASSERT_TRUE(m_Comment->IsBusy(key));
    EXPECT_FLOAT_EQ(key, 3.0f);

    m_Comment->FinishAnimations();
    EXPECT_EQ(TakeJournal(), (Names{"note:Listener", "Hidden"}));
    EXPECT_FALSE(m_Comment->IsFading());
    EXPECT_FALSE(m_Comment->IsVisibleFlagSet());
    EXPECT_FALSE(m_Comment->IsBusy(key));
    // Hiding a hidden comment raises nothing.
    m_Comment->HideComment();
    m_Comment->HideNow(false);
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(CommentTest, LeavingTheMapMakesTheCommentTransparentWithoutItsEvent)
{
    WatchEvents(m_Comment);
    m_Comment->ShowFor(3.0f);
    TakeJournal();
    m_Comment->OnHierarchyDeactivated();
    EXPECT_FALSE(m_Comment->IsShown());
    EXPECT_FLOAT_EQ(m_Comment->GetColor().a, 0.0f);
    EXPECT_FLOAT_EQ(m_Comment->GetRemainingTime(), 3.0f);
    EXPECT_TRUE(TakeJournal().empty());

    // Showing again raises only the show.
    m_Comment->ShowFor(2.0f);
    EXPECT_EQ(TakeJournal(), (Names{"note:Listener", "Shown"}));
    EXPECT_FLOAT_EQ(m_Comment->GetColor().a, 1.0f);
}

TEST_F(CommentTest, ReflectedFunctionsSetTheTextAndHide)
{
    std::shared_ptr<CFunctionDef> setText = m_Comment->FindFunction("SetText");
    ASSERT_TRUE(setText);
    std::string key = "HELLO";
    void* arguments[2] = {nullptr, &key};
    setText->Invoke(2, arguments, m_Comment.get());
    EXPECT_EQ(m_Label->GetText(), "HELLO");
    EXPECT_TRUE(m_Label->IsTranslated());

    m_Comment->ShowFor(3.0f);
    std::shared_ptr<CFunctionDef> hide = m_Comment->FindFunction("HideComment");
    ASSERT_TRUE(hide);
    void* none[1] = {nullptr};
    hide->Invoke(1, none, m_Comment.get());
    EXPECT_FALSE(m_Comment->IsShown());
    EXPECT_TRUE(m_Comment->IsFading());
}

TEST_F(CommentTest, CommentsNeverGlimmer)
{
    m_Comment->ShowFor(3.0f);
    ASSERT_TRUE(m_Comment->IsActive());
    EXPECT_FALSE(m_Comment->CanGlimmer());
}

// ---- the text and its look ----

TEST_F(CommentTest, APresetReplacesOnlyWhatItSets)
{
    struct SCase
    {
        const char* font;
        color presetColor;
        const char* expectedFont;
        color expectedColor;
    };
    const color own{1.0f, 0.0f, 0.0f, 1.0f};
    const SCase cases[] = {
        {"", {0.0f, 0.0f, 0.0f, 0.0f}, "LabelFont", own},
        {"", {0.0f, 0.0f, 0.0f, 0.01f}, "LabelFont", {0.0f, 0.0f, 0.0f, 0.01f}},
        {"Big", {0.0f, 0.0f, 0.0f, 0.0f}, "Big", own},
        {"Big", {0.0f, 0.5f, 0.0f, 1.0f}, "Big", {0.0f, 0.5f, 0.0f, 1.0f}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const std::string name = "Look" + std::to_string(i);
        AddPreset(name, cases[i].font, cases[i].presetColor);
        m_Comment->ShowComment("TEXT", name);
        EXPECT_EQ(m_Label->GetFontName(), cases[i].expectedFont);
        EXPECT_EQ(m_Label->GetColor(), cases[i].expectedColor);
    }
    // Every show starts from the label's own look, also without a preset.
    m_Comment->ShowComment("TEXT", "Missing");
    EXPECT_EQ(m_Label->GetFontName(), "LabelFont");
    EXPECT_EQ(m_Label->GetColor(), own);
}

TEST_F(CommentTest, TheFirstShowTakesTheLabelsOwnLookOnce)
{
    AddPreset("Default", "Big", {0.0f, 0.0f, 1.0f, 1.0f});
    EXPECT_TRUE(m_Comment->FindProperty("First Load", "")->GetBoolValue());
    m_Comment->SetText("TEXT");
    EXPECT_FALSE(m_Comment->FindProperty("First Load", "")->GetBoolValue());
    EXPECT_EQ(m_Comment->FindProperty("Default Font", "")->GetText(), "LabelFont");
    EXPECT_EQ(m_Label->GetFontName(), "Big");

    // The label's look changed meanwhile is not taken again.
    m_Label->SetFontName("Other");
    m_Comment->ShowComment("TEXT", "Missing");
    EXPECT_EQ(m_Label->GetFontName(), "LabelFont");
}

TEST_F(CommentTest, TheBackgroundKeepsItsMarginAboveTheLabelsHeight)
{
    m_Label->m_Heights["LONG"] = 80.0f;
    m_Comment->ShowComment("SHORT", "Default");
    EXPECT_FLOAT_EQ(Field("Background Size Add"), 20.0f);
    EXPECT_FLOAT_EQ(m_Background->GetHeight(), 60.0f);
    m_Comment->ShowComment("LONG", "Default");
    EXPECT_FLOAT_EQ(m_Background->GetHeight(), 100.0f);
    EXPECT_FLOAT_EQ(Field("Background Size Add"), 20.0f);
}

TEST_F(CommentTest, ShowingTheTextDoesNotMakeTheCommentAppear)
{
    m_Comment->SetVisible(false);
    m_Comment->ShowComment("TEXT", "Default");
    EXPECT_EQ(m_Label->GetText(), "TEXT");
    EXPECT_FALSE(m_Comment->IsShown());
    EXPECT_FALSE(m_Comment->IsVisibleFlagSet());
}

// ---- the label reference ----

TEST_F(CommentTest, ANewCommentTakesItsFirstLabelAndKeepsALabelItNames)
{
    auto second = Make<CMeasuredLabel>("Shadow", "CMeasuredLabel", m_Comment);
    m_Comment->ShowComment("TEXT", "Default");
    EXPECT_EQ(m_Label->GetText(), "TEXT");
    EXPECT_EQ(second->GetText(), "");

    // Removing the label empties the reference; nothing is shown then.
    m_Comment->RemoveChild(m_Label);
    std::string font;
    EXPECT_FALSE(CComment::GetPresetFont(*m_Comment, "Default", font));
    m_Comment->ShowComment("OTHER", "Default");
    EXPECT_EQ(second->GetText(), "");
}

// ---- the comment list ----

TEST_F(CommentTest, TheFirstLoadedLiveCommentOfTheTypeShowsTheTextAndItsVoice)
{
    std::shared_ptr<CComment> later = MakeComment("Later", "Minor");
    std::shared_ptr<CHierarchy> gone = CHierarchy::Create(false);
    MakeComment("Gone", "Major", gone);
    std::shared_ptr<CComment> major = MakeComment("Major", "Major");
    gone->Clear();
    gone.reset();

    EXPECT_TRUE(CComment::ShowMinorComment("HINT", 2.0f));
    EXPECT_TRUE(m_Comment->IsShown());
    EXPECT_FALSE(later->IsShown());
    EXPECT_EQ(m_Label->GetText(), "HINT");
    EXPECT_EQ(m_Sounds->m_Calls, (Names{"play(HINT.snd)"}));

    EXPECT_TRUE(CComment::ShowCommentOfType("Major", "Default", "SPEECH", 2.0f));
    EXPECT_TRUE(major->IsShown());

    CComment::HideAllComments();
    EXPECT_FALSE(m_Comment->IsShown());
    EXPECT_FALSE(major->IsShown());
}

TEST_F(CommentTest, AnUnknownTypeOrAnEmptyMinorTextShowsNothingAndPlaysNoVoice)
{
    EXPECT_FALSE(CComment::ShowCommentOfType("Nobody", "Default", "TEXT", 2.0f));
    EXPECT_TRUE(CComment::ShowMinorComment("", 2.0f));
    EXPECT_FALSE(m_Comment->IsShown());
    EXPECT_TRUE(m_Sounds->m_Calls.empty());
}

TEST_F(CommentTest, FontQueriesAnswerThePresetsFontOrTheLabels)
{
    AddPreset("Default", "", {0.0f, 0.0f, 0.0f, 0.0f});
    AddPreset("Big", "BigFont", {0.0f, 0.0f, 0.0f, 0.0f});
    std::string font;
    ASSERT_TRUE(CComment::GetMinorCommentFont(font));
    EXPECT_EQ(font, "LabelFont");
    ASSERT_TRUE(CComment::GetCommentFont("Minor", "Big", font));
    EXPECT_EQ(font, "BigFont");
    font = "unchanged";
    EXPECT_FALSE(CComment::GetCommentFont("Nobody", "Big", font));
    EXPECT_EQ(font, "unchanged");
}

// ---- presets ----

TEST_F(CommentTest, TheLastAttachedPresetsNodeServesUntilItGoes)
{
    AddPreset("Default", "First", {0.0f, 0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(FindCommentPreset("Default"));
    EXPECT_EQ(FindCommentPreset("Default")->m_FontName, "First");
    EXPECT_FALSE(FindCommentPreset("default")) << "names compare exactly";

    std::shared_ptr<CHierarchy> other = CHierarchy::Create(false);
    auto second = std::dynamic_pointer_cast<CProject_CommentPresets>(
        other->CreateObjectEx("Presets2", "CProject_CommentPresets", nullptr));
    EXPECT_FALSE(FindCommentPreset("Default"));
    // The first node going leaves the second in place.
    m_Map->RemoveObject(m_Presets);
    EXPECT_EQ(GetCommentPresetHolder(), second);
    other->RemoveObject(second);
    EXPECT_FALSE(GetCommentPresetHolder());
}

} // namespace
} // namespace Kelvo::test
