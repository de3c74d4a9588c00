// What the cloth tests stand on: a mesh drawable that keeps what it was
// built with and how often, a renderer handing such meshes out, and a map.
#pragma once

#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/MeskServices.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "graphics/GfxAnimatedCustom2D.h"
#include "tests/support/Scene2DDoubles.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {

// The built mesh as the cloth wrote it; in-place updates overwrite it.
class CRecordedClothMesh : public CGfxAnimatedCustom2D
{
public:
    bool Begin(int32_t primitiveType) override
    {
        ++m_Builds;
        m_Updating = false;
        m_Vertices.clear();
        m_TexCoords.clear();
        m_Quads.clear();
        return CGfxAnimatedCustom2D::Begin(primitiveType);
    }
    bool BeginUpdate() override
    {
        ++m_Updates;
        m_Updating = true;
        m_VertexCursor = 0;
        m_TexCoordCursor = 0;
        m_QuadCursor = 0;
        return CGfxAnimatedCustom2D::BeginUpdate();
    }
    void AddVertex(float x, float y) override
    {
        Write(m_Vertices, m_VertexCursor, vec2(x, y));
        CGfxAnimatedCustom2D::AddVertex(x, y);
    }
    void AddTexCoord(float u, float v) override
    {
        Write(m_TexCoords, m_TexCoordCursor, vec2(u, v));
        CGfxAnimatedCustom2D::AddTexCoord(u, v);
    }
    void AddQuad(int32_t a, int32_t b, int32_t c, int32_t d) override
    {
        const std::array<int32_t, 4> quad = {a, b, c, d};
        if (!m_Updating)
            m_Quads.push_back(quad);
        else if (m_QuadCursor >= m_Quads.size() || m_Quads[m_QuadCursor++] != quad)
            ++m_QuadsChanged;
        CGfxAnimatedCustom2D::AddQuad(a, b, c, d);
    }
    bool SetTexture(const std::string& fileName) override
    {
        m_Texture = fileName;
        return CGfxAnimatedCustom2D::SetTexture(fileName);
    }

    int m_Builds = 0;
    int m_Updates = 0;
    // Quads an update wrote other than the build's, or beyond them.
    int m_QuadsChanged = 0;
    // Writes past what the build made.
    int m_Overruns = 0;
    std::vector<vec2> m_Vertices;
    std::vector<vec2> m_TexCoords;
    std::vector<std::array<int32_t, 4>> m_Quads;
    std::string m_Texture;

private:
    void Write(std::vector<vec2>& values, size_t& cursor, const vec2& value)
    {
        if (!m_Updating) {
            values.push_back(value);
        } else if (cursor < values.size()) {
            values[cursor++] = value;
        } else {
            ++m_Overruns;
        }
    }

    bool m_Updating = false;
    size_t m_VertexCursor = 0;
    size_t m_TexCoordCursor = 0;
    size_t m_QuadCursor = 0;
};

class CClothRendererDouble : public test::CSceneRendererDouble
{
public:
    std::shared_ptr<IGfxAnimatedCustom2D> CreateAnimatedCustom2D() override
    {
        auto mesh = std::make_shared<CRecordedClothMesh>();
        m_Meshes.push_back(mesh);
        return mesh;
    }

    std::vector<std::shared_ptr<CRecordedClothMesh>> m_Meshes;
};

class ClothWorldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CollectTypes());
        MeskServices().m_Renderer = m_Renderer;
        SetMeskInstance(&m_Core);
    }
    void TearDown() override
    {
        m_Map->Clear();
        SetMeskInstance(nullptr);
        MeskServices().m_Renderer.reset();
    }

    // Made in the map, not loaded yet.
    template <class T>
    std::shared_ptr<T> Make(const std::string& name)
    {
        return std::dynamic_pointer_cast<T>(m_Map->CreateObject(name, T::GetStaticTypeInfo(), nullptr));
    }
    // Made in the map and loaded, as the map loads it.
    template <class T>
    std::shared_ptr<T> MakeLoaded(const std::string& name, float width, float height)
    {
        auto object = Make<T>(name);
        LoadField(object, "Width", std::to_string(width));
        LoadField(object, "Height", std::to_string(height));
        object->OnLoad();
        return object;
    }
    // How often a cloth loaded into a map for the tools rewrote its mesh in
    // an update; -1 when it has no mesh.
    template <class T>
    int UpdatesInAToolsMap()
    {
        m_Map->Clear();
        m_Map = CHierarchy::Create(true);
        auto cloth = MakeLoaded<T>("Cloth", 200.0f, 100.0f);
        auto mesh = MeshOf(cloth->GetDrawable());
        if (!mesh)
            return -1;
        m_Map->Update(0.5f);
        return mesh->m_Updates;
    }
    // The way a map file sets a field: without telling the object.
    static void LoadField(const std::shared_ptr<CHierarchyObject>& object, const std::string& name,
                          const std::string& text)
    {
        std::shared_ptr<CClassField> field = object->GetTypeInfo()->FindField(name, "");
        ASSERT_TRUE(field) << name;
        ASSERT_TRUE(field->LoadFromText(object.get(), text, 0)) << name;
    }
    static std::shared_ptr<IProperty> Field(const std::shared_ptr<CHierarchyObject>& object, const std::string& name)
    {
        std::shared_ptr<IProperty> property = object->FindProperty(name, "");
        EXPECT_TRUE(property) << name;
        return property;
    }
    // The mesh drawable the object holds now, as the recording double.
    static std::shared_ptr<CRecordedClothMesh> MeshOf(const std::shared_ptr<IGfxAnimatedCustom2D>& drawable)
    {
        return std::dynamic_pointer_cast<CRecordedClothMesh>(drawable);
    }

    CMesk m_Core;
    std::shared_ptr<CClothRendererDouble> m_Renderer = std::make_shared<CClothRendererDouble>();
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
};

} // namespace Kelvo::Test
