// The two module libraries, the minigames' and the game's own: one lives at a
// time, the engine core owns it, and the module's classes reach the core
// through it until the core's teardown.
#include "game_module/ExternalObjectsLibrary.h"

#include "core/engine/creation/Mesk.h"
#include "core/engine/creation/MeskEngine.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/MeskServices.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "platform/win32/ApplicationHooks.h"
#include "tests/support/DemoEngine.h"
#include "tests/support/ListedClasses.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace Kelvo {
namespace {

template <class Library>
struct SModuleLibraryCase;

template <>
struct SModuleLibraryCase<KelvoMinigamesObjectsLibrary>
{
    static constexpr const char* kName = "Minigames";
    static void RegisterAsTheApplicationDoes(IMesk* core)
    {
        core->RegisterObjectLibrary(ApplicationHooks().m_CreateMinigamesLibrary(core));
    }
};

template <>
struct SModuleLibraryCase<ExternalObjectsLibrary>
{
    static constexpr const char* kName = "ExternalObjectsLibrary";
    static void RegisterAsTheApplicationDoes(IMesk* core) { ApplicationHooks().m_RegisterGameObjectLibrary(core); }
};

// An engine on the demo's configuration, with the subsystems installed as
// the program installs them.
template <class Library>
class ModuleObjectLibrary : public Kelvo::Test::CDemoEngineTest
{
};

using ModuleLibraries = ::testing::Types<KelvoMinigamesObjectsLibrary, ExternalObjectsLibrary>;
TYPED_TEST_SUITE(ModuleObjectLibrary, ModuleLibraries);

TYPED_TEST(ModuleObjectLibrary, OneLivesAtATimeAndGoesWithTheEnginesTeardown)
{
    using Case = SModuleLibraryCase<TypeParam>;
    EXPECT_FALSE(TypeParam::GetInstance());
    EXPECT_EQ(TypeParam::GetCore(), nullptr);

    IMesk* core = this->CreateDemoEngine();
    ASSERT_NE(core, nullptr) << GetStartupFailureText();
    const size_t before = MeskServices().m_ObjectLibraries.size();
    Case::RegisterAsTheApplicationDoes(core);
    Case::RegisterAsTheApplicationDoes(core);
    ASSERT_EQ(MeskServices().m_ObjectLibraries.size(), before + 1);
    const std::shared_ptr<IObjectLibrary> registered = MeskServices().m_ObjectLibraries.back().m_Library;
    EXPECT_EQ(registered, TypeParam::GetInstance());
    EXPECT_EQ(registered->GetName(), Case::kName);
    EXPECT_EQ(TypeParam::GetCore(), core);

    // A second library for another core is refused; the first stays in force.
    CMesk otherCore;
    EXPECT_FALSE(TypeParam::Create(&otherCore));
    EXPECT_EQ(TypeParam::GetCore(), core);
    EXPECT_EQ(TypeParam::GetInstance(), registered);

    const std::weak_ptr<IObjectLibrary> watched = registered;
    EXPECT_EQ(watched.use_count(), 2);
    DestroyMeskEngine();
    // The core held the only other owner.
    EXPECT_EQ(watched.use_count(), 1);
    EXPECT_EQ(TypeParam::GetCore(), core);
}

TYPED_TEST(ModuleObjectLibrary, TheCoresTeardownEndsTheLibrary)
{
    IMesk* core = this->CreateDemoEngine();
    ASSERT_NE(core, nullptr) << GetStartupFailureText();
    SModuleLibraryCase<TypeParam>::RegisterAsTheApplicationDoes(core);
    ASSERT_EQ(TypeParam::GetCore(), core);

    DestroyMeskEngine();
    EXPECT_FALSE(TypeParam::GetInstance());
    EXPECT_EQ(TypeParam::GetCore(), nullptr);

    // A new engine takes a new library.
    IMesk* second = this->CreateDemoEngine();
    ASSERT_NE(second, nullptr) << GetStartupFailureText();
    std::shared_ptr<TypeParam> library = TypeParam::Create(second);
    ASSERT_TRUE(library);
    EXPECT_EQ(TypeParam::GetCore(), second);
    library.reset();
    EXPECT_EQ(TypeParam::GetCore(), nullptr);
}

// The game module's minigames and their pieces, not built yet: none.
const std::set<std::string> kPendingGameClasses = {};

TEST(ExternalObjectsLibraryClasses, EveryListedClassIsBuiltOrPending)
{
    const std::vector<std::string>& listed = ExternalObjectsLibrary::GetClassNames();
    EXPECT_EQ(listed.size(), 15u);
    EXPECT_EQ(listed.front(), "CLockPiece");
    EXPECT_EQ(listed.back(), "CVXCollectMoneyMinigame");
    Kelvo::Test::ExpectListedClassesBuiltOrPending(listed, kPendingGameClasses);
}

// The game module's registration table, the two sample classes first.
TEST(GameModuleClasses, TheClassesTakeTheirTypeNumbersInTableOrder)
{
    Kelvo::Test::ExpectTypeNumbersInTableOrder({
        "CMyHierarchyObject", "CMyPanel", "CCycleSlot", "CCycleScenario", "CCyclePath", "CCycleMinigame",
        "CLockPiece", "CLockMinigame", "CRotatingGears_Gear", "CRotatingGearsMinigame", "CWreckAngelMinigame",
        "CWreckAngelNotifier", "CWreckAngelObject", "CVXCircuitConnector", "CVXCircuitFragment",
        "CVXCircuitMinigame", "CVXCollectMoneyMinigame",
    });
}

} // namespace
} // namespace Kelvo
