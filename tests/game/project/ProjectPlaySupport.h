// A play over the project's own frames as a player meets the game: the
// program started and the game entered from its menu's "Continue", where
// the save left off or at the first room; a quit that saves as the program
// closes, and a continue after it; the main menu and back.
#pragma once

#include "tests/game/project/ProjectFlowTestSupport.h"
#include "tests/support/FrameBreaks.h"
#include "tests/support/PlayScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Kelvo::Test {

template <class Base>
class ProjectPlayTest : public Base
{
protected:
    static constexpr double kPlayFrameSeconds = 0.02;

    // The menu outside the contents whose "Continue" enters the first room.
    void WriteMenu(const std::shared_ptr<CProject_Hierarchy>& firstRoom)
    {
        m_FirstRoom = firstRoom;
        m_Menu = this->template Node<CProject_Hierarchy>("Menu", "CProject_Hierarchy", this->m_Project,
                                                         "playmenu.meskmap");
        this->SetBool(m_Menu, "Is Main Menu", true);
        this->WriteFlowMap("playmenu.meskmap", {{"Continue", firstRoom, true}});
        this->Player();
        this->SetStart(m_Menu);
    }
    void StartAndPlay()
    {
        this->Start();
        ASSERT_EQ(this->CurrentName(), "Menu");
        this->Activate("Continue");
        for (int frame = 0; frame < 10 && this->CurrentName() == "Menu"; ++frame)
            this->Frame(0.0);
        ASSERT_NE(this->CurrentName(), "Menu");
    }
    // The player quits, which saves the game, and starts the program again
    // to continue; then takes again what the quit dropped.
    void QuitAndContinue()
    {
        this->m_Project->Shutdown(false);
        this->m_Main->Unload();
        StartAndPlay();
        if (m_TakenAgain)
            m_TakenAgain();
    }
    // The player goes to the main menu from the game, as the in-game menu's
    // switch there does (which saves), and continues.
    void ToTheMenuAndBack()
    {
        // What runs as the player goes (a fade, say) plays out.
        this->m_Project->SetPendingTarget(m_Menu);
        for (int frame = 0; frame < 200 && this->CurrentName() != "Menu"; ++frame)
            this->Frame(kPlayFrameSeconds);
        ASSERT_EQ(this->CurrentName(), "Menu");
        this->Activate("Continue");
        for (int frame = 0; frame < 10 && this->CurrentName() == "Menu"; ++frame)
            this->Frame(0.0);
        ASSERT_NE(this->CurrentName(), "Menu");
        if (m_TakenAgain)
            m_TakenAgain();
    }
    // A new game: the program started with no save.
    void StartAfresh()
    {
        this->m_Project->Shutdown(false);
        this->m_Main->Unload();
        for (const char* name : {"Save_01", "Save_01_bak"})
            std::filesystem::remove(this->SaveFile(name));
        m_TakenAgain = {};
        StartAndPlay();
        ASSERT_EQ(this->CurrentName(), m_FirstRoom->GetName());
    }
    void PlayFrame()
    {
        this->Frame(kPlayFrameSeconds);
        m_Frames.Played();
    }
    CHierarchy& PlayMap()
    {
        auto map = std::dynamic_pointer_cast<CHierarchy>(this->m_Project->GetCurrentHierarchy());
        return map ? *map : *m_Empty;
    }
    CPlayHost Host()
    {
        CPlayHost host([this] { PlayFrame(); }, [this] { QuitAndContinue(); },
                       [this]() -> CHierarchy& { return PlayMap(); }, [this] { ToTheMenuAndBack(); });
        host.CountFrames(m_Frames);
        return host;
    }

    std::shared_ptr<CProject_Hierarchy> m_Menu;
    std::shared_ptr<CProject_Hierarchy> m_FirstRoom;
    // What the player takes again when a quit has dropped it.
    std::function<void()> m_TakenAgain;
    CPlayedFrames m_Frames;
    std::shared_ptr<CHierarchy> m_Empty = CHierarchy::Create(false);
};

} // namespace Kelvo::Test
