// The engine core as the data-service tests need it: installed as the
// process-wide core with the engine's XML reader and writer, a file system
// over a temporary data folder, and settable configuration, game variables
// and load information. Everything is removed again at the end.
#pragma once

#include "core/engine/IJSONManager.h"
#include "core/engine/JSONManager.h"
#include "core/engine/Mesk.h"
#include "core/engine/MeskServices.h"
#include "core/engine/XMLNodeEx.h"
#include "core/filesystem/FileSystem.h"
#include "tests/core/filesystem/FileSystemTestHost.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {

class CEngineTestCore
{
public:
    CEngineTestCore()
    {
        SMeskFactories& factories = MeskFactories();
        factories.m_CreateXMLNode = [] { return std::make_shared<CXMLNodeEx>(); };
        factories.m_OpenXMLParser = [](std::shared_ptr<IStreamReader> stream) {
            auto parser = std::make_shared<CXMLSaxParser>();
            return parser->Open(stream, 0) ? parser : nullptr;
        };
        m_Host->m_Config->m_Values["FileSystem.RootPaths"] = m_Folder / "Game";
        MeskServices().m_Config = m_Host->m_Config;
        SetMeskInstance(&m_Core);
    }
    ~CEngineTestCore()
    {
        SetMeskInstance(nullptr);
        MeskServices() = SMeskServices();
        MeskFactories() = SMeskFactories();
    }
    CEngineTestCore(const CEngineTestCore&) = delete;
    CEngineTestCore& operator=(const CEngineTestCore&) = delete;

    // A file in the game's data folder; call StartFileSystem afterwards.
    std::string WriteData(const std::string& name, const std::string& bytes)
    {
        return m_Folder.Write("Game/" + name, bytes);
    }
    std::string ReadData(const std::string& name) const { return TempFolder::Read(m_Folder / ("Game/" + name)); }

    // (Re)builds the file map over the data folder.
    void StartFileSystem()
    {
        auto files = std::make_shared<CFileSystem>(m_Host);
        EXPECT_TRUE(files->Initialize(false, false));
        MeskServices().m_FileSystem = files;
    }

    // "game.json" with the given text as the game variables.
    void SetGameVariables(const std::string& json)
    {
        MeskServices().m_JSONManager =
            std::make_shared<CJSONManager>(nullptr, m_Folder.Write("game.json", json));
    }

    void SetConfig(const std::string& key, const std::string& value) { m_Host->m_Config->m_Values[key] = value; }

    TempFolder m_Folder;
    std::shared_ptr<CTestFileSystemHost> m_Host = std::make_shared<CTestFileSystemHost>();
    CMesk m_Core;
};

} // namespace Kelvo::Test
