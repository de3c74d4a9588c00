#include "platform/sys/d3d9/Module.h"
#include "platform/sys/window/LastError.h"
#include "tests/platform/sys/d3d9/D3D9TestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::D3D9Tests {
namespace {

using Module = D3D9Test;

using CreateFunction = IDirect3D9* (*)(UINT);

TEST_F(Module, LoadsTheLibraryAndCreatesThroughTheExport)
{
    HMODULE module = LoadLibraryA("D3D9.DLL");
    ASSERT_NE(module, nullptr);
    auto create = reinterpret_cast<CreateFunction>(GetProcAddress(module, "Direct3DCreate9"));
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create(31), nullptr);
    IDirect3D9* direct3D = create(D3D_SDK_VERSION);
    ASSERT_NE(direct3D, nullptr);
    EXPECT_EQ(direct3D->Release(), 0u);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_FALSE(FreeLibrary(module)) << "loaded once, freed once";
    EXPECT_EQ(GetProcAddress(module, "Direct3DCreate9"), nullptr) << "freed";
}

TEST_F(Module, UnknownNamesAreNotFound)
{
    EXPECT_EQ(LoadLibraryA("Dwmapi.dll"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
    HMODULE module = LoadLibraryA("d3d9.dll");
    EXPECT_EQ(GetProcAddress(module, "Direct3DCreate9Ex"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    EXPECT_EQ(GetProcAddress(nullptr, "Direct3DCreate9"), nullptr);
    FreeLibrary(module);
}

TEST_F(Module, EachSwitchFailsItsStep)
{
    struct Case
    {
        bool library;
        bool exportLookup;
        bool create;
    };
    for (const Case& c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
        SetD3D9ModuleFailures(c.library, c.exportLookup, c.create);
        HMODULE module = LoadLibraryA("d3d9.dll");
        EXPECT_EQ(module == nullptr, c.library);
        if (!module)
            continue;
        auto create = reinterpret_cast<CreateFunction>(GetProcAddress(module, "Direct3DCreate9"));
        EXPECT_EQ(create == nullptr, c.exportLookup);
        if (create) {
            EXPECT_EQ(create(D3D_SDK_VERSION), nullptr);
        }
        EXPECT_TRUE(FreeLibrary(module));
    }
}

} // namespace
} // namespace Kelvo::D3D9Tests
