// An inventory that holds nothing and does nothing; tests override the calls
// they watch.
#pragma once

#include "logic/actions/ItemTargets.h"

#include <memory>
#include <string>

namespace Kelvo::test {

class CPlayerInventoryStub : public IPlayerInventory
{
public:
    std::shared_ptr<CHierarchyObject> GetSelectedItem() override { return {}; }
    void InventoryDeselectItem(const std::shared_ptr<CHierarchyObject>&) override {}
    void DropSelected(bool) override {}
    void Block(const std::shared_ptr<CHierarchyObject>&) override {}
    void Unblock(const std::shared_ptr<CHierarchyObject>&) override {}
    void Close() override {}
    void Freeze(bool, bool) override {}
    void SetAutoHiding(bool) override {}
    std::string GetItemLabelFontName() override { return {}; }
    void FullShow() override {}
    void FullHide() override {}
};

} // namespace Kelvo::test
