// Settings nodes read from a written project file: the first tap settings
// become the project's, and a downscaled texture's node turns sharpening off
// as the file is read.
#include "core/reflection/ClassField.h"
#include "core/reflection/Property.h"
#include "game/project/Project.h"
#include "game/project/ResourceNodes.h"
#include "game/project/SettingsNodes.h"
#include "tests/game/project/ProjectTestSupport.h"
#include "tests/support/MapForms.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

class SettingsNodesFile : public ProjectMapsTest, public ::testing::WithParamInterface<Kelvo::Test::EMapForm>
{
protected:
    // A new node of the project map with one value set as the file's reader
    // sets it: without the node's change rules.
    std::shared_ptr<CHierarchyObject> Node(const std::string& className, const std::string& name,
                                           const std::shared_ptr<CHierarchyObject>& parent, const std::string& field = "",
                                           const std::string& text = "")
    {
        std::shared_ptr<CHierarchyObject> node = m_ProjectMap->CreateObjectEx(name, className, parent);
        std::shared_ptr<IProperty> property = node && !field.empty() ? node->FindProperty(field, "") : nullptr;
        EXPECT_TRUE(node && (field.empty() || (property && property->GetField()->LoadFromText(node.get(), text, 0))))
            << name << "." << field;
        return node;
    }
    // Writes the project map and reads it back as the project's map.
    void WriteAndRead()
    {
        const std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(*m_ProjectMap, GetParam());
        ASSERT_FALSE(bytes.empty());
        // Nothing of the written tree may live on when it is read: the ids would clash.
        m_Project.reset();
        m_ProjectMap->Clear();
        m_ProjectMap = Kelvo::Test::ReadMapForm(bytes, GetParam());
        m_Project = std::dynamic_pointer_cast<CProject>(m_ProjectMap->GetRoot());
        ASSERT_TRUE(m_Project);
    }
};

TEST_P(SettingsNodesFile, TheFirstTapSettingsReadAreTheProjectsAndTexturesReadDownscaledAreNotSharpened)
{
    Node("CProject_TapSettings", "Taps", m_Project, "Miss Tap Count In Game", "3");
    Node("CProject_TapSettings", "MoreTaps", m_Project, "Miss Tap Count In Game", "7");
    std::shared_ptr<CHierarchyObject> textures = Node("CProject_TextureResources", "textures", m_Project);
    Node("CProject_TextureResource", "halved.png", textures, "Atlas downscale factor", "1");
    Node("CProject_TextureResource", "doubled.png", textures, "Atlas downscale factor", "4");
    textures.reset();
    WriteAndRead();

    std::shared_ptr<CProject_TapSettings> taps = m_Project->GetTapSettings();
    ASSERT_TRUE(taps);
    EXPECT_EQ(taps->GetMissTapCount(), 3);
    std::shared_ptr<CHierarchyObject> read = m_Project->FindChild("textures");
    ASSERT_TRUE(read);
    auto halved = std::dynamic_pointer_cast<CProject_TextureResource>(read->FindChild("halved.png"));
    auto doubled = std::dynamic_pointer_cast<CProject_TextureResource>(read->FindChild("doubled.png"));
    ASSERT_TRUE(halved && doubled);
    EXPECT_FALSE(halved->IsSharpenIfScaled());
    EXPECT_TRUE(doubled->IsSharpenIfScaled());
}

INSTANTIATE_TEST_SUITE_P(Forms, SettingsNodesFile, ::testing::Values(Kelvo::Test::EMapForm::Source, Kelvo::Test::EMapForm::Compiled));

} // namespace
} // namespace Kelvo
