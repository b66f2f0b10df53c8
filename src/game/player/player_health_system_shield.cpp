// The shield side of PlayerHealthSystem: the parts built from the worn armour, their bars, the model
// pieces thrown off when a part empties and put back when it is refilled.

#include <algorithm>
#include <cmath>
#include <string>

#include "game/motion/number_format.h"
#include "game/motion/quarn_library.h"
#include "game/player/player_health_system.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"

namespace game {

namespace {
// A thrown-off piece flies up and to a random side, then sinks out of sight.
constexpr float THROW_SIDE_SPEED = 5;
constexpr float THROW_UP_SPEED = 3;
constexpr float THROWN_SINK = -2;
constexpr float THROWN_SINK_TIME = 1;
constexpr float THROWN_SINK_DELAY = 2;

}  // namespace

// Subtracting half the total width centres the row. Three bars with a spacing of 2 stand at -2, 0
// and 2; two bars stand at -1 and 1.
vt::Vec3 PlayerHealthSystem::ShieldBarPosition(int32_t index, int32_t count, float spacing, float y) {
    return {spacing * static_cast<float>(index) - static_cast<float>(count - 1) * 0.5f * spacing, y, 0};
}

float PlayerHealthSystem::GetLostArmorPoints() const {
    float lost = 0;
    for (float full : _shieldFullParts) lost += full;
    // Clamped so that a negative part could not count as more lost than it can hold. Full points
    // of 3 and 6 with 3 and 2 still held give 9 - 5 = 4.
    for (float part : _shieldParts) lost -= std::max(part, 0.0f);
    return lost;
}

void PlayerHealthSystem::AddShieldPart(size_t piece, float points, size_t colour) {
    // Both lists grow together, so one part number indexes the current and the full points alike.
    _shieldParts.push_back(points);
    _shieldFullParts.push_back(points);
    // Fillers and colours are authored lists: a missing entry leaves the bar as authored.
    if (piece < _shieldFillers.size() && colour < _shieldFillerColors.size()) {
        if (vt::Image* filler = _shieldFillers[piece].Get()) filler->color = _shieldFillerColors[colour];
    }
    if (const auto* models = ArmorModelPieces(piece)) {
        for (const vt::Ref<vt::GameObject>& model : *models) {
            if (model) model->SetActive(true);
            // Empty references are pushed too, so the models after them keep their index. The
            // other methods use a part number as the index into this list, which lines up only
            // when each worn piece lists exactly one model.
            _shieldPartsModels.push_back(model);
        }
    }
}

// Remembers each model's place on the body for ReattachModelPiece. Call it after the last
// AddShieldPart and before any piece is detached, or the lists come out too short or hold the
// wrong parent. Entries without a model keep default values.
void PlayerHealthSystem::RecordModelPieces() {
    const size_t count = _shieldPartsModels.size();
    _shieldPartsParents.assign(count, nullptr);
    _shieldPartsModelsPositions.assign(count, vt::Vec3{});
    _shieldPartsModelsRotations.assign(count, vt::Quat{});
    _shieldPartsHides.assign(count, vt::RoutineHandle{});
    for (size_t i = 0; i < count; ++i) {
        const vt::GameObject* model = _shieldPartsModels[i].Get();
        if (!model) continue;
        const vt::Transform& t = model->GetTransform();
        _shieldPartsParents[i] = t.Parent();
        _shieldPartsModelsPositions[i] = t.LocalPosition();
        _shieldPartsModelsRotations[i] = t.LocalRotation();
    }
}

const std::vector<vt::Ref<vt::GameObject>>* PlayerHealthSystem::ArmorModelPieces(size_t piece) const {
    switch (piece) {
        case 0:
            return &_armorHeadParts;
        case 1:
            return &_armorBodyParts;
        case 2:
            return &_armorShouldersParts;
        case 3:
            return &_armorHandsParts;
        case 4:
            return &_armorHipsParts;
        default:
            return nullptr;
    }
}

void PlayerHealthSystem::LayOutShieldBars() {
    const auto count = static_cast<int32_t>(_shieldParts.size());
    const vt::Transform* second = _shieldBars.size() > 1 ? _shieldBars[1].Get() : nullptr;
    // Read before the loop, which moves bar 1 itself. The authored x of that bar serves as the
    // distance between neighbours; without a second bar it is 0.
    const float spacing = second ? second->LocalPosition().x : 0;
    for (size_t i = 0; i < _shieldBars.size(); ++i) {
        vt::Transform* bar = _shieldBars[i].Get();
        if (!bar) continue;
        const auto index = static_cast<int32_t>(i);
        // Bars beyond the number of parts are switched off and do not count toward the centring.
        if (index >= count) {
            bar->GetGameObject().SetActive(false);
            continue;
        }
        bar->SetLocalPosition(ShieldBarPosition(index, count, spacing, bar->LocalPosition().y));
    }
}

vt::GameObject* PlayerHealthSystem::DetachModelPiece(size_t part) {
    vt::GameObject* model = part < _shieldPartsModels.size() ? _shieldPartsModels[part].Get() : nullptr;
    // Without a parent the piece no longer moves with the body. ReattachModelPiece uses the
    // recorded parent to undo this.
    if (model) model->GetTransform().SetParent(nullptr);
    return model;
}

void PlayerHealthSystem::ThrowModelPiece(size_t part) {
    vt::GameObject* model = DetachModelPiece(part);
    if (!model) return;
    // The collider and the physics body are active only while the piece is off the body;
    // ReattachModelPiece switches both back.
    if (auto* collider = model->GetComponent<vt::Collider>()) collider->SetEnabled(true);
    if (auto* body = model->GetComponent<vt::Rigidbody>()) {
        vt::Random& rng = GetWorld().Rng();
        // Both sideways speeds are drawn separately from -5 to 5 while the upward speed is fixed,
        // so pieces scatter in different directions.
        const float x = rng.Range(-THROW_SIDE_SPEED, THROW_SIDE_SPEED);
        const float z = rng.Range(-THROW_SIDE_SPEED, THROW_SIDE_SPEED);
        body->isKinematic = false;
        body->useGravity = true;
        body->velocity = {x, THROW_UP_SPEED, z};
    }
    HideModelPiece(part, THROWN_SINK, THROWN_SINK_TIME, THROWN_SINK_DELAY);
}

void PlayerHealthSystem::HideModelPiece(size_t part, float deltaY, float time, float delay) {
    // _shieldPartsHides has the same length as the model list once RecordModelPieces has run, so
    // this one range check covers both.
    vt::GameObject* model = part < _shieldPartsModels.size() ? _shieldPartsModels[part].Get() : nullptr;
    if (!model) return;
    // Any earlier hide of this part is stopped, so that two routines never move the same piece.
    // The new handle is kept for ReattachModelPiece to stop.
    StopRoutine(_shieldPartsHides[part]);
    _shieldPartsHides[part] = StartRoutine(QuarnLibrary::HideDetailWithDelay(*model, deltaY, time, delay));
}

// ---------------------------------------------------------------- recovery

void PlayerHealthSystem::UpdateAndRecoveryShield(float armorPoint) {
    vt::Log::Debug("Подобрали " + motion::FormatShortest(armorPoint) + " очков брони");
    // The loop would skip a NaN anyway, but the lines before it would already have moved the
    // active index and shown the panel.
    if (std::isnan(armorPoint)) return;
    if (_activeShieldArmorNum < 0) _activeShieldArmorNum = 0;
    SetShieldPanelShown(true);
    const auto count = static_cast<int32_t>(_shieldParts.size());
    // Fills part after part from the active one. With full points of 3 and 6, held points of 1 and
    // 0 and part 0 active, a pickup of 4 puts 2 into part 0, then the remaining 2 into part 1,
    // which stays active.
    while (_activeShieldArmorNum < count && armorPoint > 0) {
        const auto n = static_cast<size_t>(_activeShieldArmorNum);
        const float missing = _shieldFullParts[n] - _shieldParts[n];
        if (missing > armorPoint) {
            _shieldParts[n] += armorPoint;
            armorPoint = 0;
            ShowShieldPart(n);
        } else {
            _shieldParts[n] = _shieldFullParts[n];
            armorPoint -= missing;
            ShowShieldPart(n);
            // Moves on even when the points ran out exactly here, so the active part may hold
            // nothing; GetDamageFromBullet steps back over such parts.
            ++_activeShieldArmorNum;
        }
    }
    // When every part is full the index has run past the end and returns to the last part; with no
    // parts at all it becomes -1 again.
    if (_activeShieldArmorNum >= count) _activeShieldArmorNum = count - 1;
    for (int32_t i = 0; i < _activeShieldArmorNum; ++i) ReattachModelPiece(static_cast<size_t>(i));
}

void PlayerHealthSystem::ReattachModelPiece(size_t part) {
    vt::GameObject* model = part < _shieldPartsModels.size() ? _shieldPartsModels[part].Get() : nullptr;
    if (!model) return;
    // A piece still falling would otherwise keep sinking after it is back on the body.
    StopRoutine(_shieldPartsHides[part]);
    model->SetActive(true);
    vt::Transform& t = model->GetTransform();
    // The parent comes first, because the recorded position and rotation are local to it.
    t.SetParent(_shieldPartsParents[part].Get(), false);
    t.SetLocalPosition(_shieldPartsModelsPositions[part]);
    t.SetLocalRotation(_shieldPartsModelsRotations[part]);
    if (auto* collider = model->GetComponent<vt::Collider>()) collider->SetEnabled(false);
    if (auto* body = model->GetComponent<vt::Rigidbody>()) {
        body->isKinematic = true;
        body->useGravity = false;
    }
}

void PlayerHealthSystem::ShowShieldPart(size_t part) {
    // Parts fill the bars from the other end: of three parts, part 0 uses bar 2 and part 2 uses
    // bar 0. `part` must be below the number of parts, or the unsigned subtraction wraps around.
    const auto bar = static_cast<int32_t>(_shieldParts.size() - 1 - part);
    UpdateShieldBar(bar, BarShare(_shieldParts[part], _shieldFullParts[part]));
}

void PlayerHealthSystem::UpdateShieldBar(int32_t shieldBarNumber, float data) {
    // A number without a filler is ignored, so there may be more parts than authored fillers.
    // `data` is stored unclamped; ShowShieldPart passes a share from 0 to 1.
    if (shieldBarNumber < 0 || static_cast<size_t>(shieldBarNumber) >= _shieldFillers.size()) return;
    if (vt::Image* filler = _shieldFillers[static_cast<size_t>(shieldBarNumber)].Get())
        filler->fillAmount = data;
}

// Showing sets the scale to exactly 1 rather than to a remembered value, so the panel has to be
// authored at scale 1.
void PlayerHealthSystem::SetShieldPanelShown(bool shown) {
    if (vt::Transform* panel = _shieldBarPanel.Get())
        panel->SetLocalScale(vt::Vec3::One() * (shown ? 1.0f : 0.0f));
}

}  // namespace game
