// The dialog base: its modal stack and close sequence, the fades that end
// within the call, opening over another map and coming back, the tinted
// background and the full-screen render key.
#include "core/reflection/Property.h"
#include "tests/game/dialogs/DialogTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

using Strings = std::vector<std::string>;

TEST_F(DialogTest, ClosingADialogUnderTwoOthersClosesThemAtOnceTopFirstWithItsFlag)
{
    auto a = GameDialog("A");
    auto b = GameDialog("B");
    auto c = GameDialog("C");
    for (const auto& dialog : {a, b, c})
        dialog->Open(m_Game, 0.0f);
    EXPECT_EQ(Stack(m_Game), (Strings{"A", "B", "C"}));
    TakeJournal();

    // With dialogs above it, the one closed goes at once too, not over its time.
    a->Close(false, 0.125f);
    EXPECT_EQ(TakeJournal(), (Strings{"C trigger OnAccept", "C accept off stack", "C list OnAccept",
                                      "B trigger OnAccept", "B accept off stack", "B list OnAccept",
                                      "A trigger OnAccept", "A accept off stack", "A list OnAccept",
                                      "A trigger OnDialogHide"}));
    EXPECT_FALSE(a->IsVisibleFlagSet());
    EXPECT_FALSE(b->IsVisibleFlagSet());
    EXPECT_FALSE(c->IsVisibleFlagSet());
    EXPECT_FALSE(a->IsFading());
    EXPECT_TRUE(Stack(m_Game).empty());

    // Alone on the stack it fades over the time given.
    a->Open(m_Game, 0.0f);
    a->Close(false, 0.125f);
    EXPECT_TRUE(a->IsFading());
    EXPECT_EQ(Stack(m_Game), Strings{"A"});
    a->Update(0.125f);
    EXPECT_FALSE(a->IsVisibleFlagSet());
    EXPECT_TRUE(Stack(m_Game).empty());
}

TEST_F(DialogTest, CancellingRaisesTheCancelEventsOfEveryDialogClosed)
{
    auto a = GameDialog("A");
    auto b = GameDialog("B");
    a->Open(m_Game, 0.0f);
    b->Open(m_Game, 0.0f);
    TakeJournal();
    a->Close(true, 0.0f);
    EXPECT_EQ(TakeJournal(), (Strings{"B trigger OnCancel", "B cancel off stack", "B list OnCancel",
                                      "A trigger OnCancel", "A cancel off stack", "A list OnCancel",
                                      "A trigger OnDialogHide"}));
}

TEST_F(DialogTest, OnlyFadesOfAThousandthOfASecondOrLessEndWithinTheClose)
{
    const struct
    {
        float seconds;
        bool gone;
    } cases[] = {{0.0f, true}, {0.001f, true}, {0.002f, false}, {0.125f, false}};
    for (const auto& entry : cases) {
        auto dialog = GameDialog("D" + std::to_string(entry.seconds));
        dialog->Open(m_Game, 0.0f);
        dialog->Close(false, entry.seconds);
        EXPECT_EQ(OnStack(m_Game, dialog), !entry.gone) << entry.seconds;
        EXPECT_EQ(dialog->IsVisibleFlagSet(), !entry.gone) << entry.seconds;
        dialog->Update(1.0f);
        EXPECT_FALSE(OnStack(m_Game, dialog)) << entry.seconds;
    }
}

TEST_F(DialogTest, ADialogStillFadingInIsPassedOverButRaisesItsHideEvent)
{
    auto dialog = GameDialog("A");
    dialog->Open(m_Game, 0.125f);
    EXPECT_EQ(TakeJournal(), Strings{"A list OnOpen"});
    dialog->Close(false, 0.125f);
    EXPECT_EQ(TakeJournal(), Strings{"A trigger OnDialogHide"});
    EXPECT_TRUE(OnStack(m_Game, dialog));
    dialog->Update(0.125f);
    EXPECT_TRUE(dialog->IsVisibleFlagSet());
    EXPECT_FLOAT_EQ(dialog->GetColor().a, 1.0f);
}

TEST_F(DialogTest, OpeningADialogAlreadyOnTheStackKeepsItsFadeAndAlpha)
{
    auto dialog = GameDialog("A");
    dialog->Open(m_Game, 0.125f);
    dialog->Update(0.0625f);
    TakeJournal();
    dialog->Open(m_Game, 0.125f);
    EXPECT_FLOAT_EQ(dialog->GetColor().a, 0.5f);
    EXPECT_TRUE(dialog->IsFading());
    EXPECT_TRUE(TakeJournal().empty());
    dialog->Update(0.0625f);
    EXPECT_FLOAT_EQ(dialog->GetColor().a, 1.0f);
}

TEST_F(DialogTest, OverAnotherMapTheDialogDrawsUnderItsTopmostSceneAndComesBackHome)
{
    auto dialog = DialogIn(m_Dialogs, "Menu");
    dialog->SetPosition({100.0f, 50.0f});
    auto button = Make<CWidget>(m_Dialogs, "Button", "CWidget", dialog);

    dialog->Open(m_Game, 0.0f);
    EXPECT_EQ(dialog->GetParent(), m_Scene);
    EXPECT_EQ(dialog->GetHierarchy(), m_Game);
    EXPECT_EQ(dialog->GetHomeHierarchy(), m_Dialogs);
    EXPECT_EQ(Stack(m_Game), Strings{"Menu"});
    // The scene shows two screen units a scene unit.
    EXPECT_EQ(dialog->GetPosition(), (vec2{50.0f, 25.0f}));
    EXPECT_EQ(dialog->GetScale(), (vec2{0.5f, 0.5f}));
    EXPECT_EQ(dialog->GetLayer(), 13);
    EXPECT_EQ(button->GetLayer(), 13);
    EXPECT_TRUE(dialog->IsVisibleFlagSet());

    // Opening it again, over any map, changes nothing while it is away.
    dialog->Open(m_Dialogs, 0.0f);
    EXPECT_EQ(dialog->GetHierarchy(), m_Game);

    dialog->Close(true, 0.0f);
    EXPECT_EQ(dialog->GetParent(), m_Dialogs->GetRoot());
    EXPECT_EQ(dialog->GetHierarchy(), m_Dialogs);
    EXPECT_EQ(button->GetHierarchy(), m_Dialogs);
    EXPECT_EQ(dialog->GetHomeHierarchy(), nullptr);
    EXPECT_FALSE(dialog->IsVisibleFlagSet());
    EXPECT_TRUE(Stack(m_Game).empty());
    EXPECT_EQ(dialog->GetPosition(), (vec2{100.0f, 50.0f}));
    EXPECT_EQ(dialog->GetScale(), (vec2{1.0f, 1.0f}));
}

TEST_F(DialogTest, OverItsOwnMapInsideASceneTheDialogStaysWhereItIs)
{
    auto dialog = Make<CJournalDialog>(m_Game, "Own", "CJournalDialog", m_Scene);
    dialog->SetPosition({30.0f, 40.0f});
    dialog->SetScale({1.5f, 1.5f});
    dialog->Open(m_Game, 0.0f);
    EXPECT_EQ(dialog->GetParent(), m_Scene);
    EXPECT_EQ(dialog->GetPosition(), (vec2{30.0f, 40.0f}));
    EXPECT_EQ(dialog->GetScale(), (vec2{1.5f, 1.5f}));
    dialog->Close(false, 0.0f);
    EXPECT_EQ(dialog->GetPosition(), (vec2{30.0f, 40.0f}));
}

TEST_F(DialogTest, ADialogHiddenWhileRestingKeepsItsPlace)
{
    auto dialog = GameDialog("A");
    dialog->SetVisible(true);
    dialog->SetPosition({70.0f, 80.0f});
    dialog->SetScale({2.0f, 2.0f});
    dialog->Hide();
    EXPECT_EQ(dialog->GetPosition(), (vec2{70.0f, 80.0f}));
    EXPECT_EQ(dialog->GetScale(), (vec2{2.0f, 2.0f}));
}

TEST_F(DialogTest, TheBackgroundIsMadeHiddenAndTintedAndShownOverTheSceneSizeWhenOpened)
{
    auto dialog = GameDialog("A");
    EXPECT_EQ(dialog->GetBackgroundImage(), nullptr);
    SetField(dialog, "Screen Background", "1");
    auto image = std::dynamic_pointer_cast<test::CRecordedDrawable>(dialog->GetBackgroundImage());
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->m_Visible);
    EXPECT_EQ(image->m_Image, "_whiteTex.png");
    EXPECT_EQ(image->m_BlendMode, 1);
    EXPECT_EQ(image->m_Scale, (vec2{1024.0f, 768.0f}));
    EXPECT_EQ(image->m_Color, (color{0.0f, 0.0f, 0.0f, 200.0f / 255.0f}));

    m_Project->m_SceneSize = {1366.0f, 768.0f};
    dialog->Open(m_Game, 0.0f);
    EXPECT_TRUE(image->m_Visible);
    EXPECT_EQ(image->m_Scale, (vec2{1366.0f, 768.0f}));

    // It fades with the dialog.
    dialog->SetAlpha(0.5f);
    dialog->ApplyColorToGfxObjects();
    EXPECT_FLOAT_EQ(image->m_Color.a, 100.0f / 255.0f);

    dialog->Close(false, 0.0f);
    EXPECT_FALSE(image->m_Visible);

    SetField(dialog, "Screen Background", "0");
    EXPECT_EQ(dialog->GetBackgroundImage(), nullptr);
    EXPECT_TRUE(std::find(dialog->GetGfxObjects().begin(), dialog->GetGfxObjects().end(),
                          std::static_pointer_cast<IGfxObject2D>(image)) == dialog->GetGfxObjects().end());
}

TEST_F(DialogTest, WithoutAProjectTheBackgroundCoversTheDefaultSceneSize)
{
    m_Dialogs->SetProject(nullptr);
    auto dialog = DialogIn(m_Dialogs, "Lonely");
    SetField(dialog, "Screen Background", "1");
    SetField(dialog, "Screen Background Color", "0.2:0.4:0.6:0.5");
    auto image = std::dynamic_pointer_cast<test::CRecordedDrawable>(dialog->GetBackgroundImage());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->m_Color, (color{0.2f, 0.4f, 0.6f, 0.5f}));
    dialog->Open(m_Dialogs, 0.0f);
    EXPECT_EQ(image->m_Scale, (vec2{1280.0f, 768.0f}));
}

TEST_F(DialogTest, AFullScreenDialogReportsItsKeyOnlyWhileShownAndSettled)
{
    auto dialog = GameDialog("A");
    SetField(dialog, "Screen Background", "1");
    dialog->RenumberGfxObjects(false);
    EXPECT_TRUE(m_Renderer->m_Keys.empty());

    SetField(dialog, "Treat as FullScreen Dialog", "1");
    dialog->Open(m_Game, 0.125f);
    dialog->RenumberGfxObjects(false);
    EXPECT_TRUE(m_Renderer->m_Keys.empty());

    dialog->Update(0.125f);
    m_Renderer->m_NextId = 40;
    dialog->RenumberGfxObjects(true);
    ASSERT_EQ(m_Renderer->m_Keys.size(), 1u);
    EXPECT_EQ(m_Renderer->m_Keys[0], (std::pair<int32_t, int32_t>{13, 40}));
    // The background is drawn first of the dialog's drawables.
    auto image = std::dynamic_pointer_cast<test::CRecordedDrawable>(dialog->GetBackgroundImage());
    EXPECT_EQ(image->GetRenderOrder(), 40);
}

TEST_F(DialogTest, TheExitWidgetClosesAsCancelledWithTheSoundsAndIsWiredOnce)
{
    auto dialog = GameDialog("A");
    auto exit = Make<CWidget>(m_Game, "Exit", "CWidget", dialog);
    Aim(dialog, "Exit Widget", exit);
    SetField(dialog, "Widget Click Sound", "click.snd");
    SetField(dialog, "Widget Over Sound", "over.snd");
    dialog->OnLoad();
    dialog->OnLoad();
    dialog->Open(m_Game, 0.0f);
    TakeJournal();

    exit->FireTrigger("OnMouseEnter");
    exit->FireTrigger("OnClick");
    EXPECT_EQ(m_Sounds->m_Calls, (Strings{"play(over.snd)", "play(click.snd)"}));
    EXPECT_EQ(TakeJournal(), (Strings{"A trigger OnCancel", "A cancel on stack", "A list OnCancel",
                                      "A trigger OnDialogHide"}));
}

TEST_F(DialogTest, InAMapMadeForTheToolsNothingIsWired)
{
    auto tools = CHierarchy::Create(true);
    auto dialog = Make<CDialog>(tools, "A", "CDialog");
    auto exit = Make<CWidget>(tools, "Exit", "CWidget", dialog);
    Aim(dialog, "Exit Widget", exit);
    dialog->OnLoad();
    EXPECT_EQ(exit->FireTrigger("OnClick"), 3);
    tools->Clear();
}

TEST_F(DialogTest, DialogsAreFoundByClassThroughTheProjectOnly)
{
    auto dialog = GameDialog("A");
    auto help = DialogIn<CDialog>(m_Dialogs, "Help", "CHelpDialog");
    EXPECT_EQ(dialog->FindDialogByClass("CHelpDialog"), help);
    EXPECT_EQ(dialog->FindDialogByClass("CExtrasDialog"), nullptr);
    m_Game->SetProject(nullptr);
    EXPECT_EQ(dialog->FindDialogByClass("CHelpDialog"), nullptr);
}

} // namespace
} // namespace Kelvo::Test
