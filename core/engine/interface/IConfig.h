// The engine's table of settings: keys to texts, filled from the
// configuration file and the built-in defaults.
#pragma once

#include <string>

namespace Kelvo {

class IConfig
{
public:
    virtual ~IConfig() = default;

    // Getters answer false and leave the output alone when the key is absent
    // or its value is empty.
    virtual bool GetString(const std::string& key, std::string& value) const = 0;
    virtual bool GetBool(const std::string& key, bool& value) const = 0;
    virtual bool GetDouble(const std::string& key, double& value) const = 0;
    virtual bool GetFloat(const std::string& key, float& value) const = 0;
    virtual bool GetInt(const std::string& key, int& value) const = 0;
    // Setters ignore an empty key (and SetString an empty value).
    virtual void SetString(const std::string& key, std::string value) = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual void SetFloat(const std::string& key, double value) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual bool IsEditingEnabled(bool unused) const = 0;
    virtual bool IsWidescreen(bool reread) = 0;
    virtual int GetDesignWidth() = 0;
    virtual int GetDesignHeight() = 0;
};

} // namespace Kelvo
