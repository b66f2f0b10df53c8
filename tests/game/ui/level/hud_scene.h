#pragma once
// The authored heads-up display (prefabs/ui/game_ui.json) placed in a test world, with the places its
// sliding panels were parked at when it woke: a panel's designed place is its parked place less the
// offset the display parks it by.

#include <gtest/gtest.h>

#include "game/ui/level/game_ui.h"
#include "platform/core/assets.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "support/test_world.h"

namespace game::test_hud {

struct Hud {
    GameUI* ui = nullptr;
    vt::Vec3 magazineParked, weaponParked, pauseButtonParked, levelParked, noticeParked;

    vt::Transform& PauseButton() const { return ui->_pauseButton->GetTransform(); }
    vt::Vec3 MagazineShown() const { return magazineParked - vt::Vec3{GameUI::SLIDE_OFFSET, 0, 0}; }
    vt::Vec3 WeaponShown() const { return weaponParked - vt::Vec3{GameUI::SLIDE_OFFSET, 0, 0}; }
    vt::Vec3 PauseButtonShown() const { return pauseButtonParked - vt::Vec3{0, GameUI::SLIDE_OFFSET, 0}; }
    vt::Vec3 LevelShown() const { return levelParked - vt::Vec3{0, GameUI::SLIDE_OFFSET, 0}; }
    vt::Vec3 NoticeShown() const { return noticeParked + vt::Vec3{0, GameUI::AD_NOT_READY_OFFSET, 0}; }
};

// Instantiates the display; it wakes at once and starts with the next frame.
inline Hud AddHud(test::TestWorld& w) {
    const vt::GameObject* prefab = w->GetAssets().LoadPrefab("prefabs/ui/game_ui.json");
    EXPECT_NE(prefab, nullptr);
    Hud hud;
    if (!prefab) return hud;
    hud.ui = w->Instantiate(*prefab).GetComponent<GameUI>();
    EXPECT_NE(hud.ui, nullptr);
    if (!hud.ui) return hud;
    hud.magazineParked = hud.ui->_magazinePanel->LocalPosition();
    hud.weaponParked = hud.ui->_weaponPanel->LocalPosition();
    hud.pauseButtonParked = hud.PauseButton().LocalPosition();
    hud.levelParked = hud.ui->_levelPanel->LocalPosition();
    hud.noticeParked = hud.ui->_adNotReadyPanel->LocalPosition();
    return hud;
}

inline void ExpectAt(const vt::Transform& t, vt::Vec3 expected, float tolerance = 0.5f) {
    EXPECT_NEAR(vt::Distance(t.LocalPosition(), expected), 0, tolerance) << t.GetGameObject().name;
}

}  // namespace game::test_hud
