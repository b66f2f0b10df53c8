/*
 * Offers a random ability from one group and passes a press on to the ability screen. InitButton
 * makes the draw from the holder's lists, and a click hands that number to the screen, which
 * decides whether it is free or paid. The screen in turn drives the video mark and the pulse.
 */
#include "game/abilities/ability_button.h"

#include "game/abilities/abilities_holder.h"
#include "game/abilities/ability_screen.h"
#include "game/motion/quarn_library.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

VT_REFLECT(AbilityButton) {
    type.Field("_buttonNum", &AbilityButton::_buttonNum)
        .Field("_abilityIcon", &AbilityButton::_abilityIcon)
        .Field("_abilityDescription", &AbilityButton::_abilityDescription)
        .Field("_choosenMark", &AbilityButton::_choosenMark)
        .Field("_adsMark", &AbilityButton::_adsMark);
    // Attention is registered because Invoke and CancelInvoke below reach it by this name.
    type.Method("AbilityButtonClick", &AbilityButton::AbilityButtonClick)
        .Method("Attention", &AbilityButton::Attention);
}

void AbilityButton::InitButton() {
    const AbilitiesHolder* holder = AbilitiesHolder::Instance(GetWorld());
    if (!holder) return;
    const auto icons = holder->Icons(_buttonNum);
    const auto names = holder->Names(_buttonNum);
    // A group without icons offers nothing a press could take.
    _currentAbilityNumber =
        icons.empty() ? -1 : GetWorld().Rng().Range(0, static_cast<int32_t>(icons.size()));
    // With no icons, -1 turns into the largest size_t, so both range checks fail: the sprite stays
    // as it was and the name goes blank.
    const auto index = static_cast<size_t>(_currentAbilityNumber);
    if (vt::Image* icon = _abilityIcon.Get(); icon && index < icons.size()) icon->sprite = icons[index];
    if (vt::Text* name = _abilityDescription.Get()) name->text = index < names.size() ? names[index] : "";
}

void AbilityButton::AbilityButtonClick() {
    AbilityScreen* screen = AbilityScreen::Instance(GetWorld());
    if (!screen || !screen->AcceptsPicks()) return;
    if (vt::GameObject* mark = _choosenMark.Get()) mark->SetActive(true);
    if (auto* button = GetGameObject().GetComponent<vt::Button>()) button->interactable = false;
    StartRoutine(QuarnLibrary::PopScale(GetTransform(), POP_TIME, true));
    // The screen must still see the flag false to treat this press as the free pick, so it is
    // raised only after the call.
    const bool first = !screen->FirstAbilityChoosen;
    screen->GetAbilityButtonClickEvent(_buttonNum, _currentAbilityNumber);
    if (first) screen->FirstAbilityChoosen = true;
}

void AbilityButton::SetAdsMark(bool shown) {
    if (vt::GameObject* mark = _adsMark.Get()) mark->SetActive(shown);
}

void AbilityButton::SetAttention(bool on) {
    // Dropping the pending beat first keeps a repeated switch-on from running two pulse chains at
    // once.
    CancelInvoke("Attention");
    if (on) Invoke("Attention", 0);
}

void AbilityButton::Attention() {
    StartRoutine(QuarnLibrary::PopScale(GetTransform(), POP_TIME, true));
    Invoke("Attention", ATTENTION_PERIOD);
}

}  // namespace game
