#include "logic/actions/ActionProbe.h"
#include "logic/actions/ImageActions.h"
#include "scenario/BaseScene2D.h"
#include "tests/logic/actions/EffectTargetFakes.h"

namespace Kelvo::Test {
namespace {

class ImageActionsTest : public EffectActionTest
{
protected:
    std::shared_ptr<CBaseScene2D> Scene(const std::string& name, const std::string& textureName)
    {
        auto scene = Make<CBaseScene2D>(name);
        Property(scene, "Render Texture Name")->SetString(textureName);
        return scene;
    }
};

TEST_F(ImageActionsTest, SwappingTheBackgroundTwiceBringsTheFirstBack)
{
    auto scene = Make<CWideScene2D>("Scene");
    auto action = Make<CSwapBackgroundAction>("Swap");
    action->m_Target = Ref<CWideScene2D>(scene);
    ASSERT_EQ(scene->GetCurrentBackground(), 0);
    EXPECT_TRUE(Fire(action));
    EXPECT_EQ(scene->GetCurrentBackground(), 1);
    EXPECT_TRUE(Fire(action));
    EXPECT_EQ(scene->GetCurrentBackground(), 0);

    // A plain 2D scene is no wide scene, and a removed one is gone.
    auto plain = Make<CBaseScene2D>("Plain");
    action->m_Target = reference_ptr<CWideScene2D>();
    EXPECT_FALSE(Fire(action));
    Property(action, "Target")->SetId(plain->GetGUID());
    EXPECT_FALSE(Fire(action));
    action->m_Target = Ref<CWideScene2D>(scene);
    m_Map->RemoveObject(scene);
    EXPECT_FALSE(Fire(action));
}

TEST_F(ImageActionsTest, SwapStaticHandsTheInventoryTheItem)
{
    auto item = Make<CItem>("Key");
    auto holder = Make<CItemObject>("Holder");
    Property(holder, "Item reference")->SetId(item->GetGUID());
    auto action = Make<CSwapStaticAction>("Swap");
    auto fire = [&](const std::shared_ptr<CHierarchyObject>& target) {
        action->m_Target = Ref<CHierarchyObject>(target);
        Journal().clear();
        return Fire(action);
    };

    EXPECT_TRUE(fire(item));
    EXPECT_EQ(JournalText(), "inventory:insert(Key)");
    // An item object stands for the item it refers to.
    EXPECT_TRUE(fire(holder));
    EXPECT_EQ(JournalText(), "inventory:insert(Key)");
    // The inventory's refusal is the answer.
    m_Exchange->m_InsertResult = false;
    EXPECT_FALSE(fire(item));
    EXPECT_EQ(JournalText(), "inventory:insert(Key)");
    m_Exchange->m_InsertResult = true;

    // No item: another game object, an empty item object, nothing.
    Property(holder, "Item reference")->SetId(MESK_GUID{});
    EXPECT_FALSE(fire(holder));
    EXPECT_FALSE(fire(Make<CGameObjectStandIn>("Tree")));
    EXPECT_FALSE(fire(nullptr));
    EXPECT_EQ(JournalText(), "");

    // An inventory that cannot exchange, or none.
    SetPlayerInventory(m_Inventory);
    EXPECT_FALSE(fire(item));
    SetPlayerInventory(nullptr);
    EXPECT_FALSE(fire(item));
    EXPECT_EQ(JournalText(), "");
}

TEST_F(ImageActionsTest, ProbingSwapStaticHitsForAnyLiveGameObject)
{
    auto action = Make<CSwapStaticAction>("Swap");
    // Its condition would not make it a hit.
    Make<CProbeCondition>("Condition", Make<CHierarchyObject>("Conditions", action));
    using Case = std::pair<std::shared_ptr<CHierarchyObject>, bool>;
    for (const auto& [target, hit] : {Case{Make<CGameObjectStandIn>("Tree"), true}, Case{Make<CItem>("Key"), true},
                                      Case{Make<CHierarchyObject>("Plain"), false}}) {
        action->m_Target = Ref<CHierarchyObject>(target);
        ResetActionProbe();
        SetActionProbeMode(true);
        Fire(action);
        EXPECT_EQ(GetActionProbeResult(), hit) << target->GetName();
        SetActionProbeMode(false);
    }
    EXPECT_EQ(JournalText(), "Condition:check Condition:check Condition:check");
}

TEST_F(ImageActionsTest, RenderToTextureAsksTheFirstSceneOfTheNameWithTheDownscaleKeptInRange)
{
    const struct
    {
        int32_t downscale;
        int32_t stored;
    } cases[] = {{0, 1}, {40, 16}, {5, 5}, {-3, 1}, {16, 16}};
    for (const auto& c : cases) {
        auto other = Scene("Other", "Mirror");
        auto first = Scene("First", "Water");
        auto second = Scene("Second", "Water");
        auto action = Make<CRenderToTextureAction>("Render");
        Property(action, "Texture Name")->SetString("Water");
        Property(action, "Render Texture Downscale")->SetInt(c.downscale);

        EXPECT_TRUE(Fire(action));
        EXPECT_TRUE(first->IsRenderTextureRequested());
        EXPECT_EQ(first->GetRenderTextureDownscale(), c.stored) << c.downscale;
        EXPECT_FALSE(second->IsRenderTextureRequested());
        EXPECT_FALSE(other->IsRenderTextureRequested());
        for (const std::shared_ptr<CHierarchyObject>& object :
             std::initializer_list<std::shared_ptr<CHierarchyObject>>{other, first, second, action})
            m_Map->RemoveObject(object);
    }
}

TEST_F(ImageActionsTest, RenderToTextureCountsWithoutAMatchAndIsNeverAProbeHit)
{
    auto scene = Scene("Scene", "Water");
    auto action = Make<CRenderToTextureAction>("Render");
    // The name is compared exactly.
    Property(action, "Texture Name")->SetString("water");
    EXPECT_TRUE(Fire(action));
    EXPECT_FALSE(scene->IsRenderTextureRequested());

    Property(action, "Texture Name")->SetString("Water");
    auto condition = Make<CProbeCondition>("Condition", Make<CHierarchyObject>("Conditions", action));
    condition->m_MatchesProbe = true;
    SetActionProbeMode(true);
    Fire(action);
    EXPECT_FALSE(GetActionProbeResult());
    EXPECT_FALSE(scene->IsRenderTextureRequested());
}

TEST_F(ImageActionsTest, WallpaperSizesByResolutionCode)
{
    const struct
    {
        int32_t code;
        int width, height;
    } cases[] = {{0, 1920, 1080}, {1, 1400, 1050}, {2, 1366, 768}, {3, 1024, 768},
                 {4, 1024, 600},  {5, 1920, 1080}, {-1, 1920, 1080}};
    for (const auto& c : cases) {
        const CSaveWallpaperAction::SSize size = CSaveWallpaperAction::SizeOfResolution(c.code);
        EXPECT_EQ(size.width, c.width) << c.code;
        EXPECT_EQ(size.height, c.height) << c.code;
    }
}

} // namespace
} // namespace Kelvo::Test
