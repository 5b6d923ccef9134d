/*
 * Creates one entity for each research and the world's ResearchTable, which maps a research key to
 * its entity. build_research_catalogue walks the constant rows from top to bottom and resolves the
 * keys in a row through the very table it is filling, so a row can refer only to rows above it.
 * Extra components are added from the row, and after the last row make_locks_mutual completes the
 * exclusions, which are written on one side only.
 */
#include "camp/research_catalogue.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "camp/catalogue_rows.hpp"

namespace {

// One research, as written in the table. Keys stay keys here and become entities only during the
// build, which lets the table be constant and shared by all worlds.
struct ResearchRow {
  // Must be unique: it is the key under which the entity is entered in ResearchTable, and other
  // rows find the research by it.
  ResearchKey key;
  std::string_view name;
  int32_t cost;
  // Empty only for fire, the root from which the rest of the tree grows.
  std::vector<ResearchKey> required;  // research of earlier rows only
  // The first number of ResearchMultiplier runs 2, 4, 8, 32 over the four spirits rows, while
  // their texts promise x2, x2, x2 and x4. The numbers are thus running products from the starting
  // speed of 1, so changing one step means changing the later rows as well.
  std::vector<RowComponent> extras;   // added in this order, after the three counters
  // Shown wording that repeats rules set elsewhere in the row. Both healing and cannibalism
  // announce that they block each other, though only healing carries the lock, so a changed
  // exclusion needs both texts changed.
  std::string_view text;
};

// The two research exclude each other. The table names one side; the build names the other.
RowComponent locks(ResearchKey other) { return {ResearchLocks{}, other}; }
// Completing the research lifts `ResearchLocked` from `target`.
RowComponent unlocks(ResearchKey target) { return {ResearchUnlocks{}, target}; }

// Entity ids, pool order and the order of `ResearchTable` follow the row order, and the save
// file keeps all three: rows are never reordered.
const std::vector<ResearchRow>& rows() {
  using enum ResearchKey;
  // clang-format off
  static const std::vector<ResearchRow> kRows = {
    // key, name, cost, requires, extra components, text
    {fire, "Приручение огня", 10, {}, {ResearchFire{}}, "Позволяет разводить костер"},
    {spirits1, "Поклонение духам", 20, {fire}, {ResearchEvil{}, ResearchMultiplier{2, 20}}, "Можно не просто плясать с бубном, а просить духов о помощи. Ускоряет исследование х2, открывает новые иследования"},
    {spirits2, "Общение с духами", 100, {spirits1}, {ResearchEvil{}, ResearchMultiplier{4, 30}}, "Можно входить в транс, чтобы слышать ответы духов. Ускоряет исследование х2, открывает новые иследования."},
    {spirits3, "Подношения духам", 500, {spirits2}, {ResearchEvil{}, ResearchMultiplier{8, 40}, ResearchSacrificeItems{100}}, "Можно приносить духам дары, бросая их в костер. Ускоряет исследование х2, открывает продвинутые иследования."},
    {spirits4, "Человечески жертвоприношения", 2500, {spirits3}, {ResearchEvil{}, ResearchMultiplier{32, 50}, ResearchSacrificePeople{50}}, "Больше всего духи любят людей. Их тоже можно бросать в костер. Ускоряет исследование х4, открывает сложное иследование."},
    {flint, "Материал: кремень", 10, {fire}, {}, "Позволяет находить кремень и использовать его для получения огня"},
    {spear, "Дротики", 10, {fire, flint}, {}, "Позволяет изготавливать короткие метательные копья"},
    {flint_weapon, "Кремневое оружие", 10, {flint, spear}, {ResearchLocked{}}, "Позволяет изготавливать наконечники из кремня"},
    {copper, "Материал: медь", 50, {flint}, {}, "Позволяет находить медные самородки и плавить их"},
    {copper_weapon, "Медное оружие", 50, {copper, flint_weapon}, {ResearchLocked{}}, "Позволяет изготавливать наконечники из меди"},
    {iron, "Материал: железо", 250, {copper}, {}, "Позволяет находить и обтачивать метеоритное железо"},
    {iron_weapon, "Железное оружие", 250, {iron, flint_weapon}, {ResearchLocked{}}, "Позволяет изготавливать наконечники из железа"},
    {plastal, "Материал: пласталь", 250, {copper}, {ResearchLocked{}}, "Позволяет использовать найденные куски железа пришельцев"},
    {plastal_weapon, "Пласталевое оружие", 250, {plastal, spirits1, flint_weapon}, {}, "Позволяет изготавливать наконечники из железа пришельцев"},
    {cannibalism, "Каннибализм", 10, {fire}, {ResearchEvil{}, ResearchCannibalism{}}, "Можно есть мясо людей. БЛОКИРУЕТ ИЗУЧЕНИЕ ЛЕЧЕНИЯ ТРАВАМИ"},
    {berserk, "Боевое безумие", 50, {cannibalism, spirits1}, {ResearchEvil{}}, "Есть грибы, съедая которые человек впадает в боевую ярость."},
    {healing, "Лечение травами", 10, {fire}, {locks(cannibalism)}, "Можно не смотреть, умрут больные и раненые или нет, а пытаться помочь им травами. БЛОКИРУЕТ ИЗУЧЕНИЕ КАННИБАЛИЗМА"},
    {poison, "Отравленное оружие", 50, {healing, spirits1}, {ResearchEvil{}}, "Есть змеи, укус которых вызывает болезни и смерть. Можно намазать ими наконечники оружия"},
    {deadly_poison, "Смертельные яды", 250, {poison, spirits2}, {ResearchEvil{}}, "Есть яды, которые убивают при касании. С ними нужна особая осторожность, но они могут стать мощным оружием"},
    {care, "Забота о стариках", 50, {healing, spirits2}, {}, "Старики могут прожить дольше, если помогать им ходить и жевать за них пищу"},
    {cook, "Жарка мяса", 10, {fire}, {}, "Мясо можно жарить на костре. Так оно прокормит больше людей"},
    {jerky, "Вяление мяса", 50, {cook}, {}, "Мясо можно вялить, сохраняя избытки еды на следующий год"},
    {house, "Хижины", 50, {fire, spirits1}, {}, "Позволяет строить хижины для ночлега. Они ускоряют воспроизводство населения."},
    {dugout, "Землянки", 250, {house, spirits2}, {}, "Можно выкапывать землянки и прятать в них ресурсы при атаке на становище."},
    {cave, "Пещеры", 1000, {dugout, spirits3}, {ResearchCave{}}, "Если найти пещеру с двумя выходами, то нападения юфов станут намного менее опасны."},
    {boots, "Выделка шкур", 10, {fire, cook}, {}, "Можно обрабатывать шкуры изготавливая одежду и, что намного важнее, обувь. Ускоряет перемещение в бою"},
    {vampire, "Вампиризм", 250, {cannibalism, spirits2, boots}, {ResearchEvil{}}, "Можно пить кровь детей чтобы поддержать жизнь охотников и стариков"},
    {wolf, "Приручение волка", 50, {cook, spirits1}, {}, "Можно поймать волчонка и воспитать из него охотника."},
    {riding, "Верховая езда", 250, {wolf, spirits2, boots}, {}, "Можно поймать лошадь и надеть на нее сбрую. Ускоряет перемещение в бою"},
    {sling, "Пращи", 50, {spear, spirits1, boots}, {}, "Можно использовать полоски кожи для метания камней"},
    {bow, "Луки", 250, {sling, spirits2}, {}, "Открывает абсолютное оружие"},
    {ellerium, "Материал: эллерий", 50, {plastal}, {ResearchLocked{}}, "Позволяет находить и использовать жидкий огонь пришельцев"},
    {plastal_scrap, "Переработка на пласталь", 1000, {plastal_weapon, spirits2, ellerium}, {}, "Позволяет превращать предметы пришельцев в груду кусков железа"},
    {grenade, "Гранаты", 250, {ellerium, spirits2, sling}, {}, "Позволяет делать из жидкого пламени снаряды для пращей"},
    {radiation, "Излучение", 250, {ellerium, spirits2}, {ResearchRadiationProtect{}}, "Жидкое пламя вызывает болезни, если не хранить его на безопасном отдалении"},
    {recharge, "Перезарядка", 250, {fire, spirits2}, {ResearchLocked{}}, "Позволяет использовать заряды пришельцев, чтобы восстановить работу их вещей. Работа с ними опасна и может вызвать взрыв"},
    {shield, "Щит", 50, {fire, spirits1}, {ResearchLocked{}, unlocks(recharge)}, "Щит — вещь пришельцев, защищающая от атак. Разряжается после использования."},
    {blaster, "Бласта", 50, {fire, spirits1}, {ResearchLocked{}, unlocks(recharge)}, "Бласта — вещь пришельцев, убивающая на расстоянии. Разряжается после использования"},
    {jetpack, "Прыга", 50, {fire, spirits1}, {ResearchLocked{}, unlocks(recharge)}, "Прыга — вещь пришельцев, переносящая на расстояние. Разряжается после использования"},
    {rocket, "Ракта", 50, {fire, spirits1}, {ResearchLocked{}, unlocks(recharge)}, "Ракта — вещь пришельцев, убивающая юфу. Осталось понять, как ее зарядить"},
    {create_charge, "Изготовление зарядов", 1000, {radiation, spirits3, recharge}, {}, "Позволяет заряжать вещи пришельцев жидким пламенем"},
    {safe_recharge, "Безопасная перезарядка", 250, {recharge, spirits2}, {ResearchSafeCharge{}}, "Уменьшает шанс взрыва при перезарядке"},
    {effective_recharge, "Эффективная перезарядка", 1000, {safe_recharge, spirits3}, {ResearchChargeChance{500}}, "Увеличивает шанс перезарядки"},
    {unload_charge, "Перенос заряда", 1000, {safe_recharge, spirits3}, {}, "Позволяет вытащить заряд из одной вещи и использовать в другой"},
    {economy, "Экономное использование", 5000, {effective_recharge, spirits4}, {ResearchEconomy{}}, "Позволяет иногда сохранять заряд вещей при использовании"},
    {skywatch, "Наблюдение за небом", 10, {fire}, {}, "В небе летают странные объекты, можно проследить куда они садятся."},
    {astrology, "Астрология", 50, {skywatch, spirits1}, {ResearchDetectPatience{}}, "Гадая по звездам можно понять, сколько осталось до нападения пришельцев"},
    {wheel, "Колесо", 250, {astrology, spirits2}, {}, "С этой технологией можно сделать повозки и перенести становище туда где пришельцы его не найдут. ЭТО ИССЛЕДОВАНИЕ НЕ РЕАЛИЗОВАНО НО ТРЕБУЕТСЯ ДЛЯ ПРОХОЖДЕНИЯ"},
    {wiman, "Виман", 5000, {wheel, spirits3, riding}, {}, "Можно захватить юфу на земле и использовать для полета. Это будет непросто."},
  };
  // clang-format on
  return kRows;
}

// Exclusions are written down once, on one side; each partner gets `ResearchLocks` naming
// the other. The walk covers the entries that held `ResearchLocks` when it began: a partner
// that gets it only now already names its entry.
void make_locks_mutual(ECS::World& world) {
  // In the present table healing is the one entry visited: it names cannibalism, which has no lock
  // yet and is given one that names healing.
  world.pool<ResearchLocks>().each([](ECS::Entity e) {
    // Copied by value, so it stays usable whatever the add below does to the pool that the
    // component lives in.
    const ECS::Entity other = e.get<ResearchLocks>().other;
    if (other.has<ResearchLocks>()) {
      // When both sides were written down, this only confirms the pair. A lock holds a single
      // partner, so a research can belong to one pair: if A named B and B named C, the visit to A
      // would turn B back to A, and C would get no lock.
      other.get_ptr<ResearchLocks>()->other = e;
    } else {
      other.add(ResearchLocks{.other = e});
    }
  });
}

}  // namespace

// Meant for a world without research: each call replaces the table and creates a new entity for
// each row.
void build_research_catalogue(ECS::World& world) {
  // The state before any spirits research: speed 1, the base that the multipliers in the table
  // build on.
  world.set(GlobalResearchMultiplier{.speed = 1, .max_team = 10});
  world.set(ResearchTable{});
  // A reference to the map inside the world, not a copy. The key tables below point to the same
  // map, so each research entered by the loop can be found by the rows that follow.
  ECS::KeyMap<ResearchKey>& table = *world.get<ResearchTable>().entries;
  table.reserve(rows().size());
  // A row names research of earlier rows only, so the table being filled resolves them.
  const KeyTables keys{.research = &table};

  for (const ResearchRow& row : rows()) {
    // A new list for each row, so that no two research share one. For fire it stays empty.
    ECS::Shared<ECS::EntityList> required;
    // flint_weapon, the eighth row, needs flint and spear, the sixth and seventh, which are in the
    // table by now. Moving it above them would leave its keys without an entity.
    for (ResearchKey key : row.required) required->push_back(keys(key));
    const ECS::Entity e = world.new_entity();
    // A new research starts with nobody working on it and no progress, and nothing here marks it
    // complete.
    e.add(ResearchArea{.name = std::string(row.name),
                       .description = std::string(row.text),
                       .cost = row.cost,
                       .required = required})
        .add(ResearchWorkers{.workers = 0})
        .add(ResearchProgress{.progress = 0});
    for (const RowComponent& extra : row.extras) {
      // An extra may carry a research key, as locks and unlocks do, and it is resolved here under
      // the same rule of earlier rows: recharge must stand above the four rows that unlock it. The
      // key tables were given no items, so an extra cannot name an item.
      extra.add_to(e, keys);
    }
    // Entered last, so a row cannot refer to itself.
    table.set(row.key, e);
  }
  // Runs once after the loop, when all written locks are in the pool and a single pass can
  // complete them.
  make_locks_mutual(world);
}
