// The display's room start: the panels are parked when it wakes; before the first frame come the level
// line, the version, the loading black-out with the room's hint, the progress bar and the panels that
// this kind of room shows.
#include <string>

#include "game/level/game_manager.h"
#include "game/motion/quarn_library.h"
#include "game/state/global_game_manager.h"
#include "game/ui/level/game_ui.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/version.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

namespace {

constexpr int32_t ROOMS_PER_LEVEL = 5;
constexpr float PROGRESS_PER_ROOM = 0.25f;
// The start black-out: the hint fades from 2 s, the bar fills in 2 s and shrinks away, the black fades
// from 2.3 s and is gone at 2.6 s.
constexpr float HINT_FADE_DELAY = 2, HINT_FADE_TIME = 0.3f;
constexpr float LOADING_FILL_TIME = 2, LOADING_SHRINK_DELAY = 2, LOADING_SHRINK_TIME = 0.2f;
constexpr float BLACK_OUT_LIFT_DELAY = 2.3f, BLACK_OUT_LIFT_TIME = 0.2f, BLACK_OUT_GONE = 2.6f;

// Screen texts do not wrap by themselves; a hint is broken between words into lines that fit the screen.
constexpr size_t HINT_LINE_LENGTH = 30;

std::string WrapWords(std::string_view text, size_t lineLength) {
    std::string out;
    size_t lineStart = 0;
    while (!text.empty()) {
        const size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        if (out.size() > lineStart && out.size() - lineStart + 1 + word.size() > lineLength) {
            out += '\n';
            lineStart = out.size();
        } else if (out.size() > lineStart) {
            out += ' ';
        }
        out += word;
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    }
    return out;
}

vt::Vec3 LocalPosition(const vt::Ref<vt::Transform>& t) {
    return t ? t->LocalPosition() : vt::Vec3::Zero();
}

void Move(const vt::Ref<vt::Transform>& t, vt::Vec3 by) {
    if (t) t->SetLocalPosition(t->LocalPosition() + by);
}

void SetActive(const vt::Ref<vt::Transform>& t, bool active) {
    if (t) t->GetGameObject().SetActive(active);
}

}  // namespace

std::string_view GameUI::HintFor(GameState state, int32_t level, int32_t room, vt::Random& rng) {
    if (state != GameState::Default) return {};
    // Wide enough for any saved level: a huge level is just a late room.
    const int64_t h = int64_t{room} + int64_t{level} * ROOMS_PER_LEVEL - 1;
    const int64_t count = static_cast<int64_t>(_hintsTextArray.size());
    if (h >= 0 && h < count) return _hintsTextArray[static_cast<size_t>(h)];
    return _hintsTextArray[static_cast<size_t>(rng.Range(0, static_cast<int32_t>(count)))];
}

void GameUI::Awake() {
    GetWorld().RegisterInstance(*this);
    const vt::Vec2 screen = GetWorld().GetInput().ScreenSize();
    _accuracyCircleDelta = {screen.x * 0.5f, screen.y * 0.5f, 0};
    if (_accuracyCircleImage) _accuracyCircleImage->color = {1, 1, 1, 0};
    if (_reloadingPanel) _reloadingPanelScale = _reloadingPanel->LocalScale();
    _weaponPanelPos = LocalPosition(_weaponPanel);
    _magazinePanelPos = LocalPosition(_magazinePanel);
    _pauseButtonPos = _pauseButton ? _pauseButton->GetTransform().LocalPosition() : vt::Vec3::Zero();
    _levelPanelPos = LocalPosition(_levelPanel);
    _adNotReadyPanelPos = LocalPosition(_adNotReadyPanel);
    Move(_weaponPanel, SLIDE_RIGHT);
    Move(_magazinePanel, SLIDE_RIGHT);
    if (_pauseButton) _pauseButton->GetTransform().SetLocalPosition(_pauseButtonPos + SLIDE_UP);
    Move(_levelPanel, SLIDE_UP);
    Move(_adNotReadyPanel, -AD_NOT_READY_DOWN);
    SetActive(_adNotReadyPanel, true);
}

void GameUI::Start() {
    _reloadingBars = {_magazineCounter, _reloadingTimerText};
    const GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    const int32_t level = ggm ? ggm->Level : 0, room = ggm ? ggm->Room : 1;
    if (_levelText)
        _levelText->text = "Level " + std::to_string(int64_t{level} + 1) + " | Room " + std::to_string(room);
    if (_buildVersionText) _buildVersionText->text = std::string("v. ") + vt::kApplicationVersion;
    const GameState state = State();
    if (_enableBlackout) {
        StartBlackOut(state);
    } else if (_blackOut) {
        _blackOut->GetGameObject().SetActive(false);
    }
    switch (state) {
        case GameState::Tutorial:
            // The magazine panel comes in when the first weapon is taken from a stand.
            SetActive(_progressBarPanel, false);
            break;
        case GameState::Arena:
            SetActive(_progressBarPanel, false);
            ShowMagazinePanel();
            ShowPauseButton(1);
            break;
        case GameState::Default:
            UpdateProgressBar();
            ShowMagazinePanel();
            ShowPauseButton(1);
            ShowLevelPanel(1);
            break;
    }
}

void GameUI::StartBlackOut(GameState state) {
    if (_blackOut) {
        _blackOut->GetGameObject().SetActive(true);
        _blackOut->color = vt::Color::Black();
    }
    if (_hintsText) {
        const GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
        const std::string_view hint =
            HintFor(state, ggm ? ggm->Level : 0, ggm ? ggm->Room : 1, GetWorld().Rng());
        _hintsText->text = WrapWords(hint, HINT_LINE_LENGTH);
        if (state == GameState::Default)
            StartRoutine(QuarnLibrary::TextAlphaToZeroDelay(*_hintsText, HINT_FADE_TIME, HINT_FADE_DELAY));
    }
    if (_loadingBarFiller) {
        _loadingBarFiller->fillAmount = 0;
        StartRoutine(QuarnLibrary::SmoothFillAmount(*_loadingBarFiller, 1, LOADING_FILL_TIME));
    }
    if (_loadingBarPanel)
        StartRoutine(QuarnLibrary::LocalScaleWithDelay(LOADING_SHRINK_DELAY, *_loadingBarPanel,
                                                       vt::Vec3::Zero(), LOADING_SHRINK_TIME));
    if (_blackOut) {
        StartRoutine(QuarnLibrary::ImageAlphaToAlphaWithDelay(*_blackOut, 1, 0, BLACK_OUT_LIFT_TIME,
                                                              BLACK_OUT_LIFT_DELAY));
        StartRoutine(QuarnLibrary::Deactivate(_blackOut->GetGameObject(), BLACK_OUT_GONE));
    }
}

void GameUI::UpdateProgressBar() {
    const GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    const int32_t level = ggm ? ggm->Level : 0, room = ggm ? ggm->Room : 1;
    // Rooms before the current one are cleared; later icons keep their authored picture.
    const int64_t current = int64_t{room} - 1;
    for (size_t i = 0; i < _progressBarIcons.size(); ++i) {
        vt::Image* icon = _progressBarIcons[i].Get();
        const auto index = static_cast<int64_t>(i);
        if (!icon || index > current) continue;
        icon->sprite = index < current ? _progressIconComplete : _progressIconActive;
    }
    if (_progressBarFiller) _progressBarFiller->fillAmount = static_cast<float>(current) * PROGRESS_PER_ROOM;
    if (_locationText) _locationText->text = "Location #" + std::to_string(level);
}

}  // namespace game
