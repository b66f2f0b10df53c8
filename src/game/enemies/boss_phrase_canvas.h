#pragma once
// The boss's phrase panel, standing in the scene near the boss: a name panel, a line panel and a
// portrait that grow in when the boss speaks. It lets go of the boss while shown, so it stays where the
// boss spoke, and keeps turned toward the boss camera while the camera looks.

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace vt {
class Sprite;
class SpriteRenderer;
class TextMesh;
}  // namespace vt

namespace game {

class BossPhraseCanvas : public vt::Component {
    VT_TYPE(BossPhraseCanvas, vt::Component)

public:
    static constexpr float SHOW_TIME = 1;
    static constexpr float HIDE_TIME = 0.3f;

    vt::Ref<vt::Transform> _bossNamePanel;
    vt::Ref<vt::Transform> _bossTextPanel;
    vt::Ref<vt::SpriteRenderer> _bossAvatar;
    // Entry (boss number - 1) of each collection belongs to that boss.
    std::vector<vt::Ref<vt::Sprite>> _bossAvatarsCollection;
    vt::Ref<vt::TextMesh> _bossNameText;
    vt::Ref<vt::TextMesh> _bossText;
    std::vector<std::string> _bossNames;
    std::vector<std::string> _bossPhrases;

    // Boss `number` (from 1) speaks for `timer` seconds. A collection without that entry leaves its
    // element as it is.
    void ShowBossPhrase(float timer, int number);
    void HideBossPhrase();

protected:
    void Start() override;

private:
    // Scales the name panel, the line panel and the portrait together; a new motion replaces a running one.
    void ScaleElements(float to, float time);

    vt::RoutineHandle _elementMotions[3];
    vt::RoutineHandle _lookMotion;
};

}  // namespace game
