#include "logic/actions/ActionLogic.h"

#include "core/base/Log.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/DropDownList.h"
#include "core/reflection/RTTISystem.h"
#include "logic/actions/ActionProbe.h"
#include "widgets/Widget.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CActionLogic, CLASS_FLAG_ACTION)

namespace {

// Kept when the class is declared: probing reads the list without a lookup by name.
std::shared_ptr<CClassField>& ConditionsField()
{
    static std::shared_ptr<CClassField> s_Field;
    return s_Field;
}

std::shared_ptr<CDropDownList> ConditionListProvider()
{
    return ClassNameChoices("CCondition");
}

// Maps can wire actions into a cycle (a group listing itself, a zero delay
// firing itself); past this depth a firing is refused instead of running
// out of stack.
constexpr int kMaxFiringDepth = 128;
int g_FiringDepth = 0;

class CFiringDepth
{
public:
    CFiringDepth() { ++g_FiringDepth; }
    ~CFiringDepth() { --g_FiringDepth; }
    CFiringDepth(const CFiringDepth&) = delete;
    CFiringDepth& operator=(const CFiringDepth&) = delete;
    bool TooDeep() const { return g_FiringDepth > kMaxFiringDepth; }
};

} // namespace

bool CActionLogic::DeclareClass(CClassDeclaration<CActionLogic>& c)
{
    using C = CActionLogic;
    c.Flag<&C::m_ObjectFlags, ACTION_FLAG_ALL_CONDITIONS>("All conditions must be true")
        .Describe("Indicates that all of the conditions must be true to fire the action.");
    ConditionsField() = DeclareListField(c.Type(), "Conditions", ConditionListTag());
    return true;
}

CActionLogic::CActionLogic()
{
    m_ObjectFlags |= ACTION_FLAG_ALL_CONDITIONS;
}

CActionLogic::~CActionLogic() = default;

bool CActionLogic::Fire()
{
    CFiringDepth depth;
    if (depth.TooDeep()) {
        Log("Action '%s' not fired: actions nested more than %d deep", GetName().c_str(), kMaxFiringDepth);
        return false;
    }
    if (!CheckConditions())
        return false;
    if (!IsActionProbeMode())
        return Execute();
    if (GetActionProbeResult())
        return true;
    if (ProbeConditions()) {
        SetActionProbeResult();
        return true;
    }
    // A condition's probe may have run a probe of its own.
    if (GetActionProbeResult())
        return true;
    return ExecuteProbe();
}

bool CActionLogic::ProbeConditions()
{
    auto list = FindObjectsByNamePrefix(GetSelf(), ConditionsField());
    for (const auto& member : list->GetObjects())
        if (auto* condition = dynamic_cast<IConditionHook*>(member.get()); condition && condition->MatchesProbe())
            return true;
    return false;
}

bool CActionLogic::Execute()
{
    return false;
}

bool CActionLogic::ExecuteProbe()
{
    return true;
}

bool CActionLogic::CheckConditions()
{
    return CheckConditionList("Conditions", (GetObjectFlags() & ACTION_FLAG_ALL_CONDITIONS) != 0);
}

std::shared_ptr<CHierarchyObject> CActionLogic::GetOwnerLogicObject()
{
    for (auto parent = GetParent(); parent; parent = parent->GetParent()) {
        if (IsOfClassNamed(*parent, "CLogicObject"))
            return parent;
        if (dynamic_cast<CWidget*>(parent.get()))
            return {};
    }
    return {};
}

std::shared_ptr<CHierarchyObject> CActionLogic::ResolveMinigameTargetOrOwner(
    const reference_ptr<CHierarchyObject>& target)
{
    std::shared_ptr<CHierarchyObject> minigame = target.Get();
    if (!minigame || !minigame->IsFlag0Set() || !IsOfClassNamed(*minigame, "CBaseMinigame"))
        minigame = GetOwnerLogicObject();
    if (minigame && IsOfClassNamed(*minigame, "CBaseMinigame"))
        return minigame;
    return {};
}

std::shared_ptr<CHierarchyObject> CActionLogic::FindObjectAt(const vec2&, bool, bool& found)
{
    found = false;
    return {};
}

std::vector<std::shared_ptr<CHierarchyObject>> CActionLogic::ListedObjects(const std::string& name,
                                                                           const std::string& group) const
{
    return FindObjectsByNamePrefix(GetSelf(), GetTypeInfo()->FindField(name, group))->GetObjects();
}

std::shared_ptr<CClassField> DeclareListField(const std::shared_ptr<CClassTypeInfo>& type, const std::string& name,
                                              uintptr_t editorTag, const std::string& group)
{
    return SetFieldTag(type->AddField(SetFieldFlags(CreateEventField(group, name), FIELD_FLAG_EVENT)), editorTag);
}

uintptr_t ConditionListTag()
{
    return reinterpret_cast<uintptr_t>(&ConditionListProvider);
}

bool IsOfClassNamed(const CHierarchyObject& object, const std::string& className)
{
    std::shared_ptr<CClassTypeInfo> type = FindClassByName(className);
    return type && object.IsKindOfType(type);
}

std::shared_ptr<CHierarchyObject> ResolveOfClass(const reference_ptr<CHierarchyObject>& target,
                                                 const std::string& className)
{
    std::shared_ptr<CHierarchyObject> object = target.Get();
    if (object && IsOfClassNamed(*object, className))
        return object;
    return {};
}

std::vector<std::shared_ptr<CHierarchyObject>> ObjectsOfClassInMap(const std::shared_ptr<IHierarchy>& map,
                                                                   const std::string& className)
{
    std::shared_ptr<CClassTypeInfo> type = FindClassByName(className);
    std::shared_ptr<CHierarchyObject> root = map ? map->GetRoot() : nullptr;
    std::vector<std::shared_ptr<CHierarchyObject>> found;
    if (!type || !root)
        return found;
    auto collection = root->CollectObjects(type);
    for (int i = 0; collection && i < collection->GetCount(); ++i)
        found.push_back(collection->GetAt(i));
    return found;
}

} // namespace Kelvo
