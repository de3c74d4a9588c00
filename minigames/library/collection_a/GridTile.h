// What the tiles of the sliding boards (the portal's and the mosaic's) have
// in common: seven saved fields declared at the same places by every such
// tile class, the lit side, and marking themselves as made at run time.
#pragma once

#include "core/reflection/ClassDeclaration.h"
#include "widgets/Panel.h"

#include <memory>
#include <string>

namespace Kelvo {

// Not a class of its own in maps: each tile class registers with CPanel as
// its base and declares the fields through DeclareGridPieceFields.
class CGridTile : public CPanel
{
public:
    // Side 0 is the normal look, 1 the lit look: the right half of a
    // two-sided texture ("Gfx Changes"), else the same whole texture.
    virtual void SetSide(int side);
    int GetSide() const { return m_Side; }

    bool IsFake() const { return m_Fake; }
    void SetFake(bool fake) { m_Fake = fake; }
    int GetGridX() const { return m_GridX; }
    int GetGridY() const { return m_GridY; }
    void SetGridX(int x) { m_GridX = x; }
    void SetGridY(int y) { m_GridY = y; }
    int GetType() const { return m_Type; }
    void SetType(int type) { m_Type = type; }
    void SetGridSize(float w, float h)
    {
        m_GridW = w;
        m_GridH = h;
    }
    float GetGridW() const { return m_GridW; }
    float GetGridH() const { return m_GridH; }
    bool HasGfxChanges() const { return m_GfxChanges; }
    void SetGfxChanges(bool on) { m_GfxChanges = on; }

    void SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy) override;
    void OnLoad() override;
    void SetTextureName(const std::string& name) override;

protected:
    CGridTile() = default;

private:
    template <class C>
    friend void DeclareGridPieceFields(CClassDeclaration<C>& c);

    bool m_Fake = false;
    int m_GridX = 0;
    int m_GridY = 0;
    int m_Type = 0;
    float m_GridW = 0.0f;
    float m_GridH = 0.0f;
    bool m_GfxChanges = true;
    int m_Side = 0;
};

template <class C>
void DeclareGridPieceFields(CClassDeclaration<C>& c)
{
    c.template Field<&C::m_Fake>("Fake").Flags(FIELD_FLAG_MARKED);
    c.template Field<&C::m_GridX>("Grid X").Flags(FIELD_FLAG_MARKED);
    c.template Field<&C::m_GridY>("Grid Y").Flags(FIELD_FLAG_MARKED);
    c.template Field<&C::m_Type>("Type").Flags(FIELD_FLAG_MARKED);
    c.template Field<&C::m_GridW>("Grid W").Flags(FIELD_FLAG_MARKED);
    c.template Field<&C::m_GridH>("Grid H").Flags(FIELD_FLAG_MARKED);
    c.template Field<&C::m_GfxChanges>("Gfx Changes").Flags(FIELD_FLAG_MARKED);
}

} // namespace Kelvo
