// Tests that run the engine as the program starts it: the subsystems
// installed from the program's list and the core created on the demo game's
// configuration and data. The engine, the installed slots and the services go
// with the fixture.
#pragma once

#include "core/engine/creation/MeskEngine.h"
#include "core/engine/interface/MeskServices.h"
#include "game_module/Subsystems.h"
#include "tests/support/InstalledSlots.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <string>

namespace Kelvo::Test {

class CDemoEngineTest : public ::testing::Test
{
protected:
    CDemoEngineTest() { InstallSubsystems(); }
    ~CDemoEngineTest() override
    {
        DestroyMeskEngine();
        ClearInstalledSlots();
        MeskServices() = SMeskServices();
    }

    // Null when creation fails; the start-up failure text tells why.
    static IMesk* CreateDemoEngine()
    {
        const std::string demo = SourceDir() + "/demo";
        const std::string config = demo + "/kelvo";
        const std::string root = demo + "/Game";
        SMeskEngineRecord record;
        record.m_ConfigFileName = config.c_str();
        record.m_RootPaths = root.c_str();
        return CreateMeskEngine(record);
    }
};

} // namespace Kelvo::Test
