/*
 * Runs one tile in a row of skins, shared by the weapon panel and the character panel. SkinsPanel
 * calls InitializeSkinButton on its buttons and then MarkWornSkin on the row, which settles the
 * looks the first call leaves open. A click goes the other way, from the button into its panel,
 * which marks the row again when another skin is worn. _isBuyed and _isWeared are the button's own
 * copies of the saved state and decide what a click does, so they must follow each change of the
 * record.
 */
#include "game/hub/skin_button.h"

#include <string>

#include "game/hub/character_skins_panel.h"
#include "game/hub/hub_controller.h"
#include "game/hub/skins_panel.h"
#include "game/motion/quarn_library.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

VT_REFLECT(SkinButton) {
    type.Field("_isCharacterSkin", &SkinButton::_isCharacterSkin)
        .Field("_wearedOutline", &SkinButton::_wearedOutline)
        .Field("_wearedMark", &SkinButton::_wearedMark)
        .Field("_buttonBackImage", &SkinButton::_buttonBackImage)
        .Field("_buttonBackSprites", &SkinButton::_buttonBackSprites)
        .Field("_buttonHelperImage", &SkinButton::_buttonHelperImage)
        .Field("_buttonHelperSprites", &SkinButton::_buttonHelperSprites)
        .Field("_skinImage", &SkinButton::_skinImage)
        .Field("_pricePanel", &SkinButton::_pricePanel)
        .Field("_priceText", &SkinButton::_priceText)
        .Method("SkinButtonClick", &SkinButton::SkinButtonClick);
}

namespace {

constexpr float CLICK_POP_TIME = 0.2f;

void SetActive(const vt::Ref<vt::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// A look with no sprite in the list leaves the picture as it was. A negative look becomes a huge
// unsigned index and fails the same test.
void SetSprite(const vt::Ref<vt::Image>& image, const std::vector<vt::Ref<vt::Sprite>>& sprites, int look) {
    if (image && static_cast<size_t>(look) < sprites.size())
        image->sprite = sprites[static_cast<size_t>(look)];
}

}  // namespace

void SkinButton::SetLook(int look) {
    SetSprite(_buttonBackImage, _buttonBackSprites, look);
    SetSprite(_buttonHelperImage, _buttonHelperSprites, look);
}

void SkinButton::ShowWornMarks(bool shown) {
    SetActive(_wearedMark, shown);
    SetActive(_wearedOutline, shown);
}

void SkinButton::InitializeSkinButton(vt::Sprite* skin, int32_t price, bool buyed, bool weared) {
    vt::Log::Debug(GetGameObject().name + " init with price " + std::to_string(price));
    _myPrice = price;
    if (_priceText) _priceText->text = std::to_string(price) + "$";
    if (_skinImage) _skinImage->sprite = vt::Ref<vt::Sprite>(skin);
    _isBuyed = buyed;
    _isWeared = weared;
    // The button is reused for each model shown, so marks left from the previous one are cleared
    // before the new state is applied.
    ShowWornMarks(false);
    if (!buyed) return;  // the panel gives a skin not owned its look afterwards
    if (weared) ShowWornMarks(true);
    SetLook(weared ? LOOK_WORN : LOOK_OWNED);
    SetActive(_pricePanel, false);
}

// With buyed false only the two flags change. With weared false the worn marks stay as they are,
// so taking a skin off needs UpdateWearedButtonStatus.
void SkinButton::UpdateButtonStatus(bool buyed, bool weared) {
    _isBuyed = buyed;
    _isWeared = weared;
    if (!buyed) return;
    if (weared) ShowWornMarks(true);
    SetLook(weared ? LOOK_WORN : LOOK_OWNED);
    SetActive(_pricePanel, false);
}

// Ownership is read from _isBuyed, which must be set before this call for the right look and price
// badge.
void SkinButton::UpdateWearedButtonStatus(bool weared) {
    _isWeared = weared;
    ShowWornMarks(weared);
    if (weared) {
        SetLook(LOOK_WORN);
        return;
    }
    SetLook(_isBuyed ? LOOK_OWNED : LOOK_NOT_OWNED);
    if (!_isBuyed) SetActive(_pricePanel, true);
}

void SkinButton::SkinButtonClick(int skinNum) {
    // Both panels answer the same calls; the button tries its skin on whichever it belongs to.
    const auto tryOn = [&](auto& panel, auto change) {
        (panel.*change)(skinNum);
        if (!_isBuyed) {
            panel.ShowBuyPanel(skinNum, _myPrice);
            return;
        }
        // The try-on has to come first, because the weapon panel's ChooseSkinClick wears the skin
        // last made current. A skin already worn skips that call and its save.
        if (!_isWeared) panel.ChooseSkinClick();
        // Closes a buy panel left open by an earlier tap on a skin not owned.
        panel.HideBuyPanel();
    };
    vt::World& world = GetWorld();
    if (_isCharacterSkin) {
        if (CharacterSkinsPanel* panel = CharacterSkinsPanel::Instance(world))
            tryOn(*panel, &CharacterSkinsPanel::ChangeCharacterSkin);
    } else if (SkinsPanel* panel = SkinsPanel::Instance(world)) {
        tryOn(*panel, &SkinsPanel::ChangeWeaponSkin);
    }
    StartRoutine(QuarnLibrary::PopScale(GetTransform(), CLICK_POP_TIME, true));
    HubController::ClickFeedback(GetWorld());
}

SkinButton* SkinButtonAt(const SkinButtonRow& row, int skinNum) {
    if (skinNum < 0 || static_cast<size_t>(skinNum) >= row.size()) return nullptr;
    return row[static_cast<size_t>(skinNum)].Get();
}

// With count 6 and worn 2, button 2 becomes owned and worn, while 0, 1, 3, 4 and 5 fall back to
// owned or not owned by their own flag. Null entries are skipped, and a worn index outside the row
// marks no button.
void MarkWornSkin(const SkinButtonRow& row, int count, int worn) {
    for (int i = 0; i < count; ++i) {
        SkinButton* button = SkinButtonAt(row, i);
        if (!button) continue;
        if (i == worn)
            button->UpdateButtonStatus(true, true);
        else
            button->UpdateWearedButtonStatus(false);
    }
}

}  // namespace game
