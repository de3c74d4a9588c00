// Copies of objects with their subtrees, made by writing them in a stored
// form and reading them back; and the developer dumps of a map's texts,
// sounds and hidden-object items.
#include "core/hierarchy/Hierarchy.h"

#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/ILocaleSystem.h"
#include "core/filesystem/MemoryStream.h"
#include "core/hierarchy/MapFileSupport.h"
#include "core/hierarchy/TreeWalker.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/Property.h"
#include "sound/interface/ISoundManager.h"

namespace Kelvo {
namespace {

constexpr const char* kClonedSuffix = "_cloned";

// Writes the object under a temporary name when its copy goes next to it, so
// that the copy is not named like the source.
class CCloneRename
{
public:
    CCloneRename(const std::shared_ptr<CHierarchyObject>& object, const std::shared_ptr<CHierarchyObject>& parent)
        : m_Object(object), m_Name(object->GetName()), m_SameParent(object->GetParent() == parent)
    {
        if (m_SameParent)
            m_Object->SetName(m_Name + kClonedSuffix);
    }
    ~CCloneRename()
    {
        if (m_SameParent)
            m_Object->SetName(m_Name);
    }
    CCloneRename(const CCloneRename&) = delete;
    CCloneRename& operator=(const CCloneRename&) = delete;

private:
    std::shared_ptr<CHierarchyObject> m_Object;
    std::string m_Name;
    bool m_SameParent;
};

std::shared_ptr<ILocaleSystem> GetLocaleSystem()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetLocaleSystem() : nullptr;
}

bool IsKnownText(const std::shared_ptr<ILocaleSystem>& locale, const std::string& key)
{
    return locale && locale->HasText(key.c_str());
}

bool FileExists(const std::string& name)
{
    std::shared_ptr<IFileSystem> files = GetFileSystem();
    return files && files->FileExists(name);
}

// The sample files of a sound script; false without a sound manager.
bool CollectSoundScriptFiles(const std::string& script, std::vector<std::string>& sounds)
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<ISoundManager> manager = core ? core->GetSoundManager() : nullptr;
    if (!manager || script.size() < 3 || script.compare(script.size() - 3, 3, "snd") != 0)
        return false;
    return manager->CollectScriptFileNames(script, sounds);
}

std::string PropertyText(const std::shared_ptr<CHierarchyObject>& object, const char* name)
{
    std::shared_ptr<IProperty> property = object->FindProperty(name, "");
    return property ? property->GetText() : std::string();
}

} // namespace

std::shared_ptr<CHierarchyObject> CHierarchy::CloneObject(const std::shared_ptr<CHierarchyObject>& object,
                                                          const std::shared_ptr<CHierarchyObject>& parent,
                                                          SMapLoadResult* result)
{
    std::shared_ptr<IXMLNode> node = NewXmlDocument();
    // The object's own map writes it and the parent's map reads it.
    // The member's link keeps its map alive while it is used.
    auto mapOf = [this](const std::shared_ptr<CHierarchyObject>& member) -> IHierarchy& {
        std::shared_ptr<IHierarchy> map = member->GetHierarchy();
        return map ? *map : *this;
    };
    return Clone(
        object, parent, result, [&] { mapOf(object).SaveXml(node, object, true); },
        [&](SMapLoadResult& local) { mapOf(parent).LoadSource(node, parent, &local); });
}

std::shared_ptr<CHierarchyObject> CHierarchy::CloneObjectArgs(const std::shared_ptr<CHierarchyObject>& object,
                                                              const std::shared_ptr<CHierarchyObject>& parent)
{
    SMapLoadResult result;
    return CloneObject(object, parent, &result);
}

std::shared_ptr<CHierarchyObject> CHierarchy::CloneObjectDeep(const std::shared_ptr<CHierarchyObject>& object,
                                                              const std::shared_ptr<CHierarchyObject>& parent,
                                                              SMapLoadResult* result)
{
    auto writer = std::make_shared<CMemoryStreamWriter>();
    return Clone(
        object, parent, result, [&] { SaveSubtreeStream(writer, object); },
        [&](SMapLoadResult& local) {
            LoadObjectsFromStream(std::make_shared<CMemoryStreamReader>(&writer->GetData()), parent, &local);
        });
}

std::shared_ptr<CHierarchyObject> CHierarchy::CloneObjectDeepArgs(const std::shared_ptr<CHierarchyObject>& object,
                                                                  const std::shared_ptr<CHierarchyObject>& parent)
{
    SMapLoadResult result;
    return CloneObjectDeep(object, parent, &result);
}

std::shared_ptr<CHierarchyObject> CHierarchy::Clone(const std::shared_ptr<CHierarchyObject>& object,
                                                    const std::shared_ptr<CHierarchyObject>& parent,
                                                    SMapLoadResult* result, const std::function<void()>& save,
                                                    const std::function<void(SMapLoadResult&)>& load)
{
    if (!object || !parent)
        return {};
    const int countBefore = parent->GetChildCount();
    {
        CCloneRename rename(object, parent);
        save();
    }
    SMapLoadResult local;
    local.m_WantIdMap = result && result->m_WantIdMap;
    load(local);
    if (result)
        result->m_IdMap = local.m_IdMap;
    // A stored subtree is one object: anything else is no copy.
    if (parent->GetChildCount() != countBefore + 1)
        return {};
    std::shared_ptr<CHierarchyObject> copy = parent->GetChild(countBefore);
    if (m_Active)
        for (CTreeWalker walker(copy); auto member = walker.GetCurrent(); walker.Next())
            member->OnHierarchyActivated();
    return copy;
}

void CHierarchy::DumpToText(std::string& text)
{
    std::shared_ptr<ILocaleSystem> locale = GetLocaleSystem();
    for (const auto& object : CollectAll()) {
        for (int i = 0; i < object->GetPropertyCount(); ++i) {
            if (object->GetPropertyEditType(i) != EDIT_TYPE_STRING_14)
                continue;
            std::shared_ptr<IProperty> property = object->GetProperty(i);
            const std::string key = property ? property->GetText() : std::string();
            if (!key.empty() && !IsKnownText(locale, key))
                text += object->GetFullName() + ";\t" + property->GetFullName() + ";\t" + key + "\n";
        }
    }
    text += "\n\n";
}

void CHierarchy::CollectTextsAndSounds(std::vector<std::string>& sounds, std::vector<std::string>& texts,
                                       std::vector<std::string>& missing)
{
    std::shared_ptr<ILocaleSystem> locale = GetLocaleSystem();
    auto addScript = [&sounds](const std::string& script) {
        if (!FileExists(script))
            return;
        CollectSoundScriptFiles(script, sounds);
        sounds.push_back(script);
    };
    for (const auto& object : CollectAll()) {
        for (int i = 0; i < object->GetPropertyCount(); ++i) {
            const uint32_t editType = object->GetPropertyEditType(i);
            if (editType != EDIT_TYPE_STRING_14 && editType != EDIT_TYPE_FILE_NAME)
                continue;
            std::shared_ptr<IProperty> property = object->GetProperty(i);
            const std::string text = property ? property->GetText() : std::string();
            if (editType == EDIT_TYPE_STRING_14) {
                if (!text.empty() && !IsKnownText(locale, text))
                    missing.push_back("<b>" + text + "</b> (" + object->GetFullName() + ")</br>");
                texts.push_back(text);
                addScript(text + ".snd");
            } else if (text.rfind(".snd") != std::string::npos) {
                addScript(text);
            }
        }
    }
}

void CHierarchy::CollectHOItems(std::vector<std::string>& names, std::vector<std::string>& textures)
{
    std::shared_ptr<CClassTypeInfo> type = FindMaintenanceClass("CHOItem");
    if (!type)
        return;
    std::shared_ptr<IHierarchyObjectCollection> items = FindObjectsByType(type);
    for (int i = 0; i < items->GetCount(); ++i) {
        const std::string name = PropertyText(items->GetAt(i), "HO Item name");
        const std::string texture = PanelTextureName(items->GetAt(i));
        if (!name.empty() && !texture.empty()) {
            names.push_back(name);
            textures.push_back(texture);
        }
    }
}

} // namespace Kelvo
