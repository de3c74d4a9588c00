#include "scenario/HitmapImage.h"
#include "scenario/WidgetHitmapComponent.h"

#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/MeskServices.h"
#include "core/filesystem/MemoryStream.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "resources/interface/ImageData.h"
#include "tests/support/MemoryFileSystem.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kelvo {

// A widget with a picture, as the textured widgets have.
class CPicturedTestWidget : public CWidget
{
    KELVO_DECLARE_CLASS(CPicturedTestWidget, CWidget)

public:
    std::string m_TextureName;
};

KELVO_REGISTER_CLASS(CPicturedTestWidget, 0)

bool CPicturedTestWidget::DeclareClass(CClassDeclaration<CPicturedTestWidget>& c)
{
    c.Field<&CPicturedTestWidget::m_TextureName>("Texture Name");
    return true;
}

namespace {

// Knows where each file lives: its data folder path.
class CLocatingFileSystem : public Kelvo::Test::CMemoryFileSystem
{
public:
    std::string GetFileLocation(const std::string& name) override
    {
        return std::string(kDataFolder) + "/" + name;
    }
    // Refuses writing, as for names outside the data folders.
    std::shared_ptr<IStreamWriter> OpenForWrite(const std::string& name, const std::string& folder,
                                                uint32_t flags) override
    {
        return m_RefuseWrites ? nullptr : CMemoryFileSystem::OpenForWrite(name, folder, flags);
    }
    bool m_RefuseWrites = false;
};

class WidgetHitmapComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CollectTypes());
        MeskServices().m_FileSystem = m_Files;
        SetMeskInstance(&m_Core);
        ImageDecoders().m_LoadPngImage = [this](std::shared_ptr<IStreamReader>) { return Picture(); };
        m_Widget = std::dynamic_pointer_cast<CPicturedTestWidget>(
            m_Map->CreateObject("W", CPicturedTestWidget::GetStaticTypeInfo(), nullptr));
        m_Component = std::dynamic_pointer_cast<CWidgetHitmapComponent>(
            m_Map->CreateObject("Gen", CWidgetHitmapComponent::GetStaticTypeInfo(), m_Widget));
        ASSERT_TRUE(m_Widget && m_Component);
        m_Files->File("ui/btn.png") = {1, 2, 3};
    }
    void TearDown() override
    {
        m_Map->Clear();
        ImageDecoders() = SImageDecoders();
        SetMeskInstance(nullptr);
        MeskServices().m_FileSystem.reset();
    }
    std::shared_ptr<SImageData> Picture() const
    {
        auto image = std::make_shared<SImageData>();
        image->width = m_Size[0];
        image->height = m_Size[1];
        image->bytesPerPixel = 4;
        image->pixels.assign(static_cast<size_t>(m_Size[0]) * m_Size[1] * 4, 255);
        return image;
    }
    // The editor's button reports a change of its field.
    void Press()
    {
        const auto& type = CWidgetHitmapComponent::GetStaticTypeInfo();
        std::shared_ptr<CClassField> button = type->FindField("Generate hitmap now");
        if (!button)
            button = type->FindField("Generate hitmap now", "Events");
        ASSERT_TRUE(button);
        m_Component->OnPropertyChanged(button);
    }
    void Set(const std::shared_ptr<CRttiClass>& object, const std::string& field, const std::string& text)
    {
        ASSERT_TRUE(object->FindProperty(field, "")->SetText(text)) << field;
    }
    // The written mask, found by the end of its path.
    std::shared_ptr<CHitmapImage> Written(const std::string& name)
    {
        for (const auto& [path, bytes] : m_Files->m_Files)
            if (path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0) {
                m_WrittenPath = path;
                return std::make_shared<CHitmapImage>(std::make_shared<CMemoryStreamReader>(&bytes));
            }
        return nullptr;
    }
    bool Switch() { return m_Component->FindProperty("Generate hitmap", "")->GetText() == "1"; }

    CMesk m_Core;
    std::shared_ptr<CLocatingFileSystem> m_Files = std::make_shared<CLocatingFileSystem>();
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
    std::shared_ptr<CPicturedTestWidget> m_Widget;
    std::shared_ptr<CWidgetHitmapComponent> m_Component;
    int m_Size[2] = {101, 51};
    std::string m_WrittenPath;
};

TEST_F(WidgetHitmapComponentTest, PressingWritesTheMaskBesideTheImage)
{
    m_Files->File("UI/Btn.PNG") = {1, 2, 3};
    m_Widget->m_TextureName = "UI/Btn.PNG";
    Press();
    EXPECT_EQ(m_Widget->GetHitmapFile(), "ui/btn_hitmap.bmp");
    auto mask = Written("ui/btn_hitmap.bmp");
    ASSERT_TRUE(mask);
    EXPECT_EQ(m_WrittenPath, "data/ui/btn_hitmap.bmp");
    EXPECT_EQ(mask->GetWidth(), 50); // quality 0: half resolution
    EXPECT_EQ(mask->GetHeight(), 25);
    EXPECT_FALSE(Switch());
}

TEST_F(WidgetHitmapComponentTest, FullQualityAndAnExplicitBase)
{
    Set(m_Component, "Generation quality", "1");
    Set(m_Component, "Hitmap generation base", "ui/btn.png");
    Set(m_Component, "Generate hitmap", "1");
    auto mask = Written("ui/btn_hitmap.bmp");
    ASSERT_TRUE(mask);
    EXPECT_EQ(m_WrittenPath, "data/ui/btn_hitmap.bmp");
    EXPECT_EQ(mask->GetWidth(), 101);
    EXPECT_EQ(mask->GetHeight(), 51);
    EXPECT_FALSE(Switch());
}

TEST_F(WidgetHitmapComponentTest, OtherPicturesAndMissingWidgetsWriteNothing)
{
    const size_t files = m_Files->m_Files.size();
    for (const char* base : {"ui/btn.jpg", "ui/btn.bmp", "", "ui/missing.png"}) {
        m_Widget->m_TextureName = base;
        Press();
        EXPECT_EQ(m_Files->m_Files.size(), files) << base;
        EXPECT_EQ(m_Widget->GetHitmapFile(), "") << base;
        EXPECT_FALSE(Switch()) << base;
    }
    Set(m_Component, "Generate hitmap", "0"); // turning it off does nothing
    EXPECT_EQ(m_Files->m_Files.size(), files);
}

TEST_F(WidgetHitmapComponentTest, ARefusedWriteLeavesTheHitmapFileAsItWas)
{
    m_Widget->m_TextureName = "ui/btn.png";
    m_Widget->SetHitmapFile("old.bmp");
    m_Files->m_RefuseWrites = true;
    Press();
    EXPECT_EQ(m_Widget->GetHitmapFile(), "old.bmp");
    EXPECT_FALSE(Written("ui/btn_hitmap.bmp"));
    EXPECT_FALSE(Switch());
}

TEST_F(WidgetHitmapComponentTest, AComponentUnderAChildFindsTheWidget)
{
    auto holder = m_Map->CreateObject("Holder", CHierarchyObject::GetStaticTypeInfo(), m_Widget);
    auto deeper = std::dynamic_pointer_cast<CWidgetHitmapComponent>(
        m_Map->CreateObject("Deeper", CWidgetHitmapComponent::GetStaticTypeInfo(), holder));
    EXPECT_EQ(deeper->GetWidget(), m_Widget);
    EXPECT_EQ(m_Component->GetWidget(), m_Widget);
    auto loose = std::dynamic_pointer_cast<CWidgetHitmapComponent>(
        m_Map->CreateObject("Loose", CWidgetHitmapComponent::GetStaticTypeInfo(), nullptr));
    EXPECT_FALSE(loose->GetWidget());
}

} // namespace
} // namespace Kelvo
