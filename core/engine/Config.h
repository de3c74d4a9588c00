// The configuration store, read from the XML file named after the program.
#pragma once

#include "core/engine/interface/IConfig.h"

#include <map>
#include <string>

namespace Kelvo {

class IXMLNode;

class CConfig : public IConfig
{
public:
    // Reads baseName + ".mesk" (relative names lie in the program's folder);
    // without a base name, the program's own name without its extension.
    explicit CConfig(const char* baseName = nullptr);

    bool GetString(const std::string& key, std::string& value) const override;
    bool GetBool(const std::string& key, bool& value) const override;
    bool GetDouble(const std::string& key, double& value) const override;
    bool GetFloat(const std::string& key, float& value) const override;
    bool GetInt(const std::string& key, int& value) const override;
    void SetString(const std::string& key, std::string value) override;
    void SetBool(const std::string& key, bool value) override;
    void SetFloat(const std::string& key, double value) override;
    void SetInt(const std::string& key, int value) override;
    bool IsEditingEnabled(bool unused) const override;
    bool IsWidescreen(bool reread) override;
    int GetDesignWidth() override;
    int GetDesignHeight() override;

    static std::string GetFileName(const char* baseName);

private:
    void ReadOptions(const IXMLNode& root);
    const std::string* Find(const std::string& key) const;

    std::map<std::string, std::string> m_Values;
    bool m_WidescreenUnread = true;
    bool m_Widescreen = false;
};

// Writes the built-in defaults over whatever the file gave for their keys.
void SetDefaultConfigValues(IConfig& config);

} // namespace Kelvo
