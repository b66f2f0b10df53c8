/*
 * Fills the boss's phrase panel from its lists by boss number and grows or shrinks its three
 * elements with scale routines. Start brings the elements to zero size, ShowBossPhrase fills and
 * grows them, and HideBossPhrase shrinks them back; both go through ScaleElements. The stored
 * routine handles let a later call replace a motion that still runs.
 */
#include "game/enemies/boss_phrase_canvas.h"

#include "game/enemies/enemy_boss_behaviour_system.h"
#include "game/motion/quarn_library.h"
#include "game/player/camera_control.h"
#include "platform/core/transform.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text_mesh.h"

namespace game {

VT_REFLECT(BossPhraseCanvas) {
    type.Field("_bossNamePanel", &BossPhraseCanvas::_bossNamePanel)
        .Field("_bossTextPanel", &BossPhraseCanvas::_bossTextPanel)
        .Field("_bossAvatar", &BossPhraseCanvas::_bossAvatar)
        .Field("_bossAvatarsCollection", &BossPhraseCanvas::_bossAvatarsCollection)
        .Field("_bossNameText", &BossPhraseCanvas::_bossNameText)
        .Field("_bossText", &BossPhraseCanvas::_bossText)
        .Field("_bossNames", &BossPhraseCanvas::_bossNames)
        .Field("_bossPhrases", &BossPhraseCanvas::_bossPhrases)
        .Method("HideBossPhrase", &BossPhraseCanvas::HideBossPhrase);
}

void BossPhraseCanvas::Start() {
    // Hidden until the boss speaks; each element grows from nothing.
    for (vt::Transform* t : {_bossNamePanel.Get(), _bossTextPanel.Get()})
        if (t) t->SetLocalScale(vt::Vec3::Zero());
    if (_bossAvatar) _bossAvatar->GetTransform().SetLocalScale(vt::Vec3::Zero());
}

void BossPhraseCanvas::ShowBossPhrase(float timer, int number) {
    // Each list is checked against its own length, so lists of unequal size do no harm. Boss 2
    // takes entry 1; with a single name in the list the index is -1 and the old text stays.
    if (const int i = EnemyBossBehaviourSystem::EntryIndex(number, _bossNames.size());
        i >= 0 && _bossNameText)
        _bossNameText->text = _bossNames[i];
    if (const int i = EnemyBossBehaviourSystem::EntryIndex(number, _bossPhrases.size()); i >= 0 && _bossText)
        _bossText->text = _bossPhrases[i];
    if (const int i = EnemyBossBehaviourSystem::EntryIndex(number, _bossAvatarsCollection.size());
        i >= 0 && _bossAvatar)
        _bossAvatar->sprite = _bossAvatarsCollection[i];
    ScaleElements(1, SHOW_TIME);

    // Let go of the boss where it stands, so the panel no longer follows it.
    vt::Transform& panel = GetTransform();
    panel.SetParent(nullptr, true);
    const CameraControl* camera = CameraControl::Instance(GetWorld());
    if (vt::Transform* bossCamera = camera ? camera->GetBossCamera() : nullptr) {
        // A second phrase must stop the turning begun by the first, or two routines would rotate
        // the same panel.
        StopRoutine(_lookMotion);
        _lookMotion = StartRoutine(QuarnLibrary::LookAtCamera(panel, *bossCamera, timer));
    }
}

void BossPhraseCanvas::HideBossPhrase() {
    ScaleElements(0, HIDE_TIME);
}

void BossPhraseCanvas::ScaleElements(float to, float time) {
    // The order here fixes which handle in _elementMotions belongs to which element, so it must
    // stay the same between calls. A missing element keeps its slot as null and is skipped below.
    vt::Transform* elements[3] = {_bossNamePanel.Get(), _bossTextPanel.Get(),
                                  _bossAvatar ? &_bossAvatar->GetTransform() : nullptr};
    for (int i = 0; i < 3; ++i) {
        if (!elements[i]) continue;
        StopRoutine(_elementMotions[i]);
        _elementMotions[i] = StartRoutine(QuarnLibrary::LocalScale(*elements[i], vt::Vec3::One() * to, time));
    }
}

}  // namespace game
