// A stand-in for the engine core as the file system sees it: a settable
// configuration, the real load information and game variables, and the
// recorded start-up failure text.
#pragma once

#include "core/engine/interface/IConfig.h"
#include "core/engine/JSONManager.h"
#include "core/engine/LoadInfo.h"
#include "core/engine/XMLNodeEx.h"
#include "core/filesystem/IFileSystemHost.h"

#include <fnmatch.h>
#include <map>

namespace Kelvo::Test {

class CTestConfig : public IConfig
{
public:
    std::map<std::string, std::string> m_Values;

    bool GetString(const std::string& key, std::string& value) const override
    {
        auto it = m_Values.find(key);
        if (it == m_Values.end() || it->second.empty())
            return false;
        value = it->second;
        return true;
    }
    bool GetBool(const std::string& key, bool& value) const override
    {
        int number = 0;
        if (!GetInt(key, number))
            return false;
        value = number != 0;
        return true;
    }
    bool GetDouble(const std::string&, double&) const override { return false; }
    bool GetFloat(const std::string& key, float& value) const override
    {
        std::string text;
        if (!GetString(key, text))
            return false;
        value = std::strtof(text.c_str(), nullptr);
        return true;
    }
    bool GetInt(const std::string& key, int& value) const override
    {
        std::string text;
        if (!GetString(key, text))
            return false;
        value = std::atoi(text.c_str());
        return true;
    }
    void SetString(const std::string& key, std::string value) override { m_Values[key] = std::move(value); }
    void SetBool(const std::string& key, bool value) override { m_Values[key] = value ? "1" : "0"; }
    void SetFloat(const std::string&, double) override {}
    void SetInt(const std::string& key, int value) override { m_Values[key] = std::to_string(value); }
    bool IsEditingEnabled(bool) const override { return false; }
    bool IsWidescreen(bool) override { return false; }
    int GetDesignWidth() override { return 1024; }
    int GetDesignHeight() override { return 768; }
};

class CTestFileSystemHost : public IFileSystemHost
{
public:
    std::shared_ptr<CTestConfig> m_Config = std::make_shared<CTestConfig>();
    std::shared_ptr<CLoadInfo> m_LoadInfo = std::make_shared<CLoadInfo>([](std::string& name) {
        name = "windows";
        return true;
    });
    std::shared_ptr<IJSONManager> m_JSON;
    EPackageMode m_Mode = EPackageMode::Scrambled;
    std::string m_FailureText;

    std::shared_ptr<IConfig> GetConfig() override { return m_Config; }
    std::shared_ptr<ILoadInfo> GetLoadInfo() override { return m_LoadInfo; }
    std::shared_ptr<IJSONManager> GetJSONManager() override { return m_JSON; }
    EPackageMode GetPackageMode() override { return m_Mode; }
    void SetStartupFailureText(const std::string& text) override { m_FailureText = text; }
    int m_XMLLoads = 0;
    std::shared_ptr<IXMLNode> LoadXMLNode(std::shared_ptr<IStreamReader> stream) override
    {
        ++m_XMLLoads;
        auto document = std::make_shared<CXMLNodeEx>();
        document->Load(stream, 0);
        return document;
    }
    // Shell patterns stand in for the core's regular expressions: the file
    // system only hands the pattern on.
    bool RegexMatch(const std::string& pattern, const std::string& text) override
    {
        return fnmatch(pattern.c_str(), text.c_str(), 0) == 0;
    }
};

} // namespace Kelvo::Test
