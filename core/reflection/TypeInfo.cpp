#include "core/reflection/TypeInfo.h"

#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/RegistrationTable.h"

namespace Kelvo {

namespace {

CTypeInfo*& FirstRecord()
{
    static CTypeInfo* s_First = nullptr;
    return s_First;
}

} // namespace

CTypeInfo::CTypeInfo(const std::string& name, size_t instanceSize, int kind, int typeId)
    : m_Name(name), m_Kind(kind), m_TypeId(typeId), m_InstanceSize(instanceSize), m_TypeNumber(HasTypeNumberingStarted() ? TakeTypeNumber() : 0)
{
    m_NextRecord = FirstRecord();
    FirstRecord() = this;
}

CTypeInfo::~CTypeInfo()
{
    // Records of classes made at run time (tests, libraries) leave the list when they go.
    for (CTypeInfo** link = &FirstRecord(); *link; link = &(*link)->m_NextRecord) {
        if (*link == this) {
            *link = m_NextRecord;
            break;
        }
    }
}

CTypeInfo* CTypeInfo::GetFirstRecord()
{
    return FirstRecord();
}

std::shared_ptr<CClassTypeInfo> CTypeInfo::GetChild(int index) const
{
    CTypeInfo* child = m_FirstChild;
    for (int i = 0; child && i < index; ++i)
        child = child->m_NextSibling;
    if (!child || !child->IsClassType())
        return {};
    return std::static_pointer_cast<CClassTypeInfo>(child->GetSelf());
}

bool CTypeInfo::IsDerivedFrom(const CTypeInfo* base) const
{
    return base && base->m_Order - base->m_DescendantCount <= m_Order && m_Order <= base->m_Order;
}

bool CTypeInfo::IsSameType(const CTypeInfo* other) const
{
    return other == this;
}

int CTypeInfo::GetDerivationDistance(const CTypeInfo* base) const
{
    if (!base)
        return -1;
    int d = base->m_Order - m_Order;
    if (d < 0 || d > base->m_DescendantCount)
        return -1;
    return m_Depth - base->m_Depth;
}

void CTypeInfo::MarkRegistered()
{
    m_Initialised = true;
}

bool CTypeInfo::LinkBase()
{
    return true;
}

bool CTypeInfo::Initialize(void*, size_t)
{
    MarkRegistered();
    return true;
}

} // namespace Kelvo
