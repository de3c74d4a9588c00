// A cipher played as a player meets it: the map stored and read back, its
// fields clicked through the input queue with real frames, and a save made
// the way the project makes it in the middle of a move.
#include "minigames/library/minigames_x/CipherRotateField.h"
#include "minigames/library/minigames_x/CipherScrollingStrip.h"
#include "minigames/library/minigames_x/CipherSlideField.h"
#include "minigames/library/minigames_x/CipherSlideRoot.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/library/LibraryPlayTest.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

// A rotor or a drum: its symbols, where it starts and where it is solved,
// and a texture for each symbol, named from the first texture field's number.
void DressField(const std::shared_ptr<CHierarchyObject>& field, int count, int initial, int solution,
                int firstTexture, const std::string& prefix)
{
    SetLibraryField(field, "Symbol count", std::to_string(count));
    SetLibraryField(field, "Initial position", std::to_string(initial));
    SetLibraryField(field, "Solution position", std::to_string(solution));
    for (int i = firstTexture; i < firstTexture + count; ++i)
        SetLibraryField(field, "Texture " + std::to_string(i), prefix + std::to_string(i) + ".png");
}

// A strip of ten symbols, as many shown as fit in its stretched cells.
void DressStrip(const std::shared_ptr<CCipherSlideField2>& strip, const std::string& valid)
{
    SetLibraryField(strip, "Stretch Images", "1");
    std::vector<std::string> textures;
    for (int i = 0; i < 10; ++i)
        textures.push_back("s" + std::to_string(i) + ".png");
    SetLibraryTexts(strip, "Symbol Textures", textures);
    SetLibraryTexts(strip, "Valid Positions", {valid});
}

class CipherPlay : public LibraryPlayTest
{
protected:
    void SetUp() override
    {
        LibraryPlayTest::SetUp();
        m_Root = Make<CCipherSlideRoot>("Cipher", m_Scene);
        ASSERT_TRUE(m_Root);
        ListActions(m_Root, {"OnSolve"});
    }
    // A field of the class under the root, its corner at the position.
    template <class T>
    std::shared_ptr<T> AddPlaced(const std::string& name, const vec2& position, const vec2& size)
    {
        auto field = Make<T>(name, m_Root);
        EXPECT_TRUE(field) << name;
        return Kelvo::Test::LaidAt(field, position, size);
    }
    // A 60 x 80 rotor at (100, 100) with a texture for every symbol.
    void AddRotor(int count, int initial, int solution)
    {
        if (auto rotor = AddPlaced<CCipherRotateField>("Rotor", {100.0f, 100.0f}, {60.0f, 80.0f}))
            DressField(rotor, count, initial, solution, 0, "r");
    }
    // A 60 x 400 drum at (200, 100): a quarter of it, 100 pixels, a symbol.
    void AddDrum(int count, int initial, int solution)
    {
        if (auto drum = AddPlaced<CCipherSlideField>("Drum", {200.0f, 100.0f}, {60.0f, 400.0f}))
            DressField(drum, count, initial, solution, 1, "d");
    }
    // A 60 x 300 strip at (400, 100) of ten symbols, three shown in stretched
    // 100-pixel cells.
    void AddStrip(const std::string& valid)
    {
        if (auto strip = AddPlaced<CCipherSlideField2>("Strip", {400.0f, 100.0f}, {60.0f, 300.0f}))
            DressStrip(strip, valid);
    }

    std::shared_ptr<CCipherSlideRoot> m_Root;
};

// The settle before a save ends the roll on the symbol it was going to, so
// the stored field shows what it reports and the next click rolls on from
// there.
TEST_F(CipherPlay, ARollSavedHalfWayEndsOnItsSymbolBeforeTheSave)
{
    AddRotor(3, 0, 1);
    ReadBack(Kelvo::Test::EMapForm::Source);
    Enter();
    TakeMinigameLog();
    Click({130.0f, 140.0f});
    Frames(6);
    auto rotor = Find<CCipherRotateField>("Scene.Cipher.Rotor");
    ASSERT_TRUE(rotor && rotor->IsRolling());

    LeaveToSave();
    EXPECT_EQ(MinigameLogOf("OnSolve"), Log{"OnSolve"}) << "the roll ended on the solution";
    SaveAndReadBack();
    Enter();
    rotor = Find<CCipherRotateField>("Scene.Cipher.Rotor");
    ASSERT_TRUE(rotor);
    EXPECT_FALSE(rotor->IsRolling());
    EXPECT_EQ(rotor->GetCurrent(), 1);
    EXPECT_EQ(rotor->GetTarget(), 1);
    EXPECT_TRUE(Find<CCipherSlideRoot>("Scene.Cipher")->IsSolved());

    Click({130.0f, 140.0f});
    Frames(70);
    EXPECT_EQ(rotor->GetCurrent(), 2) << "one symbol on, none skipped";
}

// A drum turned with its cipher steps by where the click lands on the drum
// as it is drawn: below the middle of its shown symbol along the drum it
// slides up, above it down, whichever way the screen's y runs.
class CipherTurnedDrum : public CipherPlay, public ::testing::WithParamInterface<float>
{
};

TEST_P(CipherTurnedDrum, StepsByTheClickAlongItsOwnLength)
{
    m_Root->SetPosition({600.0f, 500.0f});
    m_Root->SetRotation(GetParam());
    AddDrum(10, 4, 6);
    ReadBack(Kelvo::Test::EMapForm::Source);
    Enter();
    auto drum = Find<CCipherSlideField>("Scene.Cipher.Drum");
    ASSERT_TRUE(drum);
    // Below the shown symbol's middle (at 150 of 400) on the drum's own axis.
    Click(drum->LocalToGlobal({45.0f, 170.0f}, true));
    Frames(70);
    EXPECT_EQ(drum->GetCurrent(), 5) << "one up";
    Click(drum->LocalToGlobal({45.0f, 130.0f}, true));
    Frames(70);
    EXPECT_EQ(drum->GetCurrent(), 4) << "one down";
}

INSTANTIATE_TEST_SUITE_P(Turns, CipherTurnedDrum, ::testing::Values(3.1415927f, 1.5707964f, -0.3f, 0.0f));

// A drum moves as a whole during a step; the settle before a save puts it
// back in its frame on the symbol it was going to.
TEST_F(CipherPlay, ADrumSavedMidStepIsStoredInItsFrameOnItsTarget)
{
    AddDrum(10, 4, 6);
    ReadBack(Kelvo::Test::EMapForm::Source);
    Enter();
    TakeMinigameLog();
    // Below the middle of the shown symbol (y 250): the drum slides up.
    Click({230.0f, 300.0f});
    Frames(6);
    auto drum = Find<CCipherSlideField>("Scene.Cipher.Drum");
    ASSERT_TRUE(drum && drum->IsSliding());
    EXPECT_LT(drum->GetPosition().y, 100.0f);

    LeaveToSave();
    SaveAndReadBack();
    Enter();
    drum = Find<CCipherSlideField>("Scene.Cipher.Drum");
    ASSERT_TRUE(drum);
    EXPECT_FALSE(drum->IsSliding());
    EXPECT_EQ(drum->GetPosition(), vec2(200.0f, 100.0f));
    EXPECT_EQ(drum->GetCurrent(), 5);
    EXPECT_EQ(drum->GetTarget(), 5);
    Click({230.0f, 300.0f});
    Frames(70);
    EXPECT_EQ(drum->GetCurrent(), 6);
    EXPECT_EQ(MinigameLogOf("OnSolve"), Log{"OnSolve"});
}

// The strip's report of a rest on a valid symbol is made once: a cipher
// solved before a save does not raise "OnSolve" again after the load.
TEST_F(CipherPlay, AStripSolvedBeforeASaveDoesNotSolveTheCipherAgainAfterTheLoad)
{
    AddStrip("1");
    ReadBack(Kelvo::Test::EMapForm::Source);
    Enter();
    TakeMinigameLog();
    // After the middle cell: one symbol on.
    Click({430.0f, 330.0f});
    Frames(90);
    auto strip = Find<CCipherSlideField2>("Scene.Cipher.Strip");
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->GetCurrentPosition(), 1);
    EXPECT_EQ(TakeMinigameLog(), Log{"OnSolve"});

    LeaveToSave();
    SaveAndReadBack();
    Enter();
    Frames(10);
    EXPECT_EQ(Find<CCipherSlideField2>("Scene.Cipher.Strip")->GetCurrentPosition(), 1);
    EXPECT_TRUE(MinigameLogOf("OnSolve").empty());
}

// A strip restored on a position outside its symbols rests on the symbol it
// draws there, and that symbol is the one judged: stored one round past its
// valid symbol, either way, the cipher counts as solved.
class StripStoredOutside : public CipherPlay, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(StripStoredOutside, IsJudgedByTheSymbolItShows)
{
    AddStrip("1");
    ReadBack(Kelvo::Test::EMapForm::Source);
    Enter();
    LeaveToSave();
    auto strip = Find<CCipherSlideField2>("Scene.Cipher.Strip");
    ASSERT_TRUE(strip);
    SetLibraryField(strip, "Current Position", GetParam());
    SaveAndReadBack();
    Enter();
    Frames(10);
    strip = Find<CCipherSlideField2>("Scene.Cipher.Strip");
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->GetCurrentPosition(), 1);
    EXPECT_TRUE(strip->IsCorrect());
    EXPECT_TRUE(Find<CCipherSlideRoot>("Scene.Cipher")->IsSolved());
}

INSTANTIATE_TEST_SUITE_P(Saves, StripStoredOutside, ::testing::Values("11", "-9"));

// A strip still coasting when the project saves is brought to rest by the
// settle, so the rest it comes to is reported before the save.
TEST_F(CipherPlay, AStripCoastingAtASaveComesToRestAndReportsBeforeIt)
{
    AddStrip("1");
    ReadBack(Kelvo::Test::EMapForm::Source);
    Enter();
    TakeMinigameLog();
    Click({430.0f, 330.0f});
    Frames(20);
    auto strip = Find<CCipherSlideField2>("Scene.Cipher.Strip");
    ASSERT_TRUE(strip);
    ASSERT_NE(strip->GetVelocity(), 0.0f);
    ASSERT_EQ(strip->GetCurrentPosition(), 1) << "past half a cell";

    LeaveToSave();
    EXPECT_EQ(strip->GetVelocity(), 0.0f);
    EXPECT_EQ(MinigameLogOf("OnSolve"), Log{"OnSolve"});
    TakeMinigameLog();
    SaveAndReadBack();
    Enter();
    Frames(10);
    EXPECT_EQ(Find<CCipherSlideField2>("Scene.Cipher.Strip")->GetCurrentPosition(), 1);
    EXPECT_TRUE(MinigameLogOf("OnSolve").empty());
}

// A save whose stored symbol lies outside its field's symbols: the field
// draws it wrapped onto them, and the symbol it draws is the one it is
// judged by, so a board showing every solution is solved.
struct SStoredOutside
{
    const char* field;
    const char* loadedFlag;
    const char* stored;
    int32_t shown;
};

void PrintTo(const SStoredOutside& c, std::ostream* out)
{
    *out << c.field << " stored on " << c.stored;
}

template <class T>
void ExpectCorrectOn(const std::shared_ptr<T>& field, int32_t symbol)
{
    ASSERT_TRUE(field);
    EXPECT_EQ(field->GetCurrent(), symbol);
    EXPECT_EQ(field->GetTarget(), symbol);
    EXPECT_TRUE(field->IsCorrect());
}

class CipherStoredOutside : public CipherPlay, public ::testing::WithParamInterface<SStoredOutside>
{
};

TEST_P(CipherStoredOutside, TheWrappedSymbolCountsAndTheOtherFieldSolvesTheCipher)
{
    const SStoredOutside& c = GetParam();
    AddRotor(3, 0, 1);
    AddDrum(10, 5, 6);
    const std::string path = std::string("Scene.Cipher.") + c.field;
    auto stored = Find<CHierarchyObject>(path);
    ASSERT_TRUE(stored);
    SetLibraryField(stored, "current", c.stored);
    SetLibraryField(stored, "target", c.stored);
    SetLibraryField(stored, c.loadedFlag, "1");
    SaveAndReadBack();
    Enter();
    TakeMinigameLog();
    const bool rotorStored = std::string(c.field) == "Rotor";
    if (rotorStored) {
        ExpectCorrectOn(Find<CCipherRotateField>(path), c.shown);
        // The drum's one step to its solution, below its shown symbol.
        Click({230.0f, 300.0f});
    } else {
        ExpectCorrectOn(Find<CCipherSlideField>(path), c.shown);
        // The rotor's one roll to its solution.
        Click({130.0f, 140.0f});
    }
    Frames(70);
    EXPECT_EQ(MinigameLogOf("OnSolve"), Log{"OnSolve"});
    EXPECT_TRUE(Find<CCipherSlideRoot>("Scene.Cipher")->IsSolved());
}

INSTANTIATE_TEST_SUITE_P(Saves, CipherStoredOutside,
                         ::testing::Values(SStoredOutside{"Rotor", "Loaded From Save", "4", 1},
                                           SStoredOutside{"Rotor", "Loaded From Save", "-2", 1},
                                           SStoredOutside{"Drum", "loaded_from_save", "16", 6},
                                           SStoredOutside{"Drum", "loaded_from_save", "-4", 6}));

// The cipher of the table's plays: a frame with the root in it, one field
// of the class under the root, its lists logged.
std::shared_ptr<CCipherSlideRoot> CipherBoard(BoardPlayTest& t)
{
    auto frame = t.Placed<CWidget>("Frame", t.Scene(), {200.0f, 100.0f}, {400.0f, 500.0f});
    auto root = t.Placed<CCipherSlideRoot>("Cipher", frame, {40.0f, 30.0f}, {300.0f, 440.0f});
    if (root)
        t.ListActions(root, {"OnSolve"});
    return root;
}

// The pointer at a point of the field, given as fractions of its size.
Kelvo::Test::SPlayStep ClickField(BoardPlayTest& t, const std::string& what, const std::string& path,
                                  const vec2& fraction)
{
    return {what, [&t, path, fraction] { t.Click(t.Point(path, fraction)); }};
}

// The symbol a field of the class rests on, read after a step.
template <class T>
Kelvo::Test::SPlayStep Shows(BoardPlayTest& t, const std::string& path, int32_t (T::*read)() const, int symbol)
{
    return {"shows " + std::to_string(symbol), [&t, path, read, symbol] {
                EXPECT_EQ((t.At<T>(path).get()->*read)(), symbol) << path;
            }};
}

// The fields of the plays under the root: a rotor of three symbols solved
// on the second and a drum of four starting on the second, solved on the
// third, both quick; a strip of ten.
std::shared_ptr<CCipherRotateField> PlayedRotor(BoardPlayTest& t, const std::shared_ptr<CHierarchyObject>& root)
{
    auto rotor = t.Placed<CCipherRotateField>("Rotor", root, {20.0f, 20.0f}, {60.0f, 80.0f});
    if (!rotor)
        return rotor;
    DressField(rotor, 3, 0, 1, 0, "r");
    SetLibraryField(rotor, "Switch time", "0.3");
    t.ListActions(rotor, {"OnCorrectSymbolSet", "OnWrongSymbolSet"});
    return rotor;
}

std::shared_ptr<CCipherSlideField> PlayedDrum(BoardPlayTest& t, const std::shared_ptr<CHierarchyObject>& root)
{
    auto drum = t.Placed<CCipherSlideField>("Drum", root, {100.0f, 20.0f}, {60.0f, 400.0f});
    if (!drum)
        return drum;
    DressField(drum, 4, 1, 2, 1, "d");
    SetLibraryField(drum, "Switch time", "0.3");
    t.ListActions(drum, {"OnCorrectSymbolSet", "OnWrongSymbolSet"});
    return drum;
}

std::shared_ptr<CCipherSlideField2> PlayedStrip(BoardPlayTest& t, const std::shared_ptr<CHierarchyObject>& root,
                                                const std::string& valid)
{
    auto strip = t.Placed<CCipherSlideField2>("Strip", root, {200.0f, 40.0f}, {60.0f, 300.0f});
    if (strip)
        DressStrip(strip, valid);
    return strip;
}

// A rotor of three symbols rolled onto its solution, rolled off it (the
// wrong move) and round to it again.
const bool kCipherRotorPlayed = AddBoardPlay({
    "CipherRotor",
    [](BoardPlayTest& t) {
        ASSERT_TRUE(PlayedRotor(t, CipherBoard(t)));
    },
    {"Scene.Frame", "Scene.Frame.Cipher", "Scene.Frame.Cipher.Rotor"},
    [](BoardPlayTest& t) {
        const std::string rotor = "Scene.Frame.Cipher.Rotor";
        auto roll = [&t, rotor](const std::string& what) { return ClickField(t, what, rotor, {0.5f, 0.5f}); };
        return std::vector<Kelvo::Test::SPlayStep>{
            roll("onto the solution"),
            Kelvo::Test::Wait(24, "the roll"),
            {"solved",
             [&t] {
                 EXPECT_EQ(MinigameLogOf("OnSolve"), Log{"OnSolve"});
                 EXPECT_EQ(t.At<CCipherRotateField>("Scene.Frame.Cipher.Rotor")->GetCurrent(), 1);
             }},
            roll("off the solution"),
            Kelvo::Test::Wait(24, "the roll"),
            {"the wrong move told",
             [&t] {
                 EXPECT_EQ(MinigameLogOf("OnWrongSymbolSet"), Log{"OnWrongSymbolSet"});
                 EXPECT_FALSE(t.At<CCipherSlideRoot>("Scene.Frame.Cipher")->IsSolved());
             }},
            roll("round past the last symbol"),
            Kelvo::Test::Wait(24, "the roll"),
            roll("onto the solution again"),
            Kelvo::Test::Wait(24, "the roll"),
        };
    },
    [](BoardPlayTest& t) {
        auto rotor = t.At<CCipherRotateField>("Scene.Frame.Cipher.Rotor");
        EXPECT_EQ(rotor->GetCurrent(), 1);
        EXPECT_EQ(rotor->GetTarget(), 1);
        EXPECT_FALSE(rotor->IsRolling());
        EXPECT_TRUE(t.At<CCipherSlideRoot>("Scene.Frame.Cipher")->IsSolved());
        EXPECT_EQ(MinigameLogOf("OnSolve"), (Log{"OnSolve", "OnSolve"})) << "solved by each roll onto it";
        EXPECT_EQ(MinigameLogOf("OnCorrectSymbolSet"), (Log{"OnCorrectSymbolSet", "OnCorrectSymbolSet"}));
        EXPECT_EQ(MinigameLogOf("OnWrongSymbolSet"), Log{"OnWrongSymbolSet"}) << "one roll off the solution";
    },
});

// A drum of four symbols in quarters of its height: clicked above the
// middle of the shown symbol it steps down, below it up. Stepped down, up
// twice onto the solution, off it (the wrong move) and back down onto it.
const bool kCipherDrumPlayed = AddBoardPlay({
    "CipherDrum",
    [](BoardPlayTest& t) {
        ASSERT_TRUE(PlayedDrum(t, CipherBoard(t)));
    },
    {"Scene.Frame", "Scene.Frame.Cipher", "Scene.Frame.Cipher.Drum"},
    [](BoardPlayTest& t) {
        const std::string drum = "Scene.Frame.Cipher.Drum";
        auto down = [&t, drum](const std::string& what) { return ClickField(t, what, drum, {0.5f, 0.3f}); };
        auto up = [&t, drum](const std::string& what) { return ClickField(t, what, drum, {0.5f, 0.45f}); };
        auto shows = [&t, drum](int symbol) { return Shows(t, drum, &CCipherSlideField::GetCurrent, symbol); };
        return std::vector<Kelvo::Test::SPlayStep>{
            down("down a symbol"),
            Kelvo::Test::Wait(24, "the step"),
            shows(0),
            up("up a symbol"),
            Kelvo::Test::Wait(24, "the step"),
            up("up onto the solution"),
            Kelvo::Test::Wait(24, "the step"),
            shows(2),
            up("up off the solution"),
            Kelvo::Test::Wait(24, "the step"),
            shows(3),
            down("down onto the solution again"),
            Kelvo::Test::Wait(24, "the step"),
        };
    },
    [](BoardPlayTest& t) {
        auto drum = t.At<CCipherSlideField>("Scene.Frame.Cipher.Drum");
        EXPECT_EQ(drum->GetCurrent(), 2);
        EXPECT_EQ(drum->GetTarget(), 2);
        EXPECT_FALSE(drum->IsSliding());
        EXPECT_TRUE(t.At<CCipherSlideRoot>("Scene.Frame.Cipher")->IsSolved());
        EXPECT_EQ(MinigameLogOf("OnSolve"), (Log{"OnSolve", "OnSolve"}));
        EXPECT_EQ(MinigameLogOf("OnWrongSymbolSet"), Log{"OnWrongSymbolSet"}) << "one step off the solution";
    },
});

// A strip of ten symbols, three shown in stretched cells: a click after
// the middle cell moves it one symbol on, before it one back, and a touch
// drag carries it along. One on by a click and one by a drag to the valid
// symbol, one back off it and on again.
const bool kCipherStripPlayed = AddBoardPlay({
    "CipherStrip",
    [](BoardPlayTest& t) {
        ASSERT_TRUE(PlayedStrip(t, CipherBoard(t), "2"));
    },
    {"Scene.Frame", "Scene.Frame.Cipher", "Scene.Frame.Cipher.Strip"},
    [](BoardPlayTest& t) {
        const std::string strip = "Scene.Frame.Cipher.Strip";
        auto on = [&t, strip](const std::string& what) { return ClickField(t, what, strip, {0.5f, 0.9f}); };
        auto back = [&t, strip](const std::string& what) { return ClickField(t, what, strip, {0.5f, 0.1f}); };
        auto shows = [&t, strip](int symbol) {
            return Shows(t, strip, &CCipherSlideField2::GetCurrentPosition, symbol);
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            on("one on"),
            Kelvo::Test::Wait(40, "the coast"),
            shows(1),
            {"dragged one on to the valid symbol by touch",
             [&t, strip] { t.TouchDrag(t.Line(t.Point(strip, {0.5f, 0.65f}), t.Point(strip, {0.5f, 0.3f}), 6)); }},
            Kelvo::Test::Wait(20, "the rest"),
            {"solved", [] { EXPECT_EQ(MinigameLogOf("OnSolve"), Log{"OnSolve"}); }},
            back("one back"),
            Kelvo::Test::Wait(40, "the coast"),
            shows(1),
            on("one on again"),
            Kelvo::Test::Wait(40, "the coast"),
        };
    },
    [](BoardPlayTest& t) {
        auto strip = t.At<CCipherSlideField2>("Scene.Frame.Cipher.Strip");
        EXPECT_EQ(strip->GetCurrentPosition(), 2);
        EXPECT_EQ(strip->GetVelocity(), 0.0f);
        EXPECT_TRUE(t.At<CCipherSlideRoot>("Scene.Frame.Cipher")->IsSolved());
        EXPECT_EQ(MinigameLogOf("OnSolve"), (Log{"OnSolve", "OnSolve"})) << "solved by each rest on it";
    },
});


// A cipher of one field of each kind: the root is solved only when the
// last of them comes to rest on its symbol, whatever order they go in.
const bool kCipherPlayed = AddBoardPlay({
    "Cipher",
    [](BoardPlayTest& t) {
        auto root = CipherBoard(t);
        ASSERT_TRUE(PlayedRotor(t, root) && PlayedDrum(t, root) && PlayedStrip(t, root, "1"));
    },
    {"Scene.Frame", "Scene.Frame.Cipher", "Scene.Frame.Cipher.Drum"},
    [](BoardPlayTest& t) {
        auto unsolved = [](const std::string& what) {
            return Kelvo::Test::SPlayStep{what, [] { EXPECT_TRUE(MinigameLogOf("OnSolve").empty()); }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            ClickField(t, "the strip one on", "Scene.Frame.Cipher.Strip", {0.5f, 0.9f}),
            Kelvo::Test::Wait(40, "the coast"),
            unsolved("two fields to go"),
            ClickField(t, "the rotor rolled", "Scene.Frame.Cipher.Rotor", {0.5f, 0.5f}),
            Kelvo::Test::Wait(24, "the roll"),
            unsolved("one field to go"),
            ClickField(t, "the drum up", "Scene.Frame.Cipher.Drum", {0.5f, 0.45f}),
            Kelvo::Test::Wait(24, "the step"),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_EQ(t.At<CCipherRotateField>("Scene.Frame.Cipher.Rotor")->GetCurrent(), 1);
        EXPECT_EQ(t.At<CCipherSlideField>("Scene.Frame.Cipher.Drum")->GetCurrent(), 2);
        EXPECT_EQ(t.At<CCipherSlideField2>("Scene.Frame.Cipher.Strip")->GetCurrentPosition(), 1);
        EXPECT_TRUE(t.At<CCipherSlideRoot>("Scene.Frame.Cipher")->IsSolved());
        EXPECT_EQ(MinigameLogOf("OnSolve"), Log{"OnSolve"}) << "solved once, by the last field";
    },
});

} // namespace
} // namespace Kelvo::test
