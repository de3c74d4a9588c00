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
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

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

    // Null when creation fails; the start-up failure text tells why. A
    // further folder of the test's, when given, is searched after the demo's.
    static IMesk* CreateDemoEngine(const std::string& extraFolder = {})
    {
        const std::string demo = SourceDir() + "/demo";
        const std::string config = demo + "/kelvo";
        const std::string roots = demo + "/Game" + (extraFolder.empty() ? "" : ";" + extraFolder);
        SMeskEngineRecord record;
        record.m_ConfigFileName = config.c_str();
        record.m_RootPaths = roots.c_str();
        return CreateMeskEngine(record);
    }
    // The demo's engine with a 160 x 96 picture of that name in the test's
    // folder; null when the picture cannot be written or creation fails.
    static IMesk* CreateDemoEngineWithPicture(const std::string& folder, const std::string& name)
    {
        const std::vector<std::uint8_t> picture = TestDataBytes("png_bench/sprite_button.png");
        std::ofstream file(folder + "/" + name, std::ios::binary);
        file.write(reinterpret_cast<const char*>(picture.data()), static_cast<std::streamsize>(picture.size()));
        file.close();
        if (picture.empty() || !file)
            return nullptr;
        return CreateDemoEngine(folder);
    }
};

} // namespace Kelvo::Test
