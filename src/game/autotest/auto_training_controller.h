#pragma once
// The play-testing mode's controller: the weapon and enemies under test, the attempt counters, the
// result file (one line per attempt) and the enemy armour, raised by one point after every block of
// TryCount attempts while it remembers the armour at which wins and losses came out even. It lives for
// the whole run: the play-testing scene is reloaded for every attempt and a copy it brings stands down.

#include <cstdint>
#include <fstream>
#include <string>

#include "game/arena/model_lists.h"
#include "game/weapons/weapon_type.h"
#include "platform/core/component.h"
#include "platform/core/world.h"

namespace game {

class GameManager;
class Weapon;

class AutoTrainingController : public vt::Component {
    VT_TYPE(AutoTrainingController, vt::Component)

public:
    std::string OutputFilename;
    int32_t StartEnemyHealth = 0;
    int32_t StartEnemyArmor = 0;
    int32_t StartPlayerHealth = 0;
    int32_t TryCount = 1;
    WeaponType Type = WeaponType::Pistol;
    PistolList Pistol = PistolList::none;
    ShotgunList Shotgun = ShotgunList::none;
    UZIList UZI = UZIList::none;
    AutoList Auto = AutoList::none;
    RifleList Rifle = RifleList::none;
    MachineList Machine = MachineList::none;

    int32_t TrainingCounter = 0;
    int32_t GameOvers = 0;
    int32_t Wins = 0;
    int32_t KillsByLevel = 0;
    int32_t EnemyHealth = 0;
    int32_t EnemyArmor = 0;
    int32_t Shots = 0;
    int32_t Hits = 0;
    std::ofstream writer;
    float overallShots = 0;
    float overallHits = 0;
    int32_t BestArmorValue = 0;

    static AutoTrainingController* Instance(const vt::World& world) {
        return world.Instance<AutoTrainingController>();
    }

    // Records one attempt, ends a block every TryCount attempts, and reloads the scene for the next.
    void SaveTestResult(int32_t kills, int32_t enemyCount, bool gameover, const std::string& weaponName,
                        float health);
    // Gives every enemy of the scene the current health and armour and names the model under test
    // (its template index).
    int32_t GetWeaponModelNum();

    // The result line of one attempt, without its line end.
    static std::string ResultLine(const std::string& weaponName, bool gameover, int32_t kills,
                                  int32_t enemyCount, int32_t enemyHealth, int32_t enemyArmor, int32_t shots,
                                  int32_t hits, float health);

    // --- the mode's wiring ---
    // Opens the result file (OutputFilename); false with the reason when it cannot be written.
    bool OpenWriter(std::string& problem);
    bool WriterIsOpen() const { return writer.is_open(); }
    void CloseWriter();
    // The template of the weapon under test from the scene's arena weapons; null without one.
    Weapon* WeaponUnderTest() const;
    // The attempt's start, once the room's enemies are set up: their health and armour, the soldier's.
    void StartAttempt();
    // The attempt ended in the given room: on the soldier's death or when its last enemy is down.
    // Recorded once per room.
    void EndAttempt(GameManager& room, bool gameover);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void EndBlock(int32_t enemyCount, float health);
    // The room whose attempt was recorded last.
    vt::Ref<GameManager> _recordedRoom;
};

}  // namespace game
