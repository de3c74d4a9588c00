// An XML node for tests that keeps attributes in the order they were set.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/engine/interface/IXMLNode.h"

namespace Kelvo::Test {

class CRecordingXMLNode : public IXMLNode
{
public:
    void Save(const std::shared_ptr<IStreamWriter>&) override {}
    void Load(const std::shared_ptr<IStreamReader>&, uint32_t) override {}
    std::shared_ptr<IXMLNode> AddChild() override
    {
        m_Children.push_back(std::make_shared<CRecordingXMLNode>());
        return m_Children.back();
    }
    int GetChildCount() const override { return static_cast<int>(m_Children.size()); }
    std::shared_ptr<IXMLNode> GetChild(int index) const override
    {
        return index >= 0 && index < GetChildCount() ? m_Children[static_cast<size_t>(index)] : nullptr;
    }
    std::shared_ptr<IXMLNode> FindChild(const char* name) const override
    {
        for (const auto& child : m_Children)
            if (child->m_Name == name)
                return child;
        return {};
    }
    void RemoveChild(int index) override
    {
        if (index >= 0 && index < GetChildCount())
            m_Children.erase(m_Children.begin() + index);
    }
    void SetText(const std::string& text) override { m_Text = text; }
    void SetAttribute(const std::string& name, const std::string& value) override
    {
        for (auto& attribute : m_Attributes)
            if (attribute.first == name) {
                attribute.second = value;
                return;
            }
        m_Attributes.emplace_back(name, value);
    }
    void SetName(const std::string& name) override { m_Name = name; }
    const char* GetText() const override { return m_Text.c_str(); }
    bool HasNoText() const override { return m_Text.empty(); }
    const char* GetName() const override { return m_Name.c_str(); }
    bool IsNamed(const std::string& name) const override { return m_Name == name; }
    bool IsNamed(const char* name) const override { return m_Name == name; }
    const char* GetAttribute(const std::string& name) const override { return GetAttribute(name.c_str()); }
    const char* GetAttribute(const char* name) const override
    {
        for (const auto& attribute : m_Attributes)
            if (attribute.first == name)
                return attribute.second.c_str();
        return "";
    }
    bool HasAttribute(const std::string& name) const override { return HasAttribute(name.c_str()); }
    bool HasAttribute(const char* name) const override
    {
        for (const auto& attribute : m_Attributes)
            if (attribute.first == name)
                return true;
        return false;
    }

    std::vector<std::string> AttributeNames() const
    {
        std::vector<std::string> names;
        for (const auto& attribute : m_Attributes)
            names.push_back(attribute.first);
        return names;
    }

    std::string m_Name;
    std::string m_Text;
    std::vector<std::pair<std::string, std::string>> m_Attributes;
    std::vector<std::shared_ptr<CRecordingXMLNode>> m_Children;
};

} // namespace Kelvo::Test
