#include "tests/game/items2/ItemsV2TestSupport.h"

#include "core/reflection/Property.h"
#include "game/items2/ItemV2CurveFlight.h"
#include "game/project/Project.h"
#include "game/project/interface/IKelvoApp.h"

#include <cmath>

namespace Kelvo::Test {
namespace {

class ItemV2CurveFlightTest : public ItemsV2Fixture
{
protected:
    void SetUp() override
    {
        ItemsV2Fixture::SetUp();
        // An owner at the screen's origin: its space is the screen's.
        m_Owner = MakeOwner("Origin", {0.0f, 0.0f});
        m_Widget = Held(MakeDef("Def"), m_Owner)->GetWidget(false);
        ASSERT_TRUE(m_Widget);
    }

    std::shared_ptr<CItemV2CurveFlight> Flight()
    {
        return std::dynamic_pointer_cast<CItemV2CurveFlight>(m_Widget->GetAnimation());
    }
    std::shared_ptr<CItemV2CurveFlight> LooseFlight(const std::string& name)
    {
        return Make<CItemV2CurveFlight>(name, "CItemV2CurveFlight");
    }

    std::shared_ptr<CItemV2Owner> m_Owner;
    std::shared_ptr<CItemV2Widget> m_Widget;
};

TEST_F(ItemV2CurveFlightTest, TheWidgetFliesAt500PixelsASecondAndNeverFasterThanAThirdOfASecond)
{
    struct Case
    {
        float fromY;
        float speed;
    };
    // Straight down from above the screen: the side bulge leaves the screen
    // at the first sample of every attempt, so the straight line counts.
    const Case cases[] = {{-1500.0f, 1.0f / 3.0f}, {-1000.0f, 0.5f}, {-100.0f, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromY);
        m_Widget->SetPosition({0.0f, c.fromY});
        m_Widget->FlyBack();
        auto flight = Flight();
        ASSERT_TRUE(flight);
        EXPECT_FLOAT_EQ(flight->GetDistance(), -c.fromY);
        EXPECT_FLOAT_EQ(flight->GetProgressSpeed(), c.speed);
        const float seconds = 1.0f / c.speed;
        Step(seconds * 0.95f);
        EXPECT_TRUE(m_Widget->IsItemFlying());
        Step(seconds * 0.1f);
        EXPECT_FALSE(m_Widget->IsItemFlying());
        EXPECT_EQ(m_Widget->GetPosition(), (vec2{0.0f, 0.0f}));
    }
}

TEST_F(ItemV2CurveFlightTest, AFlightWithoutLengthStaysPutWhileScaleAndRotationEase)
{
    m_Widget->SetScale({3.0f, 3.0f});
    m_Widget->SetRotation(90.0f);
    m_Widget->FlyBack();
    auto flight = Flight();
    ASSERT_TRUE(flight);
    EXPECT_EQ(flight->GetDistance(), 0.0f);
    EXPECT_EQ(flight->GetProgressSpeed(), 3.0f);
    for (const vec2& point : flight->GetControlPoints())
        EXPECT_EQ(point, (vec2{0.0f, 0.0f}));

    flight->Update(1.0f / 6.0f);
    EXPECT_EQ(m_Widget->GetPosition(), (vec2{0.0f, 0.0f}));
    EXPECT_NEAR(m_Widget->GetScale().x, 2.0f, 1e-5f) << "half way on the ease";
    EXPECT_NEAR(m_Widget->GetRotation(), 45.0f, 1e-4f) << "turning to 0";
    EXPECT_FALSE(flight->IsFinished());
}

TEST_F(ItemV2CurveFlightTest, TheLastStepLandsExactlyOnTheDestination)
{
    auto flight = LooseFlight("Flight");
    m_Widget->SetPosition({37.25f, 11.5f});
    ASSERT_TRUE(flight->Start(m_Widget, 15.0f, {2.0f, 2.0f}, {413.3f, 207.7f}));
    flight->SetProgressSpeed(3.0f);
    flight->Update(0.2f);
    EXPECT_NE(m_Widget->GetPosition(), (vec2{413.3f, 207.7f}));
    flight->Update(5.0f);
    EXPECT_TRUE(flight->IsFinished());
    EXPECT_EQ(flight->GetProgress(), 1.0f);
    EXPECT_EQ(m_Widget->GetPosition(), (vec2{413.3f, 207.7f}));
    // Scale and rotation keep the last eased step's values.
    EXPECT_LT(m_Widget->GetScale().x, 2.0f);
    EXPECT_LT(m_Widget->GetRotation(), 15.0f);

    EXPECT_FALSE(flight->Start(nullptr, 0.0f, {1.0f, 1.0f}, {}));
    EXPECT_FALSE(flight->StartToTarget(m_Widget, 0.0f, {1.0f, 1.0f}, nullptr));
}

TEST_F(ItemV2CurveFlightTest, TheBulgeShrinksUntilThePathStaysAboveTheScreensBottom)
{
    struct Case
    {
        float y;
        int attempt;
    };
    // A flight to the right bulges towards +y; above the screen it is never cut.
    const Case cases[] = {{700.0f, 5}, {0.0f, 0}, {-500.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        auto flight = LooseFlight("Flight" + std::to_string(int(c.y)));
        m_Widget->SetPosition({100.0f, c.y});
        ASSERT_TRUE(flight->Start(m_Widget, 0.0f, {1.0f, 1.0f}, {900.0f, c.y}));
        const float amplitude = 800.0f * std::pow(0.75f, float(c.attempt)) * 2.5f;
        const auto& points = flight->GetControlPoints();
        EXPECT_NEAR(points[0].y, c.y - amplitude, 0.01f);
        EXPECT_NEAR(points[3].y, c.y - amplitude, 0.01f);
        EXPECT_NEAR(points[0].x, 100.0f - 800.0f / 3.0f, 0.01f);
        float length = 0.0f;
        vec2 previous = points[1];
        for (int i = 1; i <= 9; ++i) {
            const vec2 p = vec2::CatmullRom(points[0], points[1], points[2], points[3], float(i) * 0.1f);
            EXPECT_LE(p.y, 768.0f);
            length += vec2::Distance(p, previous);
            previous = p;
        }
        EXPECT_NEAR(flight->GetDistance(), length, 0.01f) << "the sampled chords, not the straight line";
        EXPECT_GT(flight->GetDistance(), 800.0f * 0.9f);
    }
}

// A host whose desktop the test chooses.
class CFlightDesktopHost : public IKelvoApp
{
public:
    bool GetDesktopMetrics(SDesktopMetrics& metrics) override
    {
        metrics = m_Metrics;
        return true;
    }
    SDesktopMetrics m_Metrics;
};

// The screen the flight stays on is the one the game's own project shows:
// a widescreen project on a 4:3 desktop is shown 1024 wide, whatever its
// "Native Resolution" says. Straight up near x = 1020 the path bulges to +x
// by about 94 pixels: on a 1024 wide screen every bulge leaves it, and the
// chords up to the failing sample of the last attempt are the distance; 1280
// or 1366 wide the first bulge fits.
TEST_F(ItemV2CurveFlightTest, TheScreenIsAsWideAsTheGamesProjectShowsIt)
{
    std::shared_ptr<CHierarchy> projectMap = CHierarchy::Create(false);
    auto project = std::dynamic_pointer_cast<CProject>(projectMap->CreateObject("Game", CProject::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(project);
    CFlightDesktopHost host;
    project->SetHost(&host);
    m_Map->SetProject(project);
    struct Case
    {
        const char* widescreen;
        const char* nativeResolution;
        SDesktopMetrics desktop;
        bool whole;
    };
    const Case cases[] = {
        {"1", "2", {1600, 1200, 1600, 1200}, false},
        {"1", "2", {1024, 768, 1024, 768}, false},
        {"0", "2", {1920, 1080, 1920, 1080}, false},
        {"1", "2", {1920, 1080, 1920, 1080}, true},
        {"1", "0", {1920, 1080, 1920, 1080}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("widescreen ") + c.widescreen + ", native " + c.nativeResolution + ", desktop " +
                     std::to_string(c.desktop.screenWidth) + " x " + std::to_string(c.desktop.screenHeight));
        project->FindProperty("Widescreen Project", "")->SetText(c.widescreen);
        project->FindProperty("Native Resolution", "")->SetText(c.nativeResolution);
        host.m_Metrics = c.desktop;
        auto flight = LooseFlight(std::string("Up") + c.widescreen + c.nativeResolution +
                                  std::to_string(c.desktop.screenWidth));
        m_Widget->SetPosition({1020.0f, 300.0f});
        ASSERT_TRUE(flight->Start(m_Widget, 0.0f, {1.0f, 1.0f}, {1020.0f, 0.0f}));
        if (c.whole) {
            EXPECT_GT(flight->GetDistance(), 300.0f);
            EXPECT_NEAR(flight->GetControlPoints()[0].x, 1020.0f - 750.0f, 0.01f);
        } else {
            EXPECT_GT(flight->GetDistance(), 0.0f);
            EXPECT_LT(flight->GetDistance(), 50.0f);
            EXPECT_NEAR(flight->GetControlPoints()[0].x, 1020.0f - 750.0f * std::pow(0.75f, 9.0f), 0.01f)
                << "every bulge left the screen";
        }
    }
    m_Map->SetProject(m_Project);
    project->SetHost(nullptr);
    project.reset();
    projectMap->Clear();
}

TEST_F(ItemV2CurveFlightTest, AMovingTargetIsFollowedToItsLastGlobalPosition)
{
    auto target = Make<CHierarchyObject2D>("Target", "CHierarchyObject2D");
    target->SetPosition({500.0f, 100.0f});
    auto flight = LooseFlight("Flight");
    ASSERT_TRUE(flight->StartToTarget(m_Widget, 0.0f, {1.0f, 1.0f}, target));
    flight->Update(0.3f);
    target->SetPosition({650.0f, 40.0f});
    flight->Update(0.3f);
    EXPECT_EQ(flight->GetControlPoints()[2], (vec2{650.0f, 40.0f}));
    flight->Update(1.0f);
    EXPECT_EQ(m_Widget->GetPosition(), (vec2{650.0f, 40.0f}));
}

TEST_F(ItemV2CurveFlightTest, SinusMultiplerChangesNothingInTheMotion)
{
    std::vector<vec2> paths[2];
    for (int run = 0; run < 2; ++run) {
        auto flight = LooseFlight("Flight" + std::to_string(run));
        if (run == 1)
            flight->FindProperty("Sinus Multipler", "")->SetFloat(7.5f);
        m_Widget->SetPosition({20.0f, 30.0f});
        ASSERT_TRUE(flight->Start(m_Widget, 0.0f, {1.0f, 1.0f}, {300.0f, 200.0f}));
        for (int i = 0; i < 6; ++i) {
            flight->Update(0.2f);
            paths[run].push_back(m_Widget->GetPosition());
        }
    }
    EXPECT_EQ(paths[0], paths[1]);
}

TEST_F(ItemV2CurveFlightTest, AnAnimationWhoseWidgetIsGoneFinishesOnItsNextUpdate)
{
    auto flight = LooseFlight("Flight");
    m_Widget->SetPosition({100.0f, 100.0f});
    ASSERT_TRUE(flight->Start(m_Widget, 0.0f, {1.0f, 1.0f}, {0.0f, 0.0f}));
    m_Map->RemoveObject(m_Owner);
    m_Widget.reset();
    flight->Update(0.01f);
    EXPECT_TRUE(flight->IsFinished());
    EXPECT_EQ(flight->GetProgress(), 0.0f);
}

} // namespace
} // namespace Kelvo::Test
