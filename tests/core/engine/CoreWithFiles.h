// A core over a real file system on a temporary "Game" folder: the test writes
// data files, starts the file system and calls the core. The core's XML
// factories use the engine's reader; everything else is left empty.
#pragma once

#include "core/engine/DeviceTypeInfo.h"
#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/MeskServices.h"
#include "core/engine/XMLNodeEx.h"
#include "core/filesystem/FileSystem.h"
#include "tests/core/filesystem/FileSystemTestHost.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {

class CoreWithFiles : public ::testing::Test
{
protected:
    CoreWithFiles()
    {
        m_Host->m_Config->m_Values["FileSystem.RootPaths"] = m_Folder / "Game";
        m_Host->m_Config->m_Values["CURRENT_LANGUAGE"] = "en";
        MeskServices().m_Config = m_Host->m_Config;
        MeskFactories().m_LoadXMLNode = [](std::shared_ptr<IStreamReader> stream) -> std::shared_ptr<IXMLNode> {
            auto node = std::make_shared<CXMLNodeEx>();
            node->Load(stream, 0);
            return node;
        };
        SetMeskInstance(&m_Core);
    }
    ~CoreWithFiles() override
    {
        SetMeskInstance(nullptr);
        MeskServices() = SMeskServices();
        MeskFactories() = SMeskFactories();
    }

    // A data file below Game/ (or another data folder given in the path).
    void Data(const std::string& name, const std::string& bytes, const std::string& folder = "Game")
    {
        m_Folder.Write(folder + "/" + name, bytes);
    }

    // Maps what the test wrote; call after writing the data.
    CFileSystem& Start()
    {
        m_FileSystem = std::make_shared<CFileSystem>(m_Host);
        EXPECT_TRUE(m_FileSystem->Initialize(false, false));
        MeskServices().m_FileSystem = m_FileSystem;
        return *m_FileSystem;
    }

    void Device(const char* name, int platform = 0)
    {
        m_Core.SetDeviceTypeInfo(CDeviceTypeInfo::Create(100, name, name, {{1024, 768, 1.0f}}, platform));
    }

    TempFolder m_Folder;
    std::shared_ptr<CTestFileSystemHost> m_Host = std::make_shared<CTestFileSystemHost>();
    std::shared_ptr<CFileSystem> m_FileSystem;
    CMesk m_Core;
};

} // namespace Kelvo::Test
