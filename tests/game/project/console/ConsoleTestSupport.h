// The developer console's tests: a renderer that makes the graphics layer's
// own drawables into a default scene of its own (text rows with a line
// spacing the test sets, charts that note their set-up), and a console
// browsing a small map under a core with files.
#pragma once

#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/RTTISystem.h"
#include "game/project/console/Console.h"
#include "graphics/GfxChart2D.h"
#include "graphics/GfxImage2D.h"
#include "graphics/GfxScene2D.h"
#include "graphics/GfxText2D.h"
#include "graphics/interface/IGfxRenderer.h"
#include "tests/core/engine/CoreWithFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {

class CSpacedText : public CGfxText2D
{
public:
    explicit CSpacedText(float spacing) : m_Spacing(spacing) {}
    float GetFontLineSpacing() override { return m_Spacing; }

private:
    float m_Spacing;
};

// Notes the series and samples it is set up with.
class CNotingChart : public CGfxChart2D
{
public:
    bool Setup(std::uint32_t seriesCount, std::uint32_t sampleCount) override
    {
        m_SeriesCount = seriesCount;
        m_SampleCount = sampleCount;
        return CGfxChart2D::Setup(seriesCount, sampleCount);
    }
    bool Advance(std::uint32_t count) override
    {
        m_Advanced += count;
        return CGfxChart2D::Advance(count);
    }

    std::uint32_t m_SeriesCount = 0;
    std::uint32_t m_SampleCount = 0;
    std::uint32_t m_Advanced = 0;
};

class CConsoleRenderer : public IGfxRenderer
{
public:
    std::shared_ptr<IGfxImage2D> CreateImage2D() override
    {
        return Made() ? std::make_shared<CGfxImage2D>() : nullptr;
    }
    std::shared_ptr<IGfxText2D> CreateText2D() override
    {
        return Made() ? std::make_shared<CSpacedText>(m_LineSpacing) : nullptr;
    }
    std::shared_ptr<IGfxChart2D> CreateChart2D() override
    {
        if (!Made())
            return {};
        m_Chart = std::make_shared<CNotingChart>();
        return m_Chart;
    }
    std::shared_ptr<IGfxScene2D> GetDefaultScene() override { return m_Scene; }
    bool ExecuteCommand(const std::string& line) override
    {
        m_Commands.push_back(line);
        return false;
    }
    bool FreeUnusedResources(bool textureCacheToo) override
    {
        m_Frees.push_back(textureCacheToo);
        return true;
    }
    std::shared_ptr<IGfxCustom2D> CreateCustom2D() override { return {}; }
    void DrawCapturedBitmap() override {}
    bool SetFullscreen(bool) override { return false; }
    void RequestScreenshot() override {}
    void SetBorderObject(std::shared_ptr<IGfxObject>) override {}
    void SetBorderOffset(const vec2&) override {}
    std::shared_ptr<IGfxImage> GetImage(const std::string&) override { return {}; }
    bool Shutdown() override { return true; }
    void DrawDebugText(const std::string&, const color&) override {}

    // The living drawables the default scene lists.
    size_t LiveObjects()
    {
        if (!m_Scene)
            return 0;
        m_Scene->PurgeObjects();
        return m_Scene->GetObjectCount();
    }

    std::shared_ptr<CGfxScene2D> m_Scene = std::make_shared<CGfxScene2D>();
    float m_LineSpacing = 10.0f;
    // The drawable of this number (0 the first) is not made; -1: all are.
    int m_FailAt = -1;
    int m_Made = 0;
    std::shared_ptr<CNotingChart> m_Chart;
    std::vector<std::string> m_Commands;
    std::vector<bool> m_Frees;

private:
    bool Made() { return m_Made++ != m_FailAt; }
};

// A console over a map whose root is "root"; open, its cursor on the root.
class ConsoleTest : public CoreWithFiles
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CollectTypes());
        Data("marker.txt", "data");
        Start();
        MeskServices().m_Renderer = m_Renderer;
        m_Root = m_Map->GetRoot();
        ASSERT_EQ(m_Root->GetName(), "root");
        m_Console = CConsole::GetInstance();
        m_Console->SetHierarchy(m_Map);
        m_Console->SetOpen(true);
    }
    void TearDown() override
    {
        CConsole::ReleaseInstance();
        m_Map->Clear();
    }

    std::shared_ptr<CHierarchyObject> Make(const std::string& name, const std::shared_ptr<CHierarchyObject>& parent,
                                           const std::string& className = "CHierarchyObject")
    {
        std::shared_ptr<CHierarchyObject> object = m_Map->CreateObjectEx(name, className, parent);
        EXPECT_TRUE(object) << name;
        return object;
    }
    // The texts of the output lines, oldest first.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const SConsoleLine& line : m_Console->GetLines())
            texts.push_back(line.m_Text);
        return texts;
    }
    std::string CursorName() const
    {
        std::shared_ptr<CHierarchyObject> cursor = m_Console->GetCursor();
        return cursor ? cursor->GetFullName() : "-";
    }
    // Runs the lines and answers the output they added.
    std::vector<std::string> Run(std::initializer_list<const char*> lines)
    {
        const size_t before = m_Console->GetLines().size();
        for (const char* line : lines)
            m_Console->Execute(line);
        std::vector<std::string> texts = Texts();
        return {texts.begin() + static_cast<std::ptrdiff_t>(std::min(before, texts.size())), texts.end()};
    }

    std::shared_ptr<CConsoleRenderer> m_Renderer = std::make_shared<CConsoleRenderer>();
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
    std::shared_ptr<CHierarchyObject> m_Root;
    std::shared_ptr<CConsole> m_Console;
};

} // namespace Kelvo::Test
