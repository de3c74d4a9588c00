// A document tree built in code, standing in for parsed XML where a test
// only needs names, attributes and children.
#pragma once

#include "core/engine/IXMLNode.h"

#include <map>
#include <vector>

namespace Kelvo::Test {

class CTestXMLNode : public IXMLNode
{
public:
    explicit CTestXMLNode(std::string name, std::map<std::string, std::string> attributes = {},
                          std::vector<std::shared_ptr<IXMLNode>> children = {})
        : m_Name(std::move(name)), m_Attributes(std::move(attributes)), m_Children(std::move(children))
    {
    }

    void Save(const std::shared_ptr<IStreamWriter>&) override {}
    void Load(const std::shared_ptr<IStreamReader>&, uint32_t) override {}
    std::shared_ptr<IXMLNode> AddChild() override { return m_Children.emplace_back(std::make_shared<CTestXMLNode>("")); }
    int GetChildCount() const override { return static_cast<int>(m_Children.size()); }
    std::shared_ptr<IXMLNode> GetChild(int index) const override
    {
        return index >= 0 && index < GetChildCount() ? m_Children[static_cast<size_t>(index)] : nullptr;
    }
    std::shared_ptr<IXMLNode> FindChild(const char* name) const override
    {
        for (const auto& child : m_Children)
            if (child->IsNamed(name))
                return child;
        return nullptr;
    }
    void RemoveChild(int index) override
    {
        if (index >= 0 && index < GetChildCount())
            m_Children.erase(m_Children.begin() + index);
    }
    void SetText(const std::string& text) override { m_Text = text; }
    void SetAttribute(const std::string& name, const std::string& value) override { m_Attributes[name] = value; }
    void SetName(const std::string& name) override { m_Name = name; }
    const char* GetText() const override { return m_Text.c_str(); }
    bool HasNoText() const override { return m_Text.empty(); }
    const char* GetName() const override { return m_Name.c_str(); }
    bool IsNamed(const std::string& name) const override { return m_Name == name; }
    bool IsNamed(const char* name) const override { return m_Name == name; }
    const char* GetAttribute(const std::string& name) const override { return GetAttribute(name.c_str()); }
    const char* GetAttribute(const char* name) const override
    {
        auto it = m_Attributes.find(name);
        return it == m_Attributes.end() ? "" : it->second.c_str();
    }
    bool HasAttribute(const std::string& name) const override { return m_Attributes.count(name) != 0; }
    bool HasAttribute(const char* name) const override { return m_Attributes.count(name) != 0; }

private:
    std::string m_Name;
    std::string m_Text;
    std::map<std::string, std::string> m_Attributes;
    std::vector<std::shared_ptr<IXMLNode>> m_Children;
};

inline std::shared_ptr<IXMLNode> Node(std::string name, std::map<std::string, std::string> attributes = {},
                                      std::vector<std::shared_ptr<IXMLNode>> children = {})
{
    return std::make_shared<CTestXMLNode>(std::move(name), std::move(attributes), std::move(children));
}

} // namespace Kelvo::Test
