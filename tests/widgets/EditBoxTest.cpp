#include "widgets/EditBox.h"

#include "core/base/Utf8.h"
#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/MeskServices.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/FunctionDef.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "platform/input/InputEvent.h"
#include "tests/support/InputServiceDouble.h"
#include "tests/support/StartUpClasses.h"
#include "tests/support/TableLocale.h"
#include "tests/widgets/input/RecordingRenderer.h"
#include "widgets/EditBoxInstall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Kelvo {

std::vector<std::string>& WidgetJournal();
std::string TakeWidgetJournal();

// The dialog kind an edit box looks for among its ancestors.
class CEditBoxTestDialog : public CHierarchyObject2D, public IDialogHook
{
    KELVO_DECLARE_CLASS(CEditBoxTestDialog, CHierarchyObject2D)

public:
    void HandleCancel() override {}
    void HandleAccept() override {}
};

KELVO_REGISTER_CLASS(CEditBoxTestDialog, 0)

bool CEditBoxTestDialog::DeclareClass(CClassDeclaration<CEditBoxTestDialog>&)
{
    return true;
}

namespace {

// Ten pixels a character, four for the caret bar.
class CEditBoxText : public test::CRecordedText
{
public:
    int32_t GetBlendMode() override { return m_BlendMode; }
    bool SetBlendMode(int32_t mode) override
    {
        m_BlendMode = mode;
        return true;
    }
    const std::string& GetFontName() override { return m_Font; }
    bool SetFont(const std::string& font) override
    {
        m_Font = font;
        return true;
    }
    float GetTextWidth() override { return m_Text == "|" ? 4.0f : 10.0f * static_cast<float>(Utf8Length(m_Text)); }
    bool SetRenderOrder(int32_t order) override
    {
        m_Order = order;
        return true;
    }
    float X() { return GetTransform().m[3][0]; }

    int32_t m_BlendMode = 0;
    std::string m_Font;
    int32_t m_Order = -1;
};

class CEditBoxRenderer : public test::CRecordingRenderer
{
public:
    std::shared_ptr<IGfxText2D> CreateText2D() override
    {
        m_Texts.push_back(std::make_shared<CEditBoxText>());
        return m_Texts.back();
    }
    int32_t NextObjectId() override { return ++m_LastId; }

    std::vector<std::shared_ptr<CEditBoxText>> m_Texts;
    int32_t m_LastId = 100;
};

class CEditBoxInput : public test::FakeInput
{
public:
    bool HasCapability2() override { return m_Capability2; }
    bool ShowOnScreenKeyboard() override
    {
        m_Keyboard.push_back("show");
        return true;
    }
    void HideOnScreenKeyboard() override { m_Keyboard.push_back("hide"); }

    bool m_Capability2 = false;
    std::vector<std::string> m_Keyboard;
};

constexpr int32_t kShiftHeld = 2;

class EditBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CollectTypes());
        SetMeskInstance(&m_Core);
        MeskServices().m_Renderer = m_Renderer;
        MeskServices().m_Input = m_Input;
        MeskServices().m_LocaleSystem = m_Dictionary;
        m_Dialog = m_Map->CreateObject("Dialog", CEditBoxTestDialog::GetStaticTypeInfo(), nullptr);
        ASSERT_TRUE(m_Dialog);
        m_Box = MakeBox("Name", m_Dialog);
        ASSERT_TRUE(m_Box);
        m_Map->PushModal(m_Dialog, 0.0f);
        m_Box->SetActive(true);
        TakeWidgetJournal();
    }
    void TearDown() override
    {
        TakeWidgetJournal();
        m_Map->Clear();
        MeskServices().m_LocaleSystem.reset();
        MeskServices().m_Input.reset();
        MeskServices().m_Renderer.reset();
        SetMeskInstance(nullptr);
    }

    std::shared_ptr<CEditBox> MakeBox(const std::string& name, const std::shared_ptr<CHierarchyObject>& parent)
    {
        auto box = std::dynamic_pointer_cast<CEditBox>(m_Map->CreateObjectEx(name, "CEditBox", parent));
        EXPECT_TRUE(box);
        if (box)
            box->OnLoad();
        return box;
    }
    std::shared_ptr<CEditBoxText> TextOf(const CEditBox& box) const
    {
        return std::dynamic_pointer_cast<CEditBoxText>(box.GetTextDrawable());
    }
    std::shared_ptr<CEditBoxText> CaretOf(const CEditBox& box) const
    {
        return std::dynamic_pointer_cast<CEditBoxText>(box.GetCaretDrawable());
    }
    std::shared_ptr<IProperty> Field(const std::string& name) const
    {
        std::shared_ptr<IProperty> property = m_Box->FindProperty(name, "");
        EXPECT_TRUE(property) << name;
        return property;
    }
    // Through the map, as the frame's input processing delivers them.
    void Type(const std::u32string& characters)
    {
        for (char32_t c : characters)
            m_Map->DispatchCharacter(static_cast<int32_t>(c));
    }
    void Press(int32_t key) { m_Map->DispatchKey(key, true); }
    // An action under the box's list of that event, journalling "action:<name>".
    void AddAction(const std::string& event, const std::string& name)
    {
        auto list = m_Map->CreateObject(event, CHierarchyObject::GetStaticTypeInfo(), m_Box);
        ASSERT_TRUE(list);
        ASSERT_TRUE(m_Map->CreateObjectEx(name, "CWidgetEventNote", list));
    }

    CMesk m_Core;
    std::shared_ptr<CEditBoxRenderer> m_Renderer = std::make_shared<CEditBoxRenderer>();
    std::shared_ptr<CEditBoxInput> m_Input = std::make_shared<CEditBoxInput>();
    std::shared_ptr<Kelvo::Test::CTableLocale> m_Dictionary = std::make_shared<Kelvo::Test::CTableLocale>();
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
    std::shared_ptr<CHierarchyObject> m_Dialog;
    std::shared_ptr<CEditBox> m_Box;
};

TEST_F(EditBoxTest, JoinsTheStartUpListOnceWithItsFieldsEventsAndFunction)
{
    InstallEditBox();
    InstallEditBox();
    EXPECT_EQ(Kelvo::Test::CountInStartUpList("CEditBox"), 1);
    std::shared_ptr<CClassTypeInfo> type = FindClassByName("CEditBox");
    ASSERT_TRUE(type && type->GetBaseType());
    EXPECT_EQ(type->GetBaseType()->GetName(), "CWidget");

    struct SField
    {
        const char* name;
        uint32_t flags;
    };
    for (const SField& f : {SField{"Max Width", 0}, SField{"Font Name", 0x10}, SField{"Valid Charset", 8},
                            SField{"Active", 0}, SField{"Pixel Width", 0}, SField{"Horizontal Align", 0x40}}) {
        std::shared_ptr<IProperty> property = Field(f.name);
        ASSERT_TRUE(property) << f.name;
        EXPECT_EQ(property->GetFlags() & 0xFFF, f.flags) << f.name;
    }
    auto fresh = std::make_shared<CEditBox>();
    EXPECT_FALSE(fresh->IsActive());
    EXPECT_FALSE(fresh->IsPixelWidth());
    EXPECT_FLOAT_EQ(fresh->GetMaxWidth(), 16.0f);
    EXPECT_EQ(fresh->GetFontName(), "Default");
    EXPECT_EQ(fresh->GetText(), "");
    const std::string charset = fresh->GetValidCharset();
    EXPECT_EQ(Utf8Length(charset), 95);
    for (char c : std::string("aZ 09~\"|\\'-"))
        EXPECT_NE(charset.find(c), std::string::npos) << c;
    EXPECT_EQ(charset.find('\t'), std::string::npos);

    EXPECT_TRUE(m_Box->FindProperty("OnAccept", "Events"));
    EXPECT_TRUE(m_Box->FindProperty("OnCancel", "Events"));
    EXPECT_TRUE(m_Box->FindFunction("Clear"));
    EXPECT_FLOAT_EQ(m_Box->GetFontSize(), 10.0f);
}

TEST_F(EditBoxTest, TheDefaultLimitIsSixteenCharacters)
{
    Type(U"abcdefghijklmnopq");
    EXPECT_EQ(m_Box->GetText(), "abcdefghijklmnop");
    EXPECT_EQ(m_Box->GetCaretPosition(), 16);
    EXPECT_EQ(TextOf(*m_Box)->m_Text, "abcdefghijklmnop");

    m_Box->SetText("abcdefghijklmnopqrst");
    EXPECT_EQ(m_Box->GetText(), "abcdefghijklmnop");
    EXPECT_LE(m_Box->GetCaretPosition(), 16);

    // The limit rounds half up: 3.5 takes four.
    m_Box->SetMaxWidth(3.5f);
    EXPECT_EQ(m_Box->GetText(), "abcd");
    EXPECT_EQ(m_Box->GetCaretPosition(), 4);
    m_Box->SetMaxWidth(-2.0f);
    EXPECT_EQ(m_Box->GetText(), "");
    EXPECT_EQ(m_Box->GetCaretPosition(), 0);
}

TEST_F(EditBoxTest, OnlyCharactersOfTheLocalisedSetAreTaken)
{
    Type(U"Ab\u00e9\u00fc1!\t");
    EXPECT_EQ(m_Box->GetText(), "Ab1!");

    // The set is the dictionary's text of the key, looked up at each character.
    m_Box->Clear();
    m_Box->SetValidCharset("DIGITS");
    m_Dictionary->m_Texts["DIGITS"] = "0123456789";
    Type(U"a1b2");
    EXPECT_EQ(m_Box->GetText(), "12");
    m_Dictionary->m_Texts["DIGITS"] = "ab\u00e9";
    Type(U"a1\u00e9");
    EXPECT_EQ(m_Box->GetText(), "12a\u00e9");
    EXPECT_EQ(m_Box->GetCaretPosition(), 4);
    EXPECT_EQ(m_Box->GetValidCharset(), "ab\u00e9");
}

TEST_F(EditBoxTest, InPixelsACharacterThatWouldOverflowIsRefused)
{
    m_Box->SetPixelWidth(true);
    m_Box->SetMaxWidth(100.0f);
    Type(U"abcdefghij");
    EXPECT_EQ(m_Box->GetText(), "abcdefghij");
    Type(U"k");
    EXPECT_EQ(m_Box->GetText(), "abcdefghij");
    EXPECT_EQ(TextOf(*m_Box)->m_Text, "abcdefghij");
    EXPECT_EQ(m_Box->GetCaretPosition(), 10);

    // Set text is cut from the end until it fits; the caret follows.
    m_Box->SetTextCursorAtEnd("abcdefghijklmno");
    EXPECT_EQ(m_Box->GetText(), "abcdefghij");
    EXPECT_EQ(m_Box->GetCaretPosition(), 10);
}

TEST_F(EditBoxTest, WithoutItsTextDrawableAPixelBoxRefusesEveryCharacter)
{
    // Created as from a file: the drawables wait for the load.
    auto bare = std::dynamic_pointer_cast<CEditBox>(
        m_Map->CreateObjectOfClass(MESK_GUID{}, "Bare", CEditBox::GetStaticTypeInfo(), m_Dialog, true));
    ASSERT_TRUE(bare);
    ASSERT_FALSE(bare->GetTextDrawable());
    m_Map->PushModal(m_Dialog, 0.0f);
    bare->SetActive(true);
    bare->SetPixelWidth(true);
    bare->SetMaxWidth(100.0f);
    bare->HandleCharInput('a');
    EXPECT_EQ(bare->GetText(), "");
    bare->SetPixelWidth(false);
    bare->HandleCharInput('a');
    EXPECT_EQ(bare->GetText(), "a");
}

TEST_F(EditBoxTest, CaretKeysBackspaceAndDeleteEditAtTheCaret)
{
    struct SCase
    {
        const char* text;
        int caretMoves; // negative: Left presses from the end, positive: Right presses from 0
        int32_t key;
        const char* after;
        int caret;
    };
    const SCase cases[] = {
        {"abc", -3, KEY_BACKSPACE, "abc", 0},     {"abc", 0, KEY_DELETE, "abc", 3},
        {"abc", -1, KEY_BACKSPACE, "ac", 1},      {"abc", -1, KEY_DELETE, "ab", 2},
        {"abc", -2, KEY_DELETE, "ac", 1},         {"abc", -4, KEY_LEFT, "abc", 0},
        {"abc", 0, KEY_RIGHT, "abc", 3},          {"a\u00e9c", -1, KEY_BACKSPACE, "ac", 1},
        {"a\u00e9c", -2, KEY_DELETE, "ac", 1},    {"abc", -1, KEY_UP, "abc", 2},
        {"abc", -1, KEY_HOME, "abc", 2},          {"abc", -1, KEY_END, "abc", 2},
    };
    for (const SCase& c : cases) {
        m_Box->SetTextCursorAtEnd(c.text);
        for (int i = 0; i < -c.caretMoves; ++i)
            Press(KEY_LEFT);
        Press(c.key);
        EXPECT_EQ(m_Box->GetText(), c.after) << c.text << " " << c.caretMoves << " " << c.key;
        EXPECT_EQ(m_Box->GetCaretPosition(), c.caret) << c.text << " " << c.caretMoves << " " << c.key;
    }
    // Typing inserts at the caret.
    m_Box->SetTextCursorAtEnd("ac");
    Press(KEY_LEFT);
    Type(U"b");
    EXPECT_EQ(m_Box->GetText(), "abc");
    EXPECT_EQ(m_Box->GetCaretPosition(), 2);
}

TEST_F(EditBoxTest, EnterRaisesAcceptThenRunsItsActionsOnlyWithoutModifiers)
{
    auto note = m_Map->CreateObjectEx("Accepted", "CWidgetEventNote", nullptr);
    ASSERT_TRUE(m_Box->ConnectTrigger("OnAccept", note, "Note"));
    AddAction("OnAccept", "Accept");
    AddAction("OnCancel", "Cancel");
    TakeWidgetJournal();

    m_Input->modifiers = kShiftHeld;
    Press(KEY_ENTER);
    EXPECT_EQ(TakeWidgetJournal(), "");
    m_Input->modifiers = 0;
    Press(KEY_ENTER);
    EXPECT_EQ(TakeWidgetJournal(), "Accepted action:Accept");
    Press(KEY_ESCAPE);
    EXPECT_EQ(TakeWidgetJournal(), "action:Cancel");
    EXPECT_EQ(m_Box->FireTrigger("OnCancel"), 3);
}

TEST_F(EditBoxTest, KeysReachTheBoxOnlyInsideTheTopDialogWhileActiveAndVisible)
{
    auto loose = MakeBox("Loose", nullptr);
    loose->SetActive(true);
    auto innerDialog = m_Map->CreateObject("Inner", CEditBoxTestDialog::GetStaticTypeInfo(), m_Dialog);
    auto group = m_Map->CreateObject("Group", CHierarchyObject2D::GetStaticTypeInfo(), innerDialog);
    auto nested = MakeBox("Nested", group);
    nested->SetActive(true);

    // The nearest dialog decides: the inner one is not on the stack.
    Type(U"a");
    EXPECT_EQ(m_Box->GetText(), "a");
    EXPECT_EQ(loose->GetText(), "");
    EXPECT_EQ(nested->GetText(), "");

    m_Map->PushModal(innerDialog, 0.0f);
    Type(U"b");
    Press(KEY_BACKSPACE);
    EXPECT_EQ(m_Box->GetText(), "a");
    EXPECT_EQ(nested->GetText(), "");
    Type(U"c");
    EXPECT_EQ(nested->GetText(), "c");

    m_Map->RemoveModal(innerDialog);
    m_Box->SetActive(false);
    Type(U"d");
    EXPECT_EQ(m_Box->GetText(), "a");
    m_Box->SetActive(true);
    m_Box->SetVisible(false);
    Type(U"e");
    Press(KEY_BACKSPACE);
    EXPECT_EQ(m_Box->GetText(), "a");
    m_Box->SetVisible(true);
    Type(U"f");
    EXPECT_EQ(m_Box->GetText(), "af");
}

TEST_F(EditBoxTest, HorizontalAlignPlacesTextAndCaret)
{
    m_Box->SetWidth(200.0f);
    m_Box->SetTextCursorAtEnd("abcd");
    struct SCase
    {
        int32_t align;
        float x;
    };
    for (const SCase& c : {SCase{0, 0.0f}, SCase{1, 160.0f}, SCase{2, 80.0f}, SCase{3, 0.0f}, SCase{-1, 0.0f}}) {
        Field("Horizontal Align")->SetInt(c.align);
        EXPECT_FLOAT_EQ(TextOf(*m_Box)->X(), c.x) << c.align;
        // The bar is centred on the end of the text.
        EXPECT_FLOAT_EQ(CaretOf(*m_Box)->X(), c.x + 40.0f - 2.0f) << c.align;
    }
}

TEST_F(EditBoxTest, TheCaretIsPlacedAfterTheCharactersBeforeIt)
{
    m_Box->SetTextCursorAtEnd("abcd");
    EXPECT_FLOAT_EQ(m_Box->GetCaretX(), 38.0f);
    Press(KEY_LEFT);
    EXPECT_FLOAT_EQ(m_Box->GetCaretX(), 28.0f);
    EXPECT_FLOAT_EQ(CaretOf(*m_Box)->X(), 28.0f);
    EXPECT_EQ(CaretOf(*m_Box)->m_Text, "|");
    Press(KEY_LEFT);
    Press(KEY_LEFT);
    Press(KEY_LEFT);
    EXPECT_FLOAT_EQ(m_Box->GetCaretX(), -2.0f);
}

TEST_F(EditBoxTest, AProposedTextIsReplacedByTheFirstTypedCharacterUnlessACaretKeyCameFirst)
{
    m_Box->SetTextCursorAtEnd("Player");
    m_Box->SetClearOnFirstEdit();
    EXPECT_EQ(m_Box->GetCaretPosition(), 6);
    Type(U"\u00e9"); // refused: replacing waits for an accepted character
    EXPECT_EQ(m_Box->GetText(), "Player");
    Type(U"Z");
    EXPECT_EQ(m_Box->GetText(), "Z");
    EXPECT_EQ(m_Box->GetCaretPosition(), 1);
    EXPECT_FALSE(m_Box->IsClearOnFirstEdit());

    m_Box->SetTextCursorAtEnd("Player");
    m_Box->SetClearOnFirstEdit();
    Press(KEY_LEFT);
    EXPECT_EQ(m_Box->GetText(), "Player");
    EXPECT_FALSE(m_Box->IsClearOnFirstEdit());
    Type(U"Z");
    EXPECT_EQ(m_Box->GetText(), "PlayeZr");

    for (int32_t key : {KEY_BACKSPACE, KEY_DELETE}) {
        m_Box->SetTextCursorAtEnd("Player");
        m_Box->SetClearOnFirstEdit();
        Press(key);
        EXPECT_EQ(m_Box->GetText(), "") << key;
        EXPECT_EQ(m_Box->GetCaretPosition(), 0) << key;
    }
}

TEST_F(EditBoxTest, ActivationShowsTheCaretAtTheEndAtOnceAndItBlinksEveryHalfSecond)
{
    m_Box->SetActive(false);
    m_Box->SetText("abc");
    EXPECT_EQ(m_Box->GetCaretPosition(), 0);
    EXPECT_FALSE(CaretOf(*m_Box)->m_Visible);
    m_Box->SetActive(true);
    EXPECT_EQ(m_Box->GetCaretPosition(), 3);
    EXPECT_TRUE(m_Box->IsCaretShown());
    EXPECT_TRUE(CaretOf(*m_Box)->m_Visible);
    EXPECT_TRUE(TextOf(*m_Box)->m_Visible);

    m_Box->Update(0.25f);
    m_Box->Update(0.25f);
    EXPECT_TRUE(CaretOf(*m_Box)->m_Visible);
    m_Box->Update(0.01f);
    EXPECT_FALSE(CaretOf(*m_Box)->m_Visible);
    // The half second past the toggle carries over.
    m_Box->Update(0.48f);
    EXPECT_FALSE(CaretOf(*m_Box)->m_Visible);
    m_Box->Update(0.02f);
    EXPECT_TRUE(CaretOf(*m_Box)->m_Visible);

    m_Box->SetActive(false);
    EXPECT_FALSE(CaretOf(*m_Box)->m_Visible);
    m_Box->Update(2.0f);
    EXPECT_FALSE(CaretOf(*m_Box)->m_Visible);
}

TEST_F(EditBoxTest, AMapOpenInTheToolsBlinksAtAFixedStep)
{
    std::shared_ptr<CHierarchy> tools = CHierarchy::Create(true);
    auto box = std::dynamic_pointer_cast<CEditBox>(tools->CreateObjectEx("Box", "CEditBox", nullptr));
    ASSERT_TRUE(box);
    box->OnLoad();
    box->SetActive(true);
    for (int i = 0; i < 9; ++i)
        box->Update(10.0f);
    EXPECT_TRUE(box->IsCaretShown());
    box->Update(0.0f);
    box->Update(0.0f);
    EXPECT_FALSE(box->IsCaretShown());
    tools->Clear();
}

TEST_F(EditBoxTest, VisibilityAsksForTheOnScreenKeyboardAndATouchAsksAgain)
{
    m_Input->m_Keyboard.clear();
    m_Box->SetVisible(false);
    EXPECT_FALSE(TextOf(*m_Box)->m_Visible);
    EXPECT_FALSE(CaretOf(*m_Box)->m_Visible);
    ASSERT_FALSE(m_Input->m_Keyboard.empty());
    EXPECT_EQ(std::count(m_Input->m_Keyboard.begin(), m_Input->m_Keyboard.end(), "show"), 0);
    m_Input->m_Keyboard.clear();
    m_Box->SetVisible(true);
    ASSERT_FALSE(m_Input->m_Keyboard.empty());
    EXPECT_EQ(m_Input->m_Keyboard.back(), "show");
    EXPECT_TRUE(TextOf(*m_Box)->m_Visible);
    EXPECT_TRUE(CaretOf(*m_Box)->m_Visible);
    // Hiding the dialog hides the box in the tree.
    std::dynamic_pointer_cast<CVisibleObject>(m_Dialog)->Hide();
    EXPECT_EQ(m_Input->m_Keyboard.back(), "hide");
    EXPECT_FALSE(TextOf(*m_Box)->m_Visible);
    std::dynamic_pointer_cast<CVisibleObject>(m_Dialog)->ShowDirect();

    m_Input->m_Keyboard.clear();
    m_Box->OnClick(3, {1.0f, 1.0f});
    EXPECT_TRUE(m_Input->m_Keyboard.empty());
    m_Input->m_Capability2 = true;
    m_Box->OnClick(0, {1.0f, 1.0f});
    EXPECT_TRUE(m_Input->m_Keyboard.empty());
    m_Box->OnClick(3, {1.0f, 1.0f});
    EXPECT_EQ(m_Input->m_Keyboard, (std::vector<std::string>{"show"}));
}

TEST_F(EditBoxTest, DrawablesTakeFontBlendModeOrderAndColour)
{
    const auto text = TextOf(*m_Box);
    const auto caret = CaretOf(*m_Box);
    ASSERT_TRUE(text && caret);
    EXPECT_EQ(caret->m_Text, "|");
    for (const auto& drawable : {text, caret}) {
        EXPECT_EQ(drawable->m_Font, "Default");
        EXPECT_EQ(drawable->m_BlendMode, 1);
    }
    m_Box->SetFontName("Big");
    EXPECT_EQ(text->m_Font, "Big");
    EXPECT_EQ(caret->m_Font, "Big");

    m_Box->RenumberGfxObjects(true);
    EXPECT_GT(caret->m_Order, text->m_Order);

    m_Box->SetColor({0.5f, 0.25f, 1.0f, 1.0f});
    m_Box->ApplyColorToGfxObjects();
    EXPECT_FLOAT_EQ(text->m_Color.g, 0.25f);
    EXPECT_FLOAT_EQ(caret->m_Color.r, 0.5f);

    // A second load replaces both drawables instead of adding to them.
    const size_t before = m_Box->GetGfxObjects().size();
    m_Box->OnLoad();
    EXPECT_EQ(m_Box->GetGfxObjects().size(), before);
    EXPECT_NE(TextOf(*m_Box), text);
}

TEST_F(EditBoxTest, TheCharacterSetJoinsTheFontTextsWithTheCaret)
{
    m_Box->SetValidCharset("abc");
    FontTextList texts;
    m_Box->CollectFontTexts(texts);
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::pair<std::string, std::string>{"Default", "abc|"}),
              texts.end());
}

TEST_F(EditBoxTest, ClearEmptiesTheTextByItsReflectedName)
{
    m_Box->SetTextCursorAtEnd("abc");
    ASSERT_TRUE(m_Box->ConnectTrigger("OnAccept", m_Box, "Clear"));
    m_Box->FireTrigger("OnAccept");
    EXPECT_EQ(m_Box->GetText(), "");
    EXPECT_EQ(m_Box->GetCaretPosition(), 0);
    EXPECT_EQ(TextOf(*m_Box)->m_Text, "");
}

} // namespace
} // namespace Kelvo
