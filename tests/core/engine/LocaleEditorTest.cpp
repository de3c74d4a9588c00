#include "core/engine/LocaleEditor.h"

#include "core/engine/LocaleSystem.h"
#include "tests/core/engine/DataServicesTest.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace Kelvo {
namespace {

class LocaleEditorTest : public Kelvo::Test::DataServicesTest
{
protected:
    LocaleEditorTest()
    {
        Start();
        m_System = CLocaleSystem::Create();
        m_Editor = m_System->GetEditor();
    }

    std::string DataFolder() const { return m_Folder / "Game"; }

    std::shared_ptr<CLocaleSystem> m_System;
    std::shared_ptr<ILocaleEditor> m_Editor;
};

TEST_F(LocaleEditorTest, EditsTheSystemsTexts)
{
    m_Editor->SetText("greeting", "Hi $(name)");
    m_Editor->SetText("name", "Ann");
    std::string out;
    EXPECT_TRUE(m_Editor->GetText("greeting", out));
    EXPECT_EQ(out, "Hi Ann");
    EXPECT_TRUE(m_System->HasText("name"));
    EXPECT_TRUE(m_Editor->HasText("name"));
    EXPECT_EQ(m_Editor->Translate("absent"), "absent");

    m_Editor->ReplaceTexts({{"only", "$(name)?"}, {"name", "Bob"}});
    EXPECT_FALSE(m_Editor->HasText("greeting"));
    ILocaleEditor::Dictionary all = {{"stale", "entry"}};
    m_Editor->GetAllTexts(all);
    EXPECT_EQ(all, (ILocaleEditor::Dictionary{{"name", "Bob"}, {"only", "Bob?"}}));

    m_Editor->ClearTexts();
    EXPECT_FALSE(m_Editor->HasText("name"));
}

TEST_F(LocaleEditorTest, SavedDictionariesLoadBack)
{
    const ILocaleEditor::Dictionary texts = {{"A", "x < y & \"z\""}, {"B", ""}, {"C&D", "plain"}};
    ASSERT_TRUE(m_Editor->SaveDictionaryFile("export.xml", DataFolder(), texts));
    const std::string bytes = ReadData("export.xml");
    EXPECT_NE(bytes.find("x &lt; y &amp; &quot;z&quot;"), std::string::npos) << bytes;

    ILocaleEditor::Dictionary read = {{"stale", "entry"}};
    ASSERT_TRUE(m_Editor->LoadDictionaryFile("export.xml", read));
    EXPECT_EQ(read, texts);

    m_System->LoadDictionaries("export.xml");
    EXPECT_EQ(m_System->Translate("A"), "x < y & \"z\"");
    EXPECT_EQ(m_Editor->GetMainDictionaryName(), "export.xml");
}

TEST_F(LocaleEditorTest, TextsOfWhiteSpaceOnlyLoadBack)
{
    // The reader takes white space before a tag for layout: such a text
    // must still come back from the file as it was exported.
    const ILocaleEditor::Dictionary texts = {{"gap", " "}, {"line", "\n"}, {"tabs", "\t\t"}, {"word", " a "}};
    ASSERT_TRUE(m_Editor->SaveDictionaryFile("export.xml", DataFolder(), texts));
    ILocaleEditor::Dictionary read;
    ASSERT_TRUE(m_Editor->LoadDictionaryFile("export.xml", read));
    EXPECT_EQ(read, texts) << ReadData("export.xml");

    m_System->LoadDictionaries("export.xml");
    EXPECT_EQ(m_System->Translate("gap"), " ");
}

TEST_F(LocaleEditorTest, AnIdThatWouldBreakTheDocumentKeepsThePreviousFile)
{
    ASSERT_TRUE(m_Editor->SaveDictionaryFile("export.xml", DataFolder(), {{"GOOD", "kept"}}));
    const std::string before = ReadData("export.xml");
    EXPECT_FALSE(m_Editor->SaveDictionaryFile("export.xml", DataFolder(), {{"A<B", "text"}, {"GOOD", "new"}}));
    EXPECT_EQ(ReadData("export.xml"), before);
}

TEST_F(LocaleEditorTest, AnExportThatMeetsAFullDiskKeepsThePreviousFile)
{
    KELVO_FULL_DISK_TEST();
    ASSERT_TRUE(m_Editor->SaveDictionaryFile("export.xml", DataFolder(), {{"GOOD", "kept"}}));
    const std::string before = ReadData("export.xml");
    ILocaleEditor::Dictionary more;
    for (int i = 0; i < 50; ++i)
        more["ID_" + std::to_string(i)] = "text " + std::to_string(i);

    const Kelvo::Test::SLimitedRun run = Kelvo::Test::RunWithFileSizeLimit(
        before.size() / 2, [&] { return m_Editor->SaveDictionaryFile("export.xml", DataFolder(), more); });
    ASSERT_TRUE(run.finished);
    EXPECT_FALSE(run.answer);
    EXPECT_EQ(ReadData("export.xml"), before);
    EXPECT_TRUE(Kelvo::Test::LogNames(run.log, "export.xml", std::strerror(EFBIG))) << ::testing::PrintToString(run.log);

    ASSERT_TRUE(m_Editor->SaveDictionaryFile("export.xml", DataFolder(), more));
    ILocaleEditor::Dictionary read;
    ASSERT_TRUE(m_Editor->LoadDictionaryFile("export.xml", read));
    EXPECT_EQ(read, more);
}

TEST_F(LocaleEditorTest, FilesThatCannotBeOpened)
{
    ILocaleEditor::Dictionary texts;
    EXPECT_FALSE(m_Editor->LoadDictionaryFile("absent.xml", texts));
    // Writing outside the data folders is refused by the file system.
    EXPECT_FALSE(m_Editor->SaveDictionaryFile("new.xml", m_Folder / "elsewhere", {{"A", "a"}}));
}

TEST_F(LocaleEditorTest, WithoutItsSystem)
{
    m_Editor->SetText("id", "text");
    std::shared_ptr<ILocaleEditor> editor = m_Editor;
    m_Editor.reset();
    m_System.reset();

    std::string out;
    EXPECT_FALSE(editor->GetText("id", out));
    EXPECT_EQ(out, "id");
    EXPECT_EQ(editor->Translate("id"), "id");
    EXPECT_FALSE(editor->HasText("id"));
    EXPECT_EQ(editor->GetMainDictionaryName(), "");
    ILocaleEditor::Dictionary all = {{"kept", "as is"}};
    editor->GetAllTexts(all);
    editor->SetText("x", "y");
    editor->ReplaceTexts({});
    editor->ClearTexts();
    EXPECT_EQ(all.size(), 1u);

    EXPECT_FALSE(CLocaleEditor::Create(nullptr));
}

} // namespace
} // namespace Kelvo
