// Base of every reflected object: its id, its weak self reference, the flag
// word whose bits back boolean fields, and its state bits.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/reflection/ClassRegistration.h"
#include "core/reflection/MeskGuid.h"
#include "core/reflection/NullImplClass.h"

namespace Kelvo {

enum EStateFlags : uint32_t
{
    STATE_FLAG_ATTACHED = 0x1,
    STATE_FLAG_DYNAMIC = 0x2,
};

class CRttiClass : public CNullImplClass, public std::enable_shared_from_this<CRttiClass>
{
    KELVO_DECLARE_CLASS(CRttiClass, void)

public:
    CRttiClass();
    ~CRttiClass() override;

    const MESK_GUID& GetGUID() const override { return m_Id; }
    // The creator gives the id: a fresh one, the stored one, or the null id of a prototype.
    void SetGUID(const MESK_GUID& id) { m_Id = id; }

    const std::string& GetName() const override;
    const std::string& GetClassName() const override;
    bool HasFieldGroup(const std::string& group) const override;

    bool IsFlag0Set() const override { return (m_StateFlags & STATE_FLAG_ATTACHED) != 0; }
    void SetDynamic(bool on) override { SetStateFlags(STATE_FLAG_DYNAMIC, on); }
    bool IsDynamic() const override { return (m_StateFlags & STATE_FLAG_DYNAMIC) != 0; }
    bool IsKindOfType(const std::shared_ptr<CClassTypeInfo>& type) const override;
    bool IsExactType(const std::shared_ptr<CClassTypeInfo>& type) const override;

    // Stores the name without checks; only named objects keep one.
    virtual void SetNameRaw(const std::string& name);

    // Empty for an object no shared pointer owns (a prototype built in place).
    std::shared_ptr<CRttiClass> LockSelf() { return weak_from_this().lock(); }

    uint32_t GetStateFlags() const { return m_StateFlags; }
    void SetStateFlags(uint32_t mask, bool on);
    void ClearStateFlags(uint32_t mask) { m_StateFlags &= ~mask; }

    uint32_t GetObjectFlags() const { return m_ObjectFlags; }
    void SetObjectFlags(uint32_t flags) { m_ObjectFlags = flags; }

protected:
    MESK_GUID m_Id;
    // Bits backing boolean fields of derived classes; stored whole.
    uint32_t m_ObjectFlags = 0;
    uint32_t m_StateFlags = 0;
};

} // namespace Kelvo
