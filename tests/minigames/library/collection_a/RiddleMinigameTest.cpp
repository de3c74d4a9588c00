// The riddle: the revealed share, the letters' candidate cycle, the word
// test over the letters that spell the word, the finish on the completing
// click, the skip's solution and the set-up that never starts solved.
#include "minigames/library/collection_a/RiddleMinigame.h"

#include "core/base/Random.h"
#include "core/engine/interface/MeskServices.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FieldSetters.h"
#include "tests/support/PlayScript.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/support/TableLocale.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {

TEST(RiddleShare, TheRevealedCountIsRoundedDownAndLeavesOneLetterHidden)
{
    struct SCase
    {
        int32_t percent, letters, revealed;
    };
    for (const SCase& c : std::vector<SCase>{
             {50, 6, 2}, {50, 4, 1}, {25, 4, 0}, {0, 4, 0}, {100, 4, 3}, {150, 4, 3}, {-20, 4, 0}, {100, 1, 0}, {34, 3, 1}, {25, 8, 1}}) {
        EXPECT_EQ(CRiddleMinigame::RevealedCount(c.percent, c.letters), c.revealed) << c.percent << " of " << c.letters;
    }
}

class RiddleGame : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        SeedRandom(3);
        m_Riddle = Make<CRiddleMinigame>("Riddle", m_Scene);
        ASSERT_TRUE(m_Riddle);
        WatchTriggers(m_Riddle);
        m_Root = Make<CPanel>("LettersRoot", m_Scene);
        Refer(m_Riddle, "Letters Root", m_Root);
        UseTexts();
    }
    static void UseTexts()
    {
        MeskServices().m_LocaleSystem = std::make_shared<Kelvo::Test::CTableLocale>(
            std::map<std::string, std::string>{{"CAT_ANSWER", "CAT"}, {"CAT_TEXT", "Purrs"}, {"I_ANSWER", "I"}});
    }
    std::shared_ptr<CWordRiddle> MakeRiddle(const std::string& name, const std::string& answerKey, int percent)
    {
        auto riddle = Make<CWordRiddle>("Riddles_" + name, m_Riddle);
        SetLibraryField(riddle, "Riddle Answer", answerKey);
        SetLibraryField(riddle, "Riddle Description", "CAT_TEXT");
        SetLibraryField(riddle, "Percent", std::to_string(percent));
        return riddle;
    }
    void MakeLetters(int count)
    {
        for (int i = 0; i < count; ++i)
            m_Labels.push_back(Make<CRiddleLetter>("Letter" + std::to_string(i), m_Root));
    }
    void Start()
    {
        m_Riddle->StartMinigame();
        ASSERT_TRUE(m_Riddle->IsActive());
        TakeMinigameLog();
    }
    // "CAT" on three letters 60 apart from (100, 100), the room stored,
    // read back and entered.
    void EnterRoomOfThreeLetters(int percent)
    {
        MakeRiddle("Cat", "CAT_ANSWER", percent);
        MakeLetters(3);
        for (size_t i = 0; i < 3; ++i) {
            m_Labels[i]->SetPosition({100.0f + 60.0f * static_cast<float>(i), 100.0f});
            m_Labels[i]->SetWidth(50.0f);
            // A fixed height: the test has no font to measure a line with.
            SetLibraryField(m_Labels[i], "Vertical Align", "1");
            m_Labels[i]->SetHeight(50.0f);
        }
        WireRoom(m_Riddle);
        Reload(Kelvo::Test::EMapForm::Source);
        UseTexts();
        Enter();
    }
    std::shared_ptr<CRiddleLetter> MakeLoneLetter(const std::vector<std::string>& candidates)
    {
        auto letter = Make<CRiddleLetter>("Lone" + std::to_string(m_Labels.size()), m_Scene);
        for (size_t i = 0; i < candidates.size(); ++i)
            letter->SetCandidate(i, candidates[i]);
        return letter;
    }

    std::shared_ptr<CRiddleMinigame> m_Riddle;
    std::shared_ptr<CPanel> m_Root;
    std::vector<std::shared_ptr<CRiddleLetter>> m_Labels;
};

TEST_F(RiddleGame, AClickPassesOverCandidatesThatLookTheSame)
{
    auto letter = MakeLoneLetter({"A", "A", "B", "C"});
    letter->OnClick(CLICK_LEFT, vec2{});
    EXPECT_EQ(letter->GetIndex(), 2);
    EXPECT_EQ(letter->GetText(), "B");

    auto same = MakeLoneLetter({"Q", "Q", "Q", "Q"});
    same->OnClick(CLICK_LEFT, vec2{});
    EXPECT_EQ(same->GetIndex(), 1) << "with nothing different the index moves by one";
    EXPECT_EQ(same->GetText(), "Q");
}

TEST_F(RiddleGame, ALockedLetterRaisesNoClickEvent)
{
    auto letter = MakeLoneLetter({"A", "B", "C", "D"});
    auto listener = Make<CLoggingAction>("Heard");
    letter->ConnectTrigger("OnClick", listener, "Note");
    letter->SetLocked(true);
    letter->OnClick(CLICK_LEFT, vec2{});
    EXPECT_EQ(letter->GetIndex(), 0);
    EXPECT_TRUE(MinigameLogOf("Heard").empty());
    letter->SetLocked(false);
    letter->OnClick(CLICK_LEFT, vec2{});
    EXPECT_EQ(MinigameLogOf("Heard"), Log{"Heard"});
}

TEST_F(RiddleGame, TheWordIsSpeltCentredAndSolvedOnTheCompletingClick)
{
    MakeRiddle("Cat", "CAT_ANSWER", 0);
    MakeLetters(4);
    auto description = Make<CLabel>("Description", m_Scene);
    Refer(m_Riddle, "Description Label", description);
    Start();
    ASSERT_EQ(m_Riddle->GetLetters().size(), 4u);
    const std::string answer = "CAT";
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(m_Labels[i]->IsVisibleFlagSet()) << i;
        EXPECT_EQ(m_Labels[i]->GetCandidate(0), answer.substr(i, 1));
        EXPECT_FALSE(m_Labels[i]->IsLocked());
        for (size_t c = 1; c < 4; ++c)
            EXPECT_NE(answer.find(m_Labels[i]->GetCandidate(c)), std::string::npos);
    }
    EXPECT_FALSE(m_Labels[3]->IsVisibleFlagSet()) << "the leftover label hides";
    EXPECT_FALSE(m_Riddle->IsWordSolved()) << "the riddle never starts solved";
    EXPECT_EQ(description->GetText(), "CAT_TEXT") << "the description key";

    // Each label clicked until it shows its letter; only the last click completes.
    size_t clicks = 0;
    for (size_t i = 0; i < 3; ++i) {
        while (m_Labels[i]->GetText() != m_Labels[i]->GetCandidate(0) && clicks < 40) {
            const bool lastNeeded = m_Riddle->IsActive();
            ASSERT_TRUE(lastNeeded) << "finished before the word was complete";
            m_Labels[i]->OnClick(CLICK_LEFT, vec2{});
            ++clicks;
        }
    }
    EXPECT_TRUE(m_Riddle->IsFinished());
    EXPECT_EQ(MinigameLogOf("Minigame finished"), Log{"Minigame finished"});
    for (const auto& label : m_Labels)
        EXPECT_TRUE(label->IsNoInput());
}

TEST_F(RiddleGame, ARevealedShareLocksLettersWithTheLockColour)
{
    MakeRiddle("Cat", "CAT_ANSWER", 50);
    SetLibraryField(m_Riddle, "Lock Color", "0.5:0.5:0.5:1");
    MakeLetters(3);
    Start();
    EXPECT_TRUE(m_Labels[0]->IsLocked()) << "the first letter is revealed first";
    EXPECT_EQ(m_Labels[0]->GetText(), "C");
    EXPECT_EQ(m_Labels[0]->GetColor(), (color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_FALSE(m_Labels[1]->IsLocked());
    EXPECT_FALSE(m_Labels[2]->IsLocked()) << "50 percent of three is one";
}

TEST_F(RiddleGame, ASkipShowsTheCorrectLetterOnEveryLabel)
{
    MakeRiddle("Cat", "CAT_ANSWER", 0);
    MakeLetters(5);
    Start();
    m_Labels[4]->SetCandidate(2, "Z");
    m_Labels[4]->ShowCandidate(2);
    m_Riddle->PerformSkip();
    for (const auto& label : m_Labels) {
        EXPECT_EQ(label->GetIndex(), 0);
        EXPECT_EQ(label->GetText(), label->GetCandidate(0));
    }
    EXPECT_TRUE(m_Riddle->IsFinished());
}

TEST_F(RiddleGame, AOneLetterAnswerSetsUpWithoutLoopingForever)
{
    MakeRiddle("I", "I_ANSWER", 0);
    MakeLetters(1);
    Start();
    EXPECT_EQ(m_Labels[0]->GetText(), "I");
    m_Labels[0]->OnClick(CLICK_LEFT, vec2{});
    EXPECT_TRUE(m_Riddle->IsFinished());
}

TEST_F(RiddleGame, HiddenLeftoversDoNotBlockTheWin)
{
    MakeRiddle("Cat", "CAT_ANSWER", 0);
    MakeLetters(5);
    m_Labels[4]->SetCandidate(1, "Z");
    m_Labels[4]->ShowCandidate(1);
    Start();
    ASSERT_FALSE(m_Labels[4]->IsVisibleFlagSet());
    m_Riddle->PerformSkip();
    EXPECT_TRUE(m_Riddle->IsFinished());
}

TEST_F(RiddleGame, WithoutARiddleOrWithTooFewLettersTheSetUpStops)
{
    MakeLetters(2);
    Start();
    EXPECT_TRUE(m_Riddle->GetLetters().empty());
    StartOver();
}

TEST_F(RiddleGame, TheRiddleNamesTheFontsOfItsTwoTexts)
{
    auto riddle = MakeRiddle("Cat", "CAT_ANSWER", 0);
    SetLibraryField(riddle, "Riddle Answer Font", "Big");
    std::vector<std::string> keys;
    EXPECT_TRUE(riddle->CollectTextKeys("Riddle Description", 0, keys));
    EXPECT_TRUE(riddle->CollectTextKeys("Riddle Answer", 0, keys));
    EXPECT_EQ(keys, (std::vector<std::string>{"DEFAULT", "Big"}));
    FontTextList texts;
    riddle->CollectFontTexts(texts);
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::make_pair(std::string("Big"), std::string("CAT_ANSWER"))),
              texts.end());
}

// Played as a player meets it: the room starts it, the letters are clicked
// through the input queue, a save in the middle keeps every letter as it
// stood, and the click that completes the word wins.
TEST_F(RiddleGame, LettersClickedThroughTheInputQueueKeepTheirStateOverASaveAndWin)
{
    EnterRoomOfThreeLetters(0);
    const auto labels = [this] {
        std::vector<std::shared_ptr<CRiddleLetter>> found;
        for (int i = 0; i < 3; ++i)
            found.push_back(Find<CRiddleLetter>("Scene.LettersRoot.Letter" + std::to_string(i)));
        return found;
    };
    m_Labels = labels();
    m_Riddle = Find<CRiddleMinigame>("Scene.Riddle");
    ASSERT_TRUE(m_Riddle && m_Riddle->IsActive());
    ASSERT_FALSE(m_Riddle->IsWordSolved());
    const auto clickUntilRight = [this](size_t i) {
        const vec2 middle{125.0f + 60.0f * static_cast<float>(i), 125.0f};
        for (int clicks = 0; clicks < 8 && !m_Labels[i]->ShowsCorrectLetter(); ++clicks)
            Click(middle);
    };
    // The letter shown wrong longest is left for after the save.
    size_t last = 0;
    while (last < 3 && m_Labels[last]->ShowsCorrectLetter())
        ++last;
    ASSERT_LT(last, 3u);
    for (size_t i = 0; i < 3; ++i)
        if (i != last)
            clickUntilRight(i);
    ASSERT_FALSE(m_Riddle->IsFinished());
    for (size_t i = 0; i < 3; ++i)
        ASSERT_EQ(m_Labels[i]->ShowsCorrectLetter(), i != last) << i;
    std::vector<int32_t> indices;
    for (const auto& label : m_Labels)
        indices.push_back(label->GetIndex());

    SaveAndLoad();
    UseTexts();
    Enter();
    m_Labels = labels();
    m_Riddle = Find<CRiddleMinigame>("Scene.Riddle");
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(m_Labels[i]->GetIndex(), indices[i]) << i;
        EXPECT_EQ(m_Labels[i]->GetText(), m_Labels[i]->GetCandidate(static_cast<size_t>(indices[i]))) << i;
    }
    EXPECT_FALSE(m_Riddle->IsFinished());
    clickUntilRight(last);
    EXPECT_TRUE(m_Riddle->IsFinished());
    EXPECT_EQ(MinigameLogOf("Minigame finished"), Log{"Minigame finished"});
}

// What one letter shows and holds.
struct SShownLetter
{
    std::vector<std::string> candidates;
    int32_t index = 0;
    std::string text;
    bool locked = false;
    bool operator==(const SShownLetter&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SShownLetter& letter)
{
    for (const std::string& candidate : letter.candidates)
        out << candidate;
    return out << " at " << letter.index << " showing " << letter.text << (letter.locked ? " locked" : "");
}

// How the room is left and met again.
enum class ERiddleBreak { Save, Leave, SaveInAnotherLanguage };

class RiddleBreak : public RiddleGame, public ::testing::WithParamInterface<ERiddleBreak>
{
protected:
    std::shared_ptr<CRiddleLetter> Letter(size_t i) const
    {
        return Find<CRiddleLetter>("Scene.LettersRoot.Letter" + std::to_string(i));
    }
    std::vector<SShownLetter> Shown() const
    {
        std::vector<SShownLetter> letters;
        for (size_t i = 0; i < 3; ++i) {
            auto letter = Letter(i);
            SShownLetter each{{}, letter->GetIndex(), letter->GetText(), letter->IsLocked()};
            for (size_t c = 0; c < CRiddleLetter::kCandidates; ++c)
                each.candidates.push_back(letter->GetCandidate(c));
            letters.push_back(each);
        }
        return letters;
    }
    static vec2 Middle(size_t i) { return {125.0f + 60.0f * static_cast<float>(i), 125.0f}; }
};

// The room left through the project's map switch, or for a save, and met
// again, after letters were clicked through the input queue: the letters the
// player saw and set are there again, not dealt anew; a language changed in
// between deals the word of that language.
TEST_P(RiddleBreak, ALoadOrAnEntryShowsTheLettersThePlayerLeft)
{
    EnterRoomOfThreeLetters(34);
    // A click on each wrong letter while the word stays unsolved.
    for (size_t i = 0; i < 3; ++i) {
        if (Letter(i)->ShowsCorrectLetter())
            continue;
        Click(Middle(i));
        if (Find<CRiddleMinigame>("Scene.Riddle")->IsWordSolved()) {
            Click(Middle(i));
            break;
        }
    }
    ASSERT_FALSE(Find<CRiddleMinigame>("Scene.Riddle")->IsFinished());
    const std::vector<SShownLetter> before = Shown();

    if (GetParam() == ERiddleBreak::Leave) {
        Kelvo::Test::LeaveForSwitchAndStart(*m_Map);
    } else {
        LeaveToSave();
        SaveAndLoad();
        if (GetParam() == ERiddleBreak::SaveInAnotherLanguage)
            MeskServices().m_LocaleSystem = std::make_shared<Kelvo::Test::CTableLocale>(
                std::map<std::string, std::string>{{"CAT_ANSWER", "DOG"}, {"CAT_TEXT", "Barks"}});
        else
            UseTexts();
    }
    Enter();
    auto riddle = Find<CRiddleMinigame>("Scene.Riddle");
    ASSERT_TRUE(riddle && riddle->IsActive());
    if (GetParam() == ERiddleBreak::SaveInAnotherLanguage) {
        std::string word;
        for (const SShownLetter& letter : Shown())
            word += letter.candidates.front();
        EXPECT_EQ(word, "DOG");
        return;
    }
    EXPECT_EQ(Shown(), before);
    // The kept letters still answer the player's clicks.
    for (size_t i = 0; i < 3; ++i)
        for (int clicks = 0; clicks < 8 && !Letter(i)->ShowsCorrectLetter(); ++clicks)
            Click(Middle(i));
    EXPECT_TRUE(riddle->IsFinished());
    EXPECT_EQ(MinigameLogOf("Minigame finished"), Log{"Minigame finished"});
}

INSTANTIATE_TEST_SUITE_P(Riddle, RiddleBreak,
                         ::testing::Values(ERiddleBreak::Save, ERiddleBreak::Leave,
                                           ERiddleBreak::SaveInAnotherLanguage));

TEST_F(RiddleGame, AResetRerollsOnlyUnlockedLetters)
{
    MakeRiddle("Cat", "CAT_ANSWER", 50);
    MakeLetters(3);
    Start();
    for (int i = 0; i < 8; ++i) {
        m_Riddle->ResetMinigame();
        EXPECT_EQ(m_Labels[0]->GetIndex(), 0);
        EXPECT_EQ(m_Labels[1]->GetText(), m_Labels[1]->GetCandidate(static_cast<size_t>(m_Labels[1]->GetIndex())));
    }
}

// The player clicks each letter on until it shows its part of the answer;
// the dictionary is a service, kept through every load.
const bool kRiddlePlayed = AddBoardPlay([] {
    SBoardPlay play{
        "Riddle",
        [](BoardPlayTest& t) {
            auto riddle = t.Make<CRiddleMinigame>("Riddle", t.Scene());
            ASSERT_TRUE(riddle);
            auto root = t.Placed<CPanel>("LettersRoot", t.Scene(), {80.0f, 60.0f}, {200.0f, 80.0f});
            t.Refer(riddle, "Letters Root", root);
            auto word = t.Make<CWordRiddle>("Riddles_Cat", riddle);
            SetLibraryField(word, "Riddle Answer", "CAT_ANSWER");
            SetLibraryField(word, "Riddle Description", "CAT_TEXT");
            SetLibraryField(word, "Percent", "0");
            for (int i = 0; i < 3; ++i) {
                auto letter = t.Placed<CRiddleLetter>("Letter" + std::to_string(i), root,
                                                      {20.0f + 60.0f * static_cast<float>(i), 10.0f}, {50.0f, 50.0f});
                // A fixed height: the test has no font to measure a line with.
                SetLibraryField(letter, "Vertical Align", "1");
                letter->SetHeight(50.0f);
            }
            t.ListActions(riddle, {"OnFinished"});
            t.WireRoom(riddle);
        },
        {"Scene.LettersRoot", "Scene.LettersRoot.Letter0", "Scene.LettersRoot.Letter1", "Scene.LettersRoot.Letter2"},
        [](BoardPlayTest& t) {
            std::vector<Kelvo::Test::SPlayStep> steps;
            for (int i = 0; i < 3; ++i) {
                const std::string path = "Scene.LettersRoot.Letter" + std::to_string(i);
                for (int click = 0; click < 4; ++click)
                    steps.push_back({"a click on " + path + " unless it is right", [&t, path] {
                                         auto letter = t.At<CRiddleLetter>(path);
                                         ASSERT_TRUE(letter);
                                         if (!letter->ShowsCorrectLetter())
                                             t.ClickOn(path);
                                     }});
            }
            return steps;
        },
        [](BoardPlayTest& t) {
            auto riddle = t.At<CRiddleMinigame>("Scene.Riddle");
            ASSERT_TRUE(riddle);
            EXPECT_TRUE(riddle->IsFinished());
            EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
        },
        3,
    };
    play.services = [] {
        MeskServices().m_LocaleSystem = std::make_shared<Kelvo::Test::CTableLocale>(
            std::map<std::string, std::string>{{"CAT_ANSWER", "CAT"}, {"CAT_TEXT", "Purrs"}});
    };
    return play;
}());

} // namespace
} // namespace Kelvo::test
