#pragma once
// The panel of the level screens that lists, per weapon category, the next model the player may now
// buy: one slot per WeaponType, in order, hidden when the category has nothing new at this level.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/world.h"

namespace vt {
class Image;
class Text;
}  // namespace vt

namespace game {

class NewItemsPanel : public vt::Component {
    VT_TYPE(NewItemsPanel, vt::Component)

public:
    std::vector<vt::Ref<vt::GameObject>> _weaponPanels;
    std::vector<vt::Ref<vt::Image>> _weaponIcons;
    std::vector<vt::Ref<vt::Text>> _weaponNames;

    // Registered unless a live one already is.
    static NewItemsPanel* Instance(const vt::World& world) { return world.Instance<NewItemsPanel>(); }

    // The model index a category offers next, if its unlock level is reached: the one after the highest
    // owned model (model 0 when none is owned). Machines skip the first two: the next after the highest
    // owned one from model 1 up, and at least model 2.
    static std::optional<size_t> NextModel(std::span<const bool> owned, std::span<const int32_t> unlockLevels,
                                           int32_t playerLevel, bool machines);

    void InitItemsPanel();

protected:
    void Awake() override;
};

}  // namespace game
