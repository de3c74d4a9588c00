// The game flow over real map files: project nodes, maps holding switchers
// that lead to those nodes (and fader scenarios), the input service and
// renderer doubles the frame talks to, and the project started as the
// application starts it.
#pragma once

#include "core/filesystem/PackageFormat.h"
#include "core/reflection/GuidUtils.h"
#include "core/reflection/Trigger.h"
#include "game/objects/HierarchySwitcher.h"
#include "game/project/interface/IKelvoApp.h"
#include "graphics/interface/IGfxRenderer.h"
#include "scenario/FaderScenario.h"
#include "scenario/Track.h"
#include "scenario/ValueKeys.h"
#include "tests/game/project/GameContentTestSupport.h"
#include "tests/support/InputServiceDouble.h"

#include <functional>
#include <string>
#include <vector>

namespace Kelvo::Test {

// Counts the frame captures and answers the rest as a renderer without a device.
class CFlowRenderer : public IGfxRenderer
{
public:
    std::shared_ptr<IGfxImage2D> CreateImage2D() override { return {}; }
    std::shared_ptr<IGfxCustom2D> CreateCustom2D() override { return {}; }
    bool FreeUnusedResources(bool) override { return true; }
    void DrawCapturedBitmap() override {}
    bool SetFullscreen(bool) override { return false; }
    void RequestScreenshot() override {}
    void RequestFrameCapture() override { ++m_Captures; }
    void SetBorderObject(std::shared_ptr<IGfxObject>) override {}
    void SetBorderOffset(const vec2&) override {}
    std::shared_ptr<IGfxImage> GetImage(const std::string&) override { return {}; }
    bool Shutdown() override { return true; }
    void DrawDebugText(const std::string&, const color&) override {}

    int m_Captures = 0;
};

// The application as the project sees it: counts the close requests.
class CFlowHost : public IKelvoApp
{
public:
    void RequestClose() override { ++m_CloseRequests; }

    int m_CloseRequests = 0;
};

// What a map file holds: switchers to nodes, plain objects and a fader.
struct SFlowSwitcher
{
    std::string m_Name;
    std::shared_ptr<CHierarchyObject> m_Target;
    bool m_NoFade = false;
    // A registered class of its own, e.g. a back or exit-game switcher.
    std::string m_ClassName = "CHierarchySwitcher";
};

struct SFlowFader
{
    int m_Direction = 1;
    int m_Type = 0;
    float m_Seconds = 1.0f;
};

class ProjectFlowTest : public GameContentTest
{
protected:
    ProjectFlowTest()
    {
        // Saving is on, as the built-in configuration has it.
        m_Host->m_Config->m_Values["USE_SAVE"] = "1";
    }
    void SetUp() override
    {
        GameContentTest::SetUp();
        m_Input->source = std::make_shared<test::FakeSource>();
        MeskServices().m_Input = m_Input;
        MeskServices().m_Renderer = m_Renderer;
        // The profile folder of the profile tests: Maker/Game/SE.
        SetStringProperty(m_Project, "Company name", "Maker");
        SetStringProperty(m_Project, "Game name", "Game");
        SetBool(m_Project, "is_ce", false);
    }
    void TearDown() override
    {
        m_Project->Shutdown(false);
        for (int32_t type = 0; type < 3; ++type)
            if (std::shared_ptr<CProject_GameContent> content = m_Project->GetGameContent(type))
                content->Unload();
        GameContentTest::TearDown();
    }

    // A source map whose root holds the switchers, then the plain objects,
    // then the fader when one is given.
    void WriteFlowMap(const std::string& fileName, const std::vector<SFlowSwitcher>& switchers,
                      std::initializer_list<const char*> others = {}, const SFlowFader* fader = nullptr)
    {
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
        std::shared_ptr<CHierarchyObject> root = map->GetRoot();
        for (const SFlowSwitcher& spec : switchers) {
            std::shared_ptr<CHierarchyObject> switcher = map->CreateObjectEx(spec.m_Name, spec.m_ClassName, root);
            ASSERT_TRUE(switcher) << spec.m_Name;
            if (spec.m_Target)
                switcher->FindProperty("Target", "")->SetString(GuidToString(spec.m_Target->GetGUID()));
            if (spec.m_NoFade)
                switcher->FindProperty("NoFade", "")->SetBool(true);
        }
        for (const char* name : others)
            map->CreateObjectEx(name, "CHierarchyObject", root);
        if (fader) {
            std::shared_ptr<CHierarchyObject> scenario = map->CreateObjectEx("Fade", "CFaderScenario", root);
            scenario->FindProperty("Direction", "")->SetInt(fader->m_Direction);
            scenario->FindProperty("Type", "")->SetInt(fader->m_Type);
            auto track = map->CreateObject("Alpha", CTrack::GetStaticTypeInfo(), scenario);
            auto key = std::dynamic_pointer_cast<CKeyFloat>(
                map->CreateObject("End", CKeyFloat::GetStaticTypeInfo(), track));
            key->SetTimeOffset(fader->m_Seconds);
        }
        WriteMapFile(fileName, map);
    }
    // A source map whose objects the function makes below the root.
    void WriteBuiltMap(const std::string& fileName,
                       const std::function<void(CHierarchy&, const std::shared_ptr<CHierarchyObject>&)>& build)
    {
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
        build(*map, map->GetRoot());
        WriteMapFile(fileName, map);
    }
    // Writes the map's source form to the file and clears the map.
    void WriteMapFile(const std::string& fileName, const std::shared_ptr<CHierarchy>& map)
    {
        const std::vector<uint8_t> bytes = WriteMapForm(*map, EMapForm::Source);
        map->Clear();
        Data(fileName, std::string(bytes.begin(), bytes.end()));
        // The file system maps the files it found when it started.
        m_FileSystem->RebuildFileMap(nullptr);
    }
    static void Refer(const std::shared_ptr<CHierarchyObject>& object, const char* field,
                      const std::shared_ptr<CHierarchyObject>& target)
    {
        ASSERT_TRUE(object && target) << field;
        object->FindProperty(field, "")->SetString(GuidToString(target->GetGUID()));
    }

    static void SetStringProperty(const std::shared_ptr<CHierarchyObject>& object, const char* field,
                                  const std::string& value)
    {
        object->FindProperty(field, "")->SetString(value);
    }
    std::string SaveFile(const std::string& name) const { return ProfileFile(name + kPackageExtension); }
    void SetStart(const std::shared_ptr<CHierarchyObject>& node)
    {
        m_Project->FindProperty("StartUp Hierarchy", "")->SetString(GuidToString(node->GetGUID()));
    }
    // As the application starts the project.
    std::shared_ptr<IHierarchy> Start()
    {
        m_Project->SetHost(&m_App);
        m_Project->Initialize();
        return m_Project->LoadStartupHierarchy();
    }
    void Frame(double seconds = 0.02) { m_Project->Update(seconds); }
    std::string CurrentName() const
    {
        std::shared_ptr<CProject_Hierarchy> node = m_Project->GetCurrentNode();
        return node ? node->GetName() : "-";
    }
    // The object of the current map by path.
    std::shared_ptr<CHierarchyObject> Current(const std::string& path) const
    {
        std::shared_ptr<IHierarchy> map = m_Project->GetCurrentHierarchy();
        return map ? map->FindObjectByPath(path) : nullptr;
    }
    // Makes the switch of the current map's switcher due.
    void Activate(const std::string& switcher) const
    {
        std::shared_ptr<CHierarchyObject> object = Current(switcher);
        ASSERT_TRUE(object) << switcher;
        object->FindProperty("Active", "")->SetBool(true);
    }

    std::shared_ptr<test::FakeInput> m_Input = std::make_shared<test::FakeInput>();
    std::shared_ptr<CFlowRenderer> m_Renderer = std::make_shared<CFlowRenderer>();
    CFlowHost m_App;
};

} // namespace Kelvo::Test
