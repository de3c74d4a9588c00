// The listed minigame classes whose play is not built: registered with their
// bases, loaded and saved with the bases' properties, and played as their
// bases play (a minigame starts, is skipped and answers a reset).
#include "minigames/framework/ClassesWithoutLogic.h"

#include "core/base/Log.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/Property.h"
#include "core/reflection/PrototypeBuild.h"
#include "core/reflection/RTTISystem.h"
#include "game/items/Item.h"
#include "game/items/ItemObject.h"
#include "minigames/framework/MinigameObject.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/MapForms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

struct SLogiclessClass
{
    const char* name;
    const char* base;
};

const std::vector<SLogiclessClass> kLogiclessClasses = {
    {"CRotateTwoPartsMinigame", "CBaseMinigame"},
    {"CRotatingPart", "CMinigameObject"},
    {"CShapesFitMinigame", "CBaseMinigame"},
    {"CVisitOnceMinigame", "CBaseMinigame"},
    {"CVisitOnceMGSlot", "CMinigameObject"},
    {"CVisitOnceMGToken", "CMinigameObject"},
    {"CMoveMirrorsMinigame", "CBaseMinigame"},
    {"CMoveMirrorsMGMirror", "CMinigameObject"},
    {"CMoveMirrorsMGBox", "CMinigameObject"},
    {"CMoveMirrorsMGTarget", "CMinigameObject"},
    {"CMoveMirrorsMGEmiter", "CMinigameObject"},
    {"CMixColorsMinigame", "CBaseMinigame"},
    {"CMixColorsItemObject", "CItemObject"},
    {"CMatchScrollablePartsMinigame", "CBaseMinigame"},
    {"CScrollablePart", "CMinigameObject"},
    {"CCablesMinigame", "CBaseMinigame"},
    {"CCableConnector", "CMinigameObject"},
    {"CCableLink", "CMinigameObject"},
    {"CPhysicsCableObject", "CMinigameObject"},
    {"CMagicSquareMinigame", "CBaseMinigame"},
    {"CMagicSquareMGElement", "CMinigameObject"},
};

std::vector<std::string> LogiclessNamesOfBase(const std::string& base)
{
    std::vector<std::string> names;
    for (const SLogiclessClass& c : kLogiclessClasses)
        if (base == c.base)
            names.push_back(c.name);
    return names;
}

TEST(ClassesWithoutLogic, EachIsCreatedByNameAnswersItsOwnRecordAndIsItsBase)
{
    ASSERT_TRUE(CollectTypes());
    for (const SLogiclessClass& c : kLogiclessClasses) {
        const std::shared_ptr<CClassTypeInfo> record = FindClassByName(c.name);
        const std::shared_ptr<CClassTypeInfo> base = FindClassByName(c.base);
        ASSERT_TRUE(record && base) << c.name;
        EXPECT_EQ(record->GetBaseType(), base) << c.name;
        const MESK_GUID id{};
        const std::string objectName = std::string("A ") + c.name;
        std::shared_ptr<CRttiClass> object = record->CreateInstance(&id, &objectName);
        ASSERT_TRUE(object) << c.name;
        EXPECT_EQ(object->GetTypeInfo(), record) << c.name;
        EXPECT_TRUE(object->IsKindOfType(base)) << c.name;
    }
}

class LogiclessLogLines : public ::testing::Test
{
protected:
    LogiclessLogLines()
    {
        // The records must stand before a class can be made by name.
        EXPECT_TRUE(CollectTypes());
        ForgetObjectsWithoutLogic();
        SetLogSink([this](const std::string& line) { m_Lines.push_back(line); });
    }
    ~LogiclessLogLines() override { SetLogSink({}); }

    long LinesNaming(const std::string& className) const
    {
        return std::count_if(m_Lines.begin(), m_Lines.end(), [&](const std::string& line) {
            return line.find(className + " has no game logic") != std::string::npos;
        });
    }
    static std::shared_ptr<CRttiClass> Create(const std::string& className)
    {
        const MESK_GUID id{};
        std::shared_ptr<CClassTypeInfo> record = FindClassByName(className);
        return record ? record->CreateInstance(&id, &className) : nullptr;
    }

    std::vector<std::string> m_Lines;
};

TEST_F(LogiclessLogLines, TheFirstObjectOfEachClassInARunSaysItHasNoLogic)
{
    auto first = Create("CShapesFitMinigame");
    auto second = Create("CShapesFitMinigame");
    auto part = Create("CRotatingPart");
    ASSERT_TRUE(first && second && part);
    EXPECT_EQ(LinesNaming("CShapesFitMinigame"), 1);
    EXPECT_EQ(LinesNaming("CRotatingPart"), 1);

    // Objects of the base class say nothing.
    auto plain = Create("CMinigameObject");
    ASSERT_TRUE(plain);
    EXPECT_EQ(m_Lines.size(), 2u);
}

TEST_F(LogiclessLogLines, APrototypeBuiltAtTypeCollectionSaysNothingAndLeavesTheFirstObjectItsLine)
{
    {
        const CPrototypeBuild building;
        ASSERT_TRUE(Create("CShapesFitMinigame"));
    }
    EXPECT_TRUE(m_Lines.empty());
    ASSERT_TRUE(Create("CShapesFitMinigame"));
    EXPECT_EQ(LinesNaming("CShapesFitMinigame"), 1);
}

class LogiclessMap : public MinigameTest
{
protected:
    static constexpr const char* kTexture = "Paint/Pot.png";

    // Every least class under the root, with values of its base's stored
    // properties other than their defaults; the item object refers to "Key".
    void MakeEveryClass()
    {
        auto key = Make<CItem>("Key");
        for (const SLogiclessClass& c : kLogiclessClasses) {
            auto object = MakeNamed(c.name, c.name);
            ASSERT_TRUE(object);
            object->FindProperty("Position", "Transformation")->SetVec2(vec2(12.5f, -3.0f));
            const std::string base = c.base;
            if (base == "CBaseMinigame")
                object->FindProperty("Active", "")->SetBool(true);
            if (base == "CMinigameObject")
                object->FindProperty("Texture Name", "Graphics")->SetString(kTexture);
            if (base == "CItemObject")
                Refer(object, "Item reference", key);
        }
    }

    // The values MakeEveryClass set, read from the loaded map.
    static void ExpectEveryClass(CHierarchy& map, const char* form)
    {
        auto key = map.GetRoot()->FindChild("Key");
        ASSERT_TRUE(key) << form;
        for (const SLogiclessClass& c : kLogiclessClasses) {
            auto object = std::dynamic_pointer_cast<CHierarchyObject>(map.GetRoot()->FindChild(c.name));
            ASSERT_TRUE(object) << c.name << " in " << form;
            EXPECT_EQ(object->GetTypeInfo()->GetName(), c.name) << form;
            vec2 position;
            object->FindProperty("Position", "Transformation")->GetVec2(position);
            EXPECT_EQ(position, vec2(12.5f, -3.0f)) << c.name << " in " << form;
            const std::string base = c.base;
            if (base == "CBaseMinigame") {
                bool active = false;
                object->FindProperty("Active", "")->GetBool(active);
                EXPECT_TRUE(active) << c.name << " in " << form;
            }
            if (base == "CMinigameObject") {
                std::string texture;
                object->FindProperty("Texture Name", "Graphics")->GetString(texture);
                EXPECT_EQ(texture, kTexture) << c.name << " in " << form;
            }
            if (base == "CItemObject") {
                auto itemObject = std::dynamic_pointer_cast<CItemObject>(object);
                ASSERT_TRUE(itemObject) << form;
                EXPECT_EQ(itemObject->GetReferencedItem(), key) << form;
            }
        }
    }
};

TEST_F(LogiclessMap, AMapNamingEveryClassLoadsAndKeepsTheBasePropertiesThroughBothForms)
{
    MakeEveryClass();
    const std::vector<uint8_t> source = Kelvo::Test::WriteMapForm(*m_Map, Kelvo::Test::EMapForm::Source);
    ASSERT_FALSE(source.empty());
    m_Map->Clear();

    auto fromSource = Kelvo::Test::ReadMapForm(source, Kelvo::Test::EMapForm::Source);
    ExpectEveryClass(*fromSource, "source form");
    const std::vector<uint8_t> compiled = Kelvo::Test::WriteMapForm(*fromSource, Kelvo::Test::EMapForm::Compiled);
    ASSERT_FALSE(compiled.empty());
    fromSource->Clear();

    auto fromCompiled = Kelvo::Test::ReadMapForm(compiled, Kelvo::Test::EMapForm::Compiled);
    ExpectEveryClass(*fromCompiled, "compiled form");
    fromCompiled->Clear();
}

TEST_F(LogiclessMap, ALeastMinigameStartsIsSkippedAndAnswersAResetAsTheFrameworkDoes)
{
    for (const std::string& className : LogiclessNamesOfBase("CBaseMinigame")) {
        StartOver();
        auto game = std::dynamic_pointer_cast<CBaseMinigame>(MakeNamed(className, "Least", m_Scene));
        ASSERT_TRUE(game) << className;
        TakeMinigameLog();

        game->StartMinigame();
        EXPECT_TRUE(game->IsActive()) << className;
        bool active = false;
        game->FindProperty("Active", "")->GetBool(active);
        EXPECT_TRUE(active) << className;
        EXPECT_EQ(GameEvents(), (Log{"Enter", "Start"})) << className;

        game->ResetMinigame();
        EXPECT_EQ(MinigameLogOf("comment"),
                  Log{"comment Minor Default Reset function not implemented in this minigame 2"})
            << className;

        game->SkipMinigame();
        EXPECT_TRUE(game->IsFinished()) << className;
        bool finished = false;
        game->FindProperty("Finished", "")->GetBool(finished);
        EXPECT_TRUE(finished) << className;
        EXPECT_EQ(GameEvents(), (Log{"Enter", "Start", "Finish Skip", "Leave"})) << className;
    }
}

TEST_F(LogiclessMap, AClickOnTheMixColoursItemObjectPicksItsItemUpAsAnItemObjectDoes)
{
    for (const std::string className : {"CItemObject", "CMixColorsItemObject"}) {
        StartOver();
        auto key = Make<CItem>("Key");
        auto paint = std::dynamic_pointer_cast<CItemObject>(MakeNamed(className, "Paint", m_Scene));
        ASSERT_TRUE(key && paint) << className;
        Refer(paint, "Item reference", key);
        ListActions(paint, {"OnPickup"});
        TakeMinigameLog();

        paint->OnClick(CLICK_LEFT, {});
        EXPECT_EQ(MinigameLogOf("OnPickup"), Log{"OnPickup"}) << className;
        EXPECT_EQ(key->GetItemObject(), paint) << className;
        EXPECT_TRUE(paint->IsNoInput()) << className;
    }
}

} // namespace
} // namespace Kelvo::test
