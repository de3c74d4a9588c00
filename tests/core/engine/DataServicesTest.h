// CoreWithFiles with the engine's XML writer and pull parser behind the
// core's factories too, and helpers for game variables, settings and reading
// data files back.
#pragma once

#include "core/engine/JSONManager.h"
#include "tests/core/engine/CoreWithFiles.h"

namespace Kelvo::Test {

class DataServicesTest : public CoreWithFiles
{
protected:
    DataServicesTest()
    {
        SMeskFactories& factories = MeskFactories();
        factories.m_CreateXMLNode = [] { return std::make_shared<CXMLNodeEx>(); };
        factories.m_OpenXMLParser = [](std::shared_ptr<IStreamReader> stream) {
            auto parser = std::make_shared<CXMLSaxParser>();
            return parser->Open(stream, 0) ? parser : nullptr;
        };
    }

    std::string ReadData(const std::string& name) const { return TempFolder::Read(m_Folder / ("Game/" + name)); }

    // "game.json" with the given text as the game variables.
    void SetGameVariables(const std::string& json)
    {
        MeskServices().m_JSONManager = std::make_shared<CJSONManager>(nullptr, m_Folder.Write("game.json", json));
    }

    void SetConfig(const std::string& key, const std::string& value) { m_Host->m_Config->m_Values[key] = value; }
};

} // namespace Kelvo::Test
