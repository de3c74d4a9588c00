// A project of stand-in nodes whose maps are files in memory, a configuration
// without a file, and a listener that records what the resource information
// manager tells it: what the tree, classification and gathering tests share.
#pragma once

#include "core/engine/Config.h"
#include "core/engine/interface/MeskServices.h"
#include "core/reflection/Property.h"
#include "resources/info/NewResourceInformationManager.h"
#include "resources/info/ResourceInformationListener.h"
#include "tests/resources/info/ResourceInfoTestSupport.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {

// Lines describing a tree, and records as key and state name.
using TreeLines = std::vector<std::string>;
using KeyStates = std::vector<std::pair<std::string, std::string>>;

// Lists its data files by name, holds the files below "Game_de/" as the
// current language's, and notes the switches of the automatic map refresh.
class CListingFileSystem : public CLocatingFileSystem
{
public:
    void ListAllFiles(std::vector<std::string>& out) override;
    bool IsLanguageFile(const std::string& name) override { return name.rfind("Game_de/", 0) == 0; }
    void SetAutoRefresh(bool autoRefresh) override { m_AutoRefresh.push_back(autoRefresh); }
    void RebuildFileMap(std::shared_ptr<IStreamWriter>) override { ++m_Rebuilds; }
    // An empty file of that name.
    void Add(const std::string& name) { File(name); }

    std::vector<bool> m_AutoRefresh;
    int m_Rebuilds = 0;
};

class CRecordingListener : public IResourceInformationListener
{
public:
    void OnProgress(float value) override
    {
        m_Progress.push_back(value);
        m_Calls.push_back("progress");
    }
    void OnFinished() override { m_Calls.push_back("finished"); }
    void OnStarted() override { m_Calls.push_back("started"); }
    void OnMessage(const std::string& text) override
    {
        m_Messages.push_back(text);
        m_Calls.push_back("message");
    }

    std::vector<std::string> m_Calls;
    std::vector<float> m_Progress;
    std::vector<std::string> m_Messages;
};

// An object of a scene naming fonts and lists of files.
class CFontAndListUser : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CFontAndListUser, CHierarchyObject)

public:
    std::string m_FontName;
    std::string m_Caption;
    std::string m_Title;
    std::vector<std::string> m_Files;
};

// Answers with the properties and further resource names a test gives it.
class CScriptedObject : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CScriptedObject, CHierarchyObject)

public:
    int GetPropertyCount() const override { return static_cast<int>(m_Properties.size()); }
    std::shared_ptr<IProperty> GetProperty(int index) override { return m_Properties[index]; }
    void CollectResourceNames(std::vector<std::string>& names) override
    {
        names.insert(names.end(), m_ResourceNames.begin(), m_ResourceNames.end());
    }

    std::vector<std::shared_ptr<IProperty>> m_Properties;
    std::vector<std::string> m_ResourceNames;
};

// A property of any edit type, holding one text and a list of texts, that
// notes every read.
class CScriptedProperty : public cFieldPropertyBase
{
public:
    CScriptedProperty(uint32_t editType, std::string text, std::vector<std::string> elements)
        : cFieldPropertyBase({}, nullptr), m_EditType(editType), m_Text(std::move(text)),
          m_Elements(std::move(elements))
    {
    }
    uint32_t GetEditType() const override { return m_EditType; }
    std::string GetText() const override
    {
        ++m_Reads;
        return m_Text;
    }
    int GetElementCount() const override { return static_cast<int>(m_Elements.size()); }
    bool GetElementText(int index, std::string& out) const override
    {
        ++m_Reads;
        out = m_Elements[index];
        return true;
    }

    mutable int m_Reads = 0;

private:
    uint32_t m_EditType;
    std::string m_Text;
    std::vector<std::string> m_Elements;
};

class ResourceInformationTest : public ResourceInfoTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    void SetConfig(const std::string& key, const std::string& value) { m_Config->SetString(key, value); }
    // "Game.meskproject", which gives the tree file "Game.meskresources".
    void UseStartupProject() { SetConfig("STARTUP_PROJECT", kProjectFile); }
    // Writes a scene file whose root the filler gives objects to.
    void WriteScene(const std::string& file,
                    const std::function<void(IHierarchy& map, const std::shared_ptr<CHierarchyObject>& root)>& fill);
    // A scene file of one resource user per texture, named u0, u1, ...
    void WriteTextureScene(const std::string& file, const std::vector<std::string>& textures);

    // Key and state name of every record, in key order.
    KeyStates RecordStates() const;
    // "parent|...|name: class" per object of the saved tree file, from the
    // root down, children in order.
    TreeLines SavedTree();
    static TreeLines DescribeTree(IHierarchy& tree);

    static constexpr const char* kProjectFile = "Game.meskproject";
    static constexpr const char* kTreeFile = "Game.meskresources";

    std::shared_ptr<CListingFileSystem> m_Disk = std::make_shared<CListingFileSystem>();
    std::shared_ptr<CConfig> m_Config;
    std::shared_ptr<CNewResourceInformationManager> m_Manager;

private:
    std::shared_ptr<IConfig> m_SavedConfig;
    SMeskFactories m_SavedFactories;
};

} // namespace Kelvo::Test
