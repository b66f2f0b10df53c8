#pragma once
// One skin of a hub skin panel: its picture, price badge and the three looks of a skin not owned, owned
// and worn. Its click (bound in the layout to its own skin index) tries the skin on at once, then wears
// an owned skin or opens the panel's buy panel for one not owned.

#include <cstdint>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/component.h"

namespace vt {
class Image;
class Text;
}  // namespace vt

namespace game {

class SkinButton : public vt::Component {
    VT_TYPE(SkinButton, vt::Component)

public:
    bool _isCharacterSkin = false;
    vt::Ref<vt::GameObject> _wearedOutline;
    vt::Ref<vt::GameObject> _wearedMark;
    vt::Ref<vt::Image> _buttonBackImage;
    std::vector<vt::Ref<vt::Sprite>> _buttonBackSprites;  // looks: 0 not owned, 1 owned, 2 worn
    vt::Ref<vt::Image> _buttonHelperImage;
    std::vector<vt::Ref<vt::Sprite>> _buttonHelperSprites;
    vt::Ref<vt::Image> _skinImage;
    vt::Ref<vt::GameObject> _pricePanel;
    vt::Ref<vt::Text> _priceText;
    int32_t _myPrice = 0;
    bool _isBuyed = false;
    bool _isWeared = false;

    static constexpr int LOOK_NOT_OWNED = 0;
    static constexpr int LOOK_OWNED = 1;
    static constexpr int LOOK_WORN = 2;

    void InitializeSkinButton(vt::Sprite* skin, int32_t price, bool buyed, bool weared);
    void UpdateButtonStatus(bool buyed, bool weared);
    void UpdateWearedButtonStatus(bool weared);
    void SkinButtonClick(int skinNum);

private:
    void SetLook(int look);
    void ShowWornMarks(bool shown);
};

// What both skin panels (a weapon's and the character's) do with their row of buttons and their parts.
using SkinButtonRow = std::vector<vt::Ref<SkinButton>>;
// Button `skinNum` of the row; null outside it or when gone.
SkinButton* SkinButtonAt(const SkinButtonRow& row, int skinNum);
// Button `worn` shows itself owned and worn, every other one of the first `count` not worn.
void MarkWornSkin(const SkinButtonRow& row, int count, int worn);

}  // namespace game
