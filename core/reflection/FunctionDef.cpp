#include "core/reflection/FunctionDef.h"

#include "core/base/TextConversions.h"

namespace Kelvo {

std::shared_ptr<CFunctionType> MakeFunctionType(const std::shared_ptr<CTypeInfo>& returnType,
                                                const std::shared_ptr<CTypeInfo>* arguments, int count)
{
    if (!returnType || count < 0 || count > CFunctionType::kMaxArguments)
        return {};
    CFunctionTypeImpl::Key key;
    key.m_ArgumentCount = count;
    key.m_ReturnFlags = kFunctionDescriptorFlags;
    key.m_ReturnTypeNumber = returnType->GetTypeNumber();
    for (int i = 0; i < count; ++i) {
        if (!arguments[i])
            return {};
        key.m_Arguments[i] = {kFunctionDescriptorFlags, arguments[i]->GetTypeNumber()};
    }
    return InternFunctionType(key);
}

std::string FormatArgumentType(const SArgumentDescriptor& descriptor)
{
    std::shared_ptr<CTypeInfo> type = descriptor.m_Type.lock();
    if (!type)
        return {};
    return std::to_string(static_cast<int32_t>(descriptor.m_Flags)) + "." + type->GetName();
}

const std::string& FunctionNameOf(const IFunctionBase& function)
{
    static const std::string s_Empty;
    // Definitions live in their class records, so the name outlives this call.
    std::shared_ptr<CFunctionDef> definition = function.GetFunctionDef();
    return definition ? definition->GetName() : s_Empty;
}

CFunctionDef::CFunctionDef(const std::string& name, uint32_t flags) : m_Flags(flags), m_Name(name)
{
    static int32_t s_Count = 0; // definitions are made while classes declare themselves
    m_FunctionNumber = ++s_Count;
}

bool CFunctionDef::BindCaller(IFunctionBase&, const MESK_GUID&)
{
    return false;
}

bool CFunctionDef::CallDirect(const std::string*, int, CRttiClass*)
{
    return false;
}

bool CFunctionDef::Resolve()
{
    return false;
}

bool CFunctionDef::Invoke(int, void* const*, CRttiClass*)
{
    return false;
}

const SArgumentDescriptor* CFunctionDef::GetArgument(int index) const
{
    if (index < 0 || index >= m_ArgumentCount || !m_Arguments)
        return nullptr;
    return &m_Arguments[index];
}

bool CFunctionDef::ResolveWith(const std::shared_ptr<CTypeInfo>& returnType,
                               const std::shared_ptr<CTypeInfo>* argumentTypes, int count,
                               const std::shared_ptr<CClassTypeInfo>& owner)
{
    if (m_Resolved)
        return true;
    if (!returnType)
        return false;
    m_Return = {kFunctionDescriptorFlags, returnType};
    m_ArgumentCount = count;
    for (int i = 0; i < count; ++i) {
        if (!argumentTypes[i])
            return false;
        m_Arguments[i] = {kFunctionDescriptorFlags, argumentTypes[i]};
    }
    if (!owner || !owner->IsClassType())
        return false;
    m_Owner = owner;
    m_FunctionType = MakeFunctionType(returnType, argumentTypes, count);
    if (!m_FunctionType)
        return false;

    m_Signature = FormatArgumentType(m_Return) + " " + m_Name + "(";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            m_Signature += ",";
        m_Signature += FormatArgumentType(m_Arguments[i]);
    }
    m_Signature += ")";
    m_Resolved = true;
    return true;
}

namespace FunctionDetail {

bool TextToArgument(const std::string& text, bool& out)
{
    out = !text.empty() && (text[0] == '1' || text[0] == 'T' || text[0] == 't');
    return true;
}

bool TextToArgument(const std::string& text, vec2& out)
{
    // The same reading as a vec2 field's text.
    out = StringToVec2(text);
    return true;
}

} // namespace FunctionDetail

} // namespace Kelvo
