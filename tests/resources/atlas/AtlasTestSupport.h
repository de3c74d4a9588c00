// An engine core for the atlas and image description tests: a configuration,
// an in-memory file system with a current language, load information and the
// engine's XML readers.
#pragma once

#include "core/engine/LoadInfo.h"
#include "core/engine/XMLNodeEx.h"
#include "core/engine/XMLSaxParser.h"
#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/MeskServices.h"
#include "core/filesystem/MemoryStream.h"
#include "tests/core/filesystem/FileSystemTestHost.h"
#include "tests/support/MemoryFileSystem.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {

class CLanguageFileSystem : public CMemoryFileSystem
{
public:
    const std::string& GetLanguage() override { return m_Language; }
    std::string m_Language = "en";
};

class ResourceCoreTest : public ::testing::Test
{
protected:
    ResourceCoreTest()
    {
        MeskServices().m_Config = m_Config;
        MeskServices().m_FileSystem = m_Files;
        MeskFactories().m_LoadXMLNode = [](std::shared_ptr<IStreamReader> stream) -> std::shared_ptr<IXMLNode> {
            auto node = std::make_shared<CXMLNodeEx>();
            node->Load(stream, 0);
            return node;
        };
        MeskFactories().m_OpenXMLParser = [](std::shared_ptr<IStreamReader> stream) -> std::shared_ptr<CXMLSaxParser> {
            auto parser = std::make_shared<CXMLSaxParser>();
            return parser->Open(stream, 0) ? parser : nullptr;
        };
        SetMeskInstance(&m_Core);
    }
    ~ResourceCoreTest() override
    {
        SetMeskInstance(nullptr);
        MeskServices() = SMeskServices();
        MeskFactories() = SMeskFactories();
    }

    void Data(const std::string& name, const std::string& bytes)
    {
        m_Files->File(name).assign(bytes.begin(), bytes.end());
    }

    // Load information for the device "windows" with the package lists given.
    void LoadInfo(const std::string& packages, const std::string& localized)
    {
        const std::string xml = "<loadinfo><languages><lang name=\"de\" packs=\"x\"/></languages>"
                                "<device name=\"windows\" packages=\"" +
                                packages + "\" loc_packages=\"" + localized + "\"/></loadinfo>";
        auto root = std::make_shared<CXMLNodeEx>();
        root->Load(std::make_shared<CMemoryStreamReader>(xml.data(), static_cast<uint32_t>(xml.size())), 0);
        auto info = std::make_shared<CLoadInfo>([](std::string& name) {
            name = "windows";
            return true;
        });
        ASSERT_TRUE(info->ParseXml(root));
        m_Core.SetLoadInfo(info);
    }

    std::shared_ptr<CTestConfig> m_Config = std::make_shared<CTestConfig>();
    std::shared_ptr<CLanguageFileSystem> m_Files = std::make_shared<CLanguageFileSystem>();
    CMesk m_Core;
};

} // namespace Kelvo::Test
