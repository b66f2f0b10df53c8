#pragma once
// The one-time starter pack: a modal window offering the first machine gun, 20000 money and the last
// character skin (worn at once). It opens by itself on the first hub visit after the hub tutorials and,
// once dismissed, from the hub's offer button, until the pack is taken. Taking it saves every record
// it touches at once, so the pack can never be granted twice nor lost to a closed app.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/world.h"

namespace vt {
class Animator;
class Image;
}  // namespace vt

namespace game {

class StarterPackOffer : public vt::Component {
    VT_TYPE(StarterPackOffer, vt::Component)

public:
    vt::Ref<vt::Image> _blackBackground;
    vt::Ref<vt::Transform> _offerPanel;
    // One per item shown; their animations start one after another.
    std::vector<vt::Ref<vt::Animator>> _itemsAnimators;

    static constexpr int32_t MONEY_BONUS = 20000;
    static constexpr float HIDE_UI_DISTANCE = 2000;
    static constexpr float ITEM_ANIMATION_STEP = 0.3f;
    static constexpr float CLOSE_TIME = 0.3f;
    static constexpr float CLOSED_DELAY = 0.4f;

    static StarterPackOffer* Instance(const vt::World& world) { return world.Instance<StarterPackOffer>(); }

    // Opens the window unless the pack was taken.
    void ShowStarterPackOffer();
    void BuyOfferButton();
    // Grants the pack, saves it and closes the window.
    void GetStarterPackBonus();
    void CloseOfferButton();
    void CloseOfferWindow();
    void ChangeStateToHome();

protected:
    void Awake() override;

private:
    vt::Vec3 _offerPanelPos;
};

}  // namespace game
