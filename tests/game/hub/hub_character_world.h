/*
 * Wires real hub components to plain objects, so a test can act on them and compare what is shown
 * with what was saved. The constructor prepares the notification system, the manager, the sprites
 * and the materials; Build then makes four object trees in one batch and plays a frame. The
 * private builders store each part twice, in the component's field and in a public pointer here,
 * so a test looks at the very objects the components change. Pointers other than ggm stay null
 * until Build has run, and the queries on pieces and paint need it to have run.
 */
#pragma once
// The hub character, its armour shop and the two skin panels built in code in a bare world with the
// game-state manager on a fresh data folder; the saved records are read back from that folder.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/hub/character_hub.h"
#include "game/hub/character_skins_panel.h"
#include "game/hub/skin_button.h"
#include "game/hub/skin_shop.h"
#include "game/hub/skins_panel.h"
#include "game/state/global_game_manager.h"
#include "game/weapons/weapon.h"
#include "platform/animation/animator.h"
#include "platform/core/assets.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/services/notifications.h"
#include "platform/services/recording_notification_service.h"
#include "platform/storage/save_file_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/text_mesh.h"
#include "support/test_world.h"

namespace game::test_hub {

// Every armour part has this many tiers of this many pieces.
constexpr int TIERS = 3;
// With three tiers this gives six pieces per part, at indices 0 to 5. BuildCharacter writes the
// same number into the character's count-per-upgrade fields, so the piece lists and those counts
// stay in step.
constexpr int PIECES_PER_TIER = 2;

// What BuildRow made, so that each panel builder can wire it to its own component. The pointers
// are borrowed from the world.
struct SkinPanelParts {
    std::vector<SkinButton*> buttons;
    vt::Transform* buyPanel = nullptr;
    vt::Transform* buyButton = nullptr;
    vt::Text* buyText = nullptr;
};

// Buttons and the weapon are given pointers to the sprites and materials held in this object, so
// it has to stay where it is once built.
class HubCharacterWorld {
public:
    HubCharacterWorld() {
        // Added ahead of the manager, so the system is already in the world when the manager
        // component appears.
        w->AddSystem(
            std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
        // Created outside the batch, which is what lets a test change the manager's records before
        // calling Build.
        ggm = &w.Create("GlobalGameManager").AddComponent<GlobalGameManager>();
        // These sprites are members and not loaded from disk, so the world's assets have to be
        // told about them by hand.
        for (vt::Asset* asset : {static_cast<vt::Asset*>(&looks[0]), static_cast<vt::Asset*>(&looks[1]),
                                 static_cast<vt::Asset*>(&looks[2]), static_cast<vt::Asset*>(&favourite)})
            w->Register(*asset);
        for (vt::Material& m : skinMaterials) w->Register(m);
    }

    // Builds everything; the records can be set before, since the parts read them when they start.
    void Build() {
        // The builders add each component first and assign its fields afterwards. The batch holds
        // back waking until EndBatch; without it the components would wake with their references
        // still unset.
        w->BeginBatch();
        // A braced list is evaluated left to right, so the objects are created in the order
        // written, the character first and the weapon panel last.
        std::vector<vt::GameObject*> roots{&BuildCharacter(), &BuildShop(), &BuildCharacterPanel(),
                                           &BuildWeaponPanel()};
        w->EndBatch(roots);
        w.Frames(1);
    }

    // Reads the piece's own switch, whatever its parents are set to. Parts run from 0 to 4 as
    // head, body, shoulders, hands and hips, and neither index is range-checked.
    bool PieceShown(int part, int index) const {
        return pieces[static_cast<size_t>(part)][static_cast<size_t>(index)]->ActiveSelf();
    }
    // The indices of the shown pieces of a part.
    std::vector<int> ShownPieces(int part) const {
        // Indices come out in ascending order, so a test can compare with a literal such as {2,
        // 3}; no shown piece gives an empty list.
        std::vector<int> shown;
        for (int i = 0; i < TIERS * PIECES_PER_TIER; ++i)
            if (PieceShown(part, i)) shown.push_back(i);
        return shown;
    }
    // Returns the index of the one active skin, -1 when none is active and -2 when several are.
    // With skins 1 and 3 on, drawn goes from -1 to 1 and then to -2, and a further active skin
    // leaves it at -2.
    int DrawnSkin() const {
        int drawn = -1;
        for (size_t i = 0; i < characterSkins.size(); ++i)
            if (characterSkins[i]->GetGameObject().ActiveSelf())
                drawn = drawn == -1 ? static_cast<int>(i) : -2;
        return drawn;
    }
    // The skin painted on the weapon model: the index of its material, or -1.
    int PaintedSkin() const {
        // Materials are matched by address, not by content, so only a material from skinMaterials
        // itself counts as painted.
        for (size_t i = 0; i < skinMaterials.size(); ++i)
            if (weaponMesh->SharedMaterial() == &skinMaterials[i]) return static_cast<int>(i);
        return -1;
    }

    // Opens the data folder anew on each call, so the result is what reached the disk and not what
    // the manager holds in memory. When nothing could be loaded the record keeps its default
    // values; check loaded to tell that from a saved record that happens to equal the defaults.
    template <class Record>
    Record Saved(const char* key) {
        Record record;
        loaded = vt::SaveFileStore(w.data.Path()).Load(key, [&](const nlohmann::json& j) {
            record = Record::FromJson(j);
        }) == vt::SaveFileStore::LoadResult::Loaded;
        return record;
    }

    test::TestWorld w;
    GlobalGameManager* ggm = nullptr;
    // Each skin button gets these three, in this order, as both its back and its helper pictures,
    // so the position of a shown sprite tells which look was chosen.
    std::array<vt::Sprite, 3> looks;
    vt::Sprite favourite;
    std::array<vt::Material, SkinsPanel::SKIN_COUNT> skinMaterials;
    // Outcome of the latest Saved call; each call overwrites it.
    bool loaded = false;

    CharacterHub* character = nullptr;
    std::vector<vt::SkinnedMeshRenderer*> characterSkins;
    // Indexed by part, then by piece, in the same order as the lists filled in BuildCharacter.
    std::array<std::vector<vt::GameObject*>, 5> pieces;
    std::vector<vt::Transform*> infoPanels;
    std::vector<vt::TextMesh*> labels;
    vt::Animator* animator = nullptr;

    SkinShop* shop = nullptr;
    vt::Transform* upgradeButton = nullptr;
    vt::Transform* openButton = nullptr;
    vt::GameObject* adsMark = nullptr;
    vt::Text* levelText = nullptr;
    vt::Text* priceText = nullptr;

    CharacterSkinsPanel* characterPanel = nullptr;
    SkinPanelParts characterParts;
    vt::Image* favouriteButton = nullptr;
    SkinsPanel* weaponPanel = nullptr;
    SkinPanelParts weaponParts;
    Weapon* weapon = nullptr;
    vt::MeshRenderer* weaponMesh = nullptr;

private:
    vt::GameObject& BuildCharacter() {
        vt::GameObject& root = w.Create("Character");
        character = &root.AddComponent<CharacterHub>();
        animator = &root.AddComponent<vt::Animator>();
        // The controller is a real asset read from file, so tests run against the state machine
        // the hub uses.
        animator->controller = w->GetAssets().Load<vt::AnimatorController>("animations/hub_character.json");
        character->_characterAnimator = animator;
        // Unlike the armour pieces, the skins are not switched off here. If the character failed
        // to choose one, DrawnSkin would report -2.
        for (int i = 0; i < 5; ++i) {
            auto& skin = w.Create("Skin" + std::to_string(i), &root.GetTransform())
                             .AddComponent<vt::SkinnedMeshRenderer>();
            characterSkins.push_back(&skin);
            character->_characterSkins.push_back(&skin);
        }
        // This list, the sizes below, pieces, infoPanels and labels are all addressed by the same
        // part number, so their order must match.
        CharacterHub::Pieces* parts[] = {&character->_armorHeadParts, &character->_armorBodyParts,
                                         &character->_armorShouldersParts, &character->_armorHandsParts,
                                         &character->_armorHipsParts};
        int32_t* sizes[] = {
            &character->_armorHeadPartsCountPerUpgrade, &character->_armorBodyPartsCountPerUpgrade,
            &character->_armorShouldersPartsCountPerUpgrade, &character->_armorHandsPartsCountPerUpgrade,
            &character->_armorHipsPartsCountPerUpgrade};
        for (size_t part = 0; part < 5; ++part) {
            *sizes[part] = PIECES_PER_TIER;
            for (int i = 0; i < TIERS * PIECES_PER_TIER; ++i) {
                // The pieces share one name and are told apart by pointer only. They start
                // switched off, so any piece a test finds shown was turned on by the character.
                vt::GameObject& piece = w.Create("Piece", &root.GetTransform());
                piece.SetActive(false);
                pieces[part].push_back(&piece);
                parts[part]->push_back(&piece);
            }
            vt::GameObject& panel = w.Create("Info", &root.GetTransform());
            panel.SetActive(false);
            infoPanels.push_back(&panel.GetTransform());
            character->_shieldInfoPanels.push_back(&panel.GetTransform());
            auto& label = w.Create("Label", &panel.GetTransform()).AddComponent<vt::TextMesh>();
            labels.push_back(&label);
            character->_shieldLevelText.push_back(&label);
        }
        // Three points for each weapon list, so model indices 0 to 2 are valid. They are left
        // unplaced, all at the same spot.
        for (CharacterHub::Points* points :
             {&character->_pistolIdlePoints, &character->_uziIdlePoints, &character->_rifleIdlePoints,
              &character->_machineIdlePoints, &character->_shotgunIdlePoints, &character->_autoIdlePoints})
            for (int model = 0; model < 3; ++model)
                points->push_back(&w.Create("Point", &root.GetTransform()).GetTransform());
        return root;
    }

    vt::GameObject& BuildShop() {
        vt::GameObject& root = w.Create("SkinShop");
        shop = &root.AddComponent<SkinShop>();
        openButton = &w.Create("OpenSkinShop", &root.GetTransform()).GetTransform();
        // The two buttons get separate places away from the origin, so a test can notice when
        // either is moved.
        openButton->SetLocalPosition({400, -700, 0});
        upgradeButton = &w.Create("UpgradeShield", &root.GetTransform()).GetTransform();
        upgradeButton->SetLocalPosition({-300, -700, 0});
        // The mark and both texts are children of the upgrade button, so they move and disappear
        // with it.
        adsMark = &w.Create("AdsMark", upgradeButton);
        levelText = &w.Create("Level", upgradeButton).AddComponent<vt::Text>();
        priceText = &w.Create("Price", upgradeButton).AddComponent<vt::Text>();
        shop->_openSkinShopButton = openButton;
        shop->_upgradeShieldButton = upgradeButton;
        shop->_upgradeShieldButtonAdsMark = adsMark;
        shop->_upgradeShieldButtonLevelText = levelText;
        shop->_upgradeShieldButtonPriceText = priceText;
        return root;
    }

    // A row of skin buttons under `root` with a buy panel, each button bound to its own skin index.
    SkinPanelParts BuildRow(vt::GameObject& root, int count, bool character) {
        SkinPanelParts parts;
        vt::Transform& row = w.Create("Row", &root.GetTransform()).GetTransform();
        for (int i = 0; i < count; ++i) {
            vt::GameObject& object = w.Create("Skin" + std::to_string(i), &row);
            SkinButton& button = object.AddComponent<SkinButton>();
            // One builder serves both panels; this flag is what sets a character button apart from
            // a weapon one.
            button._isCharacterSkin = character;
            button._wearedMark = &w.Create("Mark", &object.GetTransform());
            button._wearedOutline = &w.Create("Outline", &object.GetTransform());
            button._buttonBackImage = &object.AddComponent<vt::Image>();
            button._buttonHelperImage = &w.Create("Helper", &object.GetTransform()).AddComponent<vt::Image>();
            button._skinImage = &w.Create("Picture", &object.GetTransform()).AddComponent<vt::Image>();
            for (vt::Sprite& look : looks) {
                button._buttonBackSprites.push_back(&look);
                button._buttonHelperSprites.push_back(&look);
            }
            // The badge object carries the price text itself, so switching the price panel off
            // hides the text too.
            vt::GameObject& badge = w.Create("Price", &object.GetTransform());
            button._pricePanel = &badge;
            button._priceText = &badge.AddComponent<vt::Text>();
            parts.buttons.push_back(&button);
        }
        // Placed under the root and not under the row, so hiding the row of buttons leaves the buy
        // panel as it was.
        parts.buyPanel = &w.Create("BuyPanel", &root.GetTransform()).GetTransform();
        parts.buyPanel->SetLocalPosition({0, -300, 0});
        parts.buyButton = &w.Create("Buy", parts.buyPanel).GetTransform();
        // The resting x comes from the character panel's constant, so the layout follows if that
        // changes. The weapon panel's row is built with the same value.
        parts.buyButton->SetLocalPosition({CharacterSkinsPanel::BUY_BUTTON_REST_X, 0, 0});
        parts.buyText = &parts.buyButton->GetGameObject().AddComponent<vt::Text>();
        return parts;
    }

    vt::GameObject& BuildCharacterPanel() {
        vt::GameObject& root = w.Create("CharacterSkinsPanel");
        characterPanel = &root.AddComponent<CharacterSkinsPanel>();
        characterParts = BuildRow(root, 5, true);
        for (SkinButton* b : characterParts.buttons) characterPanel->_skinsButtons.push_back(b);
        // BuildRow does not return the row object, so it is reached as the parent of the first
        // button; the row therefore needs at least one.
        characterPanel->_skinButtonsPanel =
            &characterParts.buttons[0]->GetTransform().Parent()->GetGameObject();
        characterPanel->_buyPanel = characterParts.buyPanel;
        characterPanel->_buyButton = characterParts.buyButton;
        characterPanel->_buyButtonText = characterParts.buyText;
        characterPanel->_cancelButton = &w.Create("Cancel", characterParts.buyPanel).GetTransform();
        favouriteButton = &w.Create("Favourite", &root.GetTransform()).AddComponent<vt::Image>();
        characterPanel->_favouriteSkinButton = favouriteButton;
        characterPanel->_favouriteSprite = &favourite;
        return root;
    }

    vt::GameObject& BuildWeaponPanel() {
        vt::GameObject& root = w.Create("SkinsPanel");
        weaponPanel = &root.AddComponent<SkinsPanel>();
        // One button per entry in skinMaterials, as both are sized by SKIN_COUNT.
        weaponParts = BuildRow(root, SkinsPanel::SKIN_COUNT, false);
        for (SkinButton* b : weaponParts.buttons) weaponPanel->_skinsButtons.push_back(b);
        weaponPanel->_skinsButtonsPanel = &weaponParts.buttons[0]->GetTransform().Parent()->GetGameObject();
        weaponPanel->_buyPanel = weaponParts.buyPanel;
        weaponPanel->_buyButton = weaponParts.buyButton;
        weaponPanel->_buyButtonText = weaponParts.buyText;
        weaponPanel->_cancelButton = &w.Create("Cancel", weaponParts.buyPanel).GetTransform();
        weapon = &w.Create("WeaponModel", &root.GetTransform()).AddComponent<Weapon>();
        weaponMesh = &w.Create("Body", &weapon->GetTransform()).AddComponent<vt::MeshRenderer>();
        weapon->_meshesToPaint = {weaponMesh};
        // Added in array order, so the index PaintedSkin returns is also the position in the
        // weapon's own material list.
        for (vt::Material& m : skinMaterials) weapon->_lowResSkinMaterials.push_back(&m);
        return root;
    }
};

}  // namespace game::test_hub
