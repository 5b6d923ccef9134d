/*
 * Fills a world with recipes from three constant tables: searches, ways to light the fire, and
 * crafts. build_recipes walks them in that order, makes one entity per row and replaces item and
 * research keys by the entities that keys gives for them, so the items and the research must exist
 * first. Crafts go through add_recipe, which returns the new entity so that hazards can be added
 * to it afterwards. Row order becomes creation order, and nothing here looks for recipes that
 * already exist, so a second call adds a second full set.
 */
#include "camp/recipe_catalogue.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

// One search. It refers to no item and no research, so it is built without the key tables; its
// place is a component kind that place_index turns into a table position.
struct SeekRow {
  std::string_view name;
  int32_t place_kind;  // the component kind of the place searched
  // Rows 3 and 4 search the same place kind and differ only in this bound (3 or 5) and in the
  // efficiency.
  int32_t min_rarity;
  // The percentage in a row's name is typed by hand: 600 per mille stands beside "60%" and 250
  // beside "25%". Change the number and the name together.
  int32_t efficiency;  // per mille of the searchers who find something
};

// One way to light the fire. It takes a single item and a single research, so unlike a craft it
// stores no lists and no counts.
struct FireRow {
  std::string_view name;
  ItemKey fuel;  // one unit is used up
  ResearchKey research;
};

// One craft. In the table a bare name is an item and a name after R:: is a research: the two enums
// share names such as flint and copper, so only one of them can be opened with using enum.
struct CraftRow {
  std::string_view name;
  // Ranges from 0 to 5 in the table. The two rows that get rid of liquid fire have 0, so whatever
  // reads the work of a recipe has to cope with zero.
  int32_t work;
  // One to three entries; a poisoned flint spear names three: flint_weapon, spear and poison.
  std::vector<ResearchKey> research;
  // Input counts are tied to the batch sizes of other rows. One flint head, stick and sinew make 6
  // spears, and one poison treats 3, so a whole batch takes two poisons; arrows are made and
  // treated by 10, so one poison covers the batch.
  std::vector<std::pair<ItemKey, int32_t>> inputs;   // units used per craft, in order
  // Rows that undo each other must keep matching counts. One barrel splits into 6 vials and 6
  // vials join into one barrel; if the split gave 7, each round trip would gain a vial. Unloading
  // a shield likewise gives back exactly the shield and the charge that loading it took. The list
  // is empty for the two rows that only destroy an item.
  std::vector<std::pair<ItemKey, int32_t>> outputs;  // units made per craft, in order
  // Empty for most crafts. Loading a shield with a found charge carries CanExplode alone, while
  // the row of the same name with a hand-made charge carries CanExplode and CanRadiate, so a
  // change to one row does not reach its namesake.
  std::vector<RowComponent> hazards;                 // hazards and limit, added in order
};

// The children's window lists each recipe kind in pool order, which is the row order.
const std::vector<SeekRow>& seek_rows() {
  // clang-format off
  static const std::vector<SeekRow> kRows = {
    // name, place, lowest rarity, efficiency
    {"Искать полезные предметы в лесу", ForestItem::kKindIndex, 1, 1000},
    {"Искать полезные предметы в горах", MountainItem::kKindIndex, 1, 1000},
    {"Искать только редкие вещи (эффективность 60%)", FindableInSeek::kKindIndex, 3, 600},
    {"Искать только самое редкое (эффективность 25%)", FindableInSeek::kKindIndex, 5, 250},
  };
  // clang-format on
  return kRows;
}

// The names are written in full here because fire and flint exist in both enums: ItemKey::flint is
// the thing used up, ResearchKey::flint the knowledge needed.
const std::vector<FireRow>& fire_rows() {
  // clang-format off
  static const std::vector<FireRow> kRows = {
    // name, item used up, research needed
    {"Развести костер зародышем огня", ItemKey::fire, ResearchKey::fire},
    {"Развести костер кремнем", ItemKey::flint, ResearchKey::flint},
  };
  // clang-format on
  return kRows;
}

// Rows that share a name differ in what they use: a found or a hand-made charge, a barrel
// or a vial of liquid fire.
const std::vector<CraftRow>& craft_rows() {
  using enum ItemKey;
  using R = ResearchKey;
  // clang-format off
  static const std::vector<CraftRow> kRows = {
    // name, work, research, inputs, outputs, hazards
    {"Обточить кремень", 1, {R::flint_weapon}, {{flint, 1}}, {{flint_head, 1}}, {}},
    {"Выплавить медный наконечник", 2, {R::copper_weapon}, {{copper, 1}}, {{copper_head, 1}}, {}},
    {"Обточить железо", 3, {R::iron_weapon}, {{iron, 1}}, {{iron_head, 1}}, {}},
    {"Сделать наконечник из пластали", 2, {R::plastal_weapon}, {{plastal_slice, 1}}, {{plastal_head, 1}}, {}},
    {"Сделать костяные дротики", 1, {R::spear}, {{bone, 1}, {stick, 1}, {sinew, 1}}, {{bone_spear, 6}}, {}},
    {"Отравить костяные дротики", 1, {R::spear, R::poison}, {{bone_spear, 3}, {poison, 1}}, {{bone_spear_poisoned, 3}}, {}},
    {"Отравить костяные дротики ядом кураре", 2, {R::spear, R::deadly_poison}, {{bone_spear, 3}, {deadly_poison, 1}}, {{bone_spear_deadly, 3}}, {}},
    {"Сделать кремневую копалку", 1, {R::flint}, {{stick, 1}, {flint, 1}}, {{flint_digger, 1}}, {}},
    {"Сделать кремневые дротики", 1, {R::flint_weapon, R::spear}, {{flint_head, 1}, {stick, 1}, {sinew, 1}}, {{flint_spear, 6}}, {}},
    {"Сделать кремневые стрелы", 1, {R::flint_weapon, R::bow}, {{flint_head, 1}, {stick, 1}}, {{flint_arrow, 10}}, {}},
    {"Отравить кремневые дротики", 1, {R::flint_weapon, R::spear, R::poison}, {{flint_spear, 3}, {poison, 1}}, {{flint_spear_poisoned, 3}}, {}},
    {"Отравить кремневые стрелы", 1, {R::flint_weapon, R::bow, R::poison}, {{flint_arrow, 10}, {poison, 1}}, {{flint_arrow_poisoned, 10}}, {}},
    {"Отравить кремневые дротики ядом кураре", 2, {R::flint_weapon, R::spear, R::deadly_poison}, {{flint_spear, 3}, {deadly_poison, 1}}, {{flint_spear_deadly, 3}}, {}},
    {"Отравить кремневые стрелы ядом кураре", 2, {R::flint_weapon, R::bow, R::deadly_poison}, {{flint_arrow, 10}, {deadly_poison, 1}}, {{flint_arrow_deadly, 10}}, {}},
    {"Сделать медную копалку", 2, {R::copper}, {{stick, 1}, {copper, 1}}, {{copper_digger, 1}}, {}},
    {"Сделать медные дротики", 1, {R::copper_weapon, R::spear}, {{copper_head, 1}, {stick, 1}, {sinew, 1}}, {{copper_spear, 6}}, {}},
    {"Сделать медные стрелы", 1, {R::copper_weapon, R::bow}, {{copper_head, 1}, {stick, 1}}, {{copper_arrow, 10}}, {}},
    {"Отравить медные дротики", 1, {R::copper_weapon, R::spear, R::poison}, {{copper_spear, 3}, {poison, 1}}, {{copper_spear_poisoned, 3}}, {}},
    {"Отравить медные стрелы", 1, {R::copper_weapon, R::bow, R::poison}, {{copper_arrow, 10}, {poison, 1}}, {{copper_arrow_poisoned, 10}}, {}},
    {"Отравить медные дротики ядом кураре", 2, {R::copper_weapon, R::spear, R::deadly_poison}, {{copper_spear, 3}, {deadly_poison, 1}}, {{copper_spear_deadly, 3}}, {}},
    {"Отравить медные стрелы ядом кураре", 2, {R::copper_weapon, R::bow, R::deadly_poison}, {{copper_arrow, 10}, {deadly_poison, 1}}, {{copper_arrow_deadly, 10}}, {}},
    {"Сделать железную копалку", 3, {R::iron}, {{stick, 1}, {iron, 1}}, {{iron_digger, 1}}, {}},
    {"Сделать железные дротики", 2, {R::iron_weapon, R::spear}, {{iron_head, 1}, {stick, 1}, {sinew, 1}}, {{iron_spear, 6}}, {}},
    {"Сделать железные стрелы", 2, {R::iron_weapon, R::bow}, {{iron_head, 1}, {stick, 1}}, {{iron_arrow, 10}}, {}},
    {"Отравить железные дротики", 1, {R::iron_weapon, R::spear, R::poison}, {{iron_spear, 3}, {poison, 1}}, {{iron_spear_poisoned, 3}}, {}},
    {"Отравить железные стрелы", 1, {R::iron_weapon, R::bow, R::poison}, {{iron_arrow, 10}, {poison, 1}}, {{iron_arrow_poisoned, 10}}, {}},
    {"Отравить железные дротики ядом кураре", 2, {R::iron_weapon, R::spear, R::deadly_poison}, {{iron_spear, 3}, {deadly_poison, 1}}, {{iron_spear_deadly, 3}}, {}},
    {"Отравить железные стрелы ядом кураре", 2, {R::iron_weapon, R::bow, R::deadly_poison}, {{iron_arrow, 10}, {deadly_poison, 1}}, {{iron_arrow_deadly, 10}}, {}},
    {"Сделать пласталевую копалку", 4, {R::plastal}, {{stick, 1}, {plastal_slice, 1}}, {{plastal_digger, 1}}, {}},
    {"Сделать пласталевые дротики", 1, {R::plastal_weapon, R::spear}, {{plastal_head, 1}, {stick, 1}, {sinew, 1}}, {{plastal_spear, 6}}, {}},
    {"Сделать пласталевые стрелы", 1, {R::plastal_weapon, R::bow}, {{plastal_head, 1}, {stick, 1}}, {{plastal_arrow, 10}}, {}},
    {"Отравить пласталевые дротики", 1, {R::plastal_weapon, R::spear, R::poison}, {{plastal_spear, 3}, {poison, 1}}, {{plastal_spear_poisoned, 3}}, {}},
    {"Отравить пласталевые стрелы", 1, {R::plastal_weapon, R::bow, R::poison}, {{plastal_arrow, 10}, {poison, 1}}, {{plastal_arrow_poisoned, 10}}, {}},
    {"Отравить пласталевые дротики ядом кураре", 2, {R::plastal_weapon, R::spear, R::deadly_poison}, {{plastal_spear, 3}, {deadly_poison, 1}}, {{plastal_spear_deadly, 3}}, {}},
    {"Отравить пласталевые стрелы ядом кураре", 2, {R::plastal_weapon, R::bow, R::deadly_poison}, {{plastal_arrow, 10}, {deadly_poison, 1}}, {{plastal_arrow_deadly, 10}}, {}},
    {"Сделать лекарство из трав", 1, {R::healing}, {{herbal, 1}}, {{medicine, 1}}, {}},
    {"Добыть детскую кровь", 1, {R::vampire}, {{needle, 1}}, {{vampire_vial, 1}}, {CanKill{250, "умер от потери крови"}}},
    {"Сделать костыль и накормить", 2, {R::care}, {{stick, 1}}, {{crunch, 1}}, {LimitedByPop{2}}},
    {"Пожарить мясо", 1, {R::cook}, {{raw_meat, 1}}, {{cooked_meat, 1}}, {}},
    {"Приготовить блюдо", 1, {R::cook}, {{raw_meat, 1}, {spice, 1}}, {{dish, 1}}, {}},
    {"Сделать вяленое мясо", 1, {R::jerky}, {{raw_meat, 1}}, {{jerky_meat, 1}}, {}},
    {"Сделать ботинки", 2, {R::boots}, {{skin, 1}, {needle, 1}}, {{boots, 1}}, {}},
    {"Приручить волка", 2, {R::wolf}, {{small_wolf, 1}}, {{warrior_wolf, 1}}, {}},
    {"Укротить лошадь", 3, {R::riding}, {{wild_horse, 1}, {lasso, 1}, {harness, 1}}, {{warrior_horse, 1}}, {}},
    {"Сделать иголку", 1, {R::boots}, {{bone, 1}}, {{needle, 1}}, {}},
    {"Сделать лассо", 1, {R::riding}, {{skin, 1}}, {{lasso, 1}}, {}},
    {"Сделать сбрую", 1, {R::riding}, {{skin, 1}, {needle, 1}}, {{harness, 1}}, {}},
    {"Сделать пращу", 2, {R::sling}, {{skin, 1}}, {{sling, 1}}, {}},
    {"Сделать лук", 3, {R::bow}, {{stick, 1}, {sinew, 1}}, {{bow, 1}}, {}},
    {"Сделать длинный лук", 5, {R::bow}, {{stick, 2}, {sinew, 2}}, {{longbow, 1}}, {}},
    {"Выделить яд", 1, {R::poison}, {{snake, 1}}, {{poison, 1}}, {}},
    {"Выделить кураре", 2, {R::deadly_poison}, {{frog, 1}}, {{deadly_poison, 1}}, {CanKill{250, "ошибся и умер от яда"}}},
    {"Зарядить щит", 1, {R::recharge, R::shield}, {{unloaded_shield, 1}, {charge, 1}}, {{loaded_shield, 1}}, {CanExplode{}}},
    {"Зарядить прыгу", 1, {R::recharge, R::jetpack}, {{unloaded_jetpack, 1}, {charge, 1}}, {{loaded_jetpack, 1}}, {CanExplode{}}},
    {"Зарядить бласта", 1, {R::recharge, R::blaster}, {{unloaded_blaster, 1}, {charge, 1}}, {{loaded_blaster, 1}}, {CanExplode{}}},
    {"Зарядить ракту", 1, {R::recharge, R::rocket}, {{unloaded_rocket, 1}, {handmade_rocketcharge, 1}}, {{loaded_rocket, 1}}, {CanExplode{}, CanRadiate{}}},
    {"Зарядить щит", 1, {R::create_charge, R::shield}, {{unloaded_shield, 1}, {handmade_charge, 1}}, {{loaded_shield, 1}}, {CanExplode{}, CanRadiate{}}},
    {"Зарядить прыгу", 1, {R::create_charge, R::jetpack}, {{unloaded_jetpack, 1}, {handmade_charge, 1}}, {{loaded_jetpack, 1}}, {CanExplode{}, CanRadiate{}}},
    {"Зарядить бласта", 1, {R::create_charge, R::blaster}, {{unloaded_blaster, 1}, {handmade_charge, 1}}, {{loaded_blaster, 1}}, {CanExplode{}, CanRadiate{}}},
    {"Разрядить щит", 2, {R::unload_charge, R::shield}, {{loaded_shield, 1}}, {{unloaded_shield, 1}, {charge, 1}}, {}},
    {"Разрядить прыгу", 2, {R::unload_charge, R::jetpack}, {{loaded_jetpack, 1}}, {{unloaded_jetpack, 1}, {charge, 1}}, {}},
    {"Разрядить бласту", 2, {R::unload_charge, R::blaster}, {{loaded_blaster, 1}}, {{unloaded_blaster, 1}, {charge, 1}}, {}},
    {"Разделить эллерий", 1, {R::ellerium}, {{ellerium_barrel, 1}}, {{ellerium_vial, 6}}, {CanRadiate{}}},
    {"Объединить эллерий", 1, {R::ellerium}, {{ellerium_vial, 6}}, {{ellerium_barrel, 1}}, {CanRadiate{}}},
    {"Взорвать пласталь", 1, {R::plastal_scrap}, {{plastal_chunk, 1}, {ellerium_vial, 1}}, {{plastal_slice, 4}}, {CanRadiate{}}},
    {"Взорвать щит", 1, {R::plastal_scrap, R::shield}, {{loaded_shield, 1}}, {{plastal_slice, 2}}, {}},
    {"Взорвать прыгу", 1, {R::plastal_scrap, R::jetpack}, {{loaded_jetpack, 1}}, {{plastal_slice, 2}}, {}},
    {"Взорвать бласта", 1, {R::plastal_scrap, R::blaster}, {{loaded_blaster, 1}}, {{plastal_slice, 2}}, {}},
    {"Взорвать ракту", 1, {R::plastal_scrap, R::rocket}, {{loaded_rocket, 1}}, {{plastal_slice, 4}}, {}},
    {"Взорвать разряженный щит", 1, {R::plastal_scrap, R::shield}, {{unloaded_shield, 1}, {ellerium_vial, 1}}, {{plastal_slice, 2}}, {CanRadiate{}}},
    {"Взорвать разряженную прыгу", 1, {R::plastal_scrap, R::jetpack}, {{unloaded_jetpack, 1}, {ellerium_vial, 1}}, {{plastal_slice, 2}}, {CanRadiate{}}},
    {"Взорвать разряженный бласта", 1, {R::plastal_scrap, R::blaster}, {{unloaded_blaster, 1}, {ellerium_vial, 1}}, {{plastal_slice, 2}}, {CanRadiate{}}},
    {"Взорвать разряженную ракту", 1, {R::plastal_scrap, R::rocket}, {{unloaded_rocket, 1}, {ellerium_vial, 1}}, {{plastal_slice, 4}}, {CanRadiate{}}},
    {"Сделать гранату", 1, {R::grenade}, {{ellerium_vial, 1}}, {{grenade, 1}}, {CanRadiate{}}},
    {"Сделать заряд", 1, {R::create_charge}, {{ellerium_vial, 1}}, {{handmade_charge, 1}}, {CanExplode{}, CanRadiate{}}},
    {"Избавиться от жидкого огня", 0, {R::ellerium}, {{ellerium_barrel, 1}}, {}, {}},
    {"Избавиться от жидкого огня", 0, {R::ellerium}, {{ellerium_vial, 1}}, {}, {}},
    {"Сделать заряд ракты ", 1, {R::create_charge}, {{ellerium_barrel, 1}}, {{handmade_rocketcharge, 1}}, {CanExplode{}, CanRadiate{}}},
    {"Построить хижину", 5, {R::house}, {{stick, 3}, {skin, 2}}, {{house, 1}}, {}},
    {"Построить землянку", 5, {R::dugout}, {{stick, 4}, {bone, 4}}, {{bunker, 1}}, {}},
  };
  // clang-format on
  return kRows;
}

// The position of the place's component in the search-place table.
int32_t place_index(int32_t place_kind) {
  // The search is linear and stops at the first match. Declaring the result as a pointer compiles
  // only while the iterators of the table are plain pointers.
  const auto* it = std::find(kFindPlaces.begin(), kFindPlaces.end(), place_kind);
  // The distance from the start is the position: a match on the third entry gives 2. A kind
  // missing from the table gives the table's length, one past the last valid position, so a place
  // used in seek_rows has to be listed in kFindPlaces too.
  return static_cast<int32_t>(it - kFindPlaces.begin());
}

// Turns a row's key and count pairs into a table from item entity to count, keeping the row order.
// An empty row gives an empty table, as for the outputs of the crafts that only destroy something.
ECS::RecipeTable counts(const std::vector<std::pair<ItemKey, int32_t>>& row,
                        const KeyTables& keys) {
  ECS::RecipeTable table;
  table.reserve(row.size());
  // Each row names an item once with its full count: the long bow has stick with 2, not stick
  // twice with 1. Keep new rows that way, since this is a set for each pair, not a running sum.
  for (const auto& [key, count] : row) table.set(keys(key), count);
  return table;
}

}  // namespace

// Takes the name and the lists by value and moves them on, so a caller can pass temporaries or
// give up its own list without a copy. The research and item entities inside the lists must
// already be made, because the recipe stores them as they are.
ECS::Entity add_recipe(ECS::World& world, std::string name, int32_t work, ECS::EntityList research,
                       ECS::RecipeTable inputs, ECS::RecipeTable outputs) {
  // Each call wraps its own lists in new Shared handles, so no list is passed from one recipe to
  // the next.
  return world.new_entity().add(Recipe{.name = std::move(name),
                                       .description = "",
                                       .work = work,
                                       .research = ECS::Shared(std::move(research)),
                                       .inputs = ECS::Shared(std::move(inputs)),
                                       .outputs = ECS::Shared(std::move(outputs))});
}

// The three recipe kinds are different components and so sit in different pools: a new craft row
// does not move a search or a fire recipe within its pool, but it does come before all that is
// created later in the world.
void build_recipes(ECS::World& world, const KeyTables& keys) {
  for (const SeekRow& row : seek_rows()) {
    // The name is copied into a string that the component owns; the row holds only a view. The
    // place is stored as a position, so reordering kFindPlaces changes what the number in an
    // already built recipe refers to.
    world.new_entity().add(SeekRecipe{.name = std::string(row.name),
                                      .description = "",
                                      .place = place_index(row.place_kind),
                                      .min_rarity = row.min_rarity,
                                      .efficiency = row.efficiency});
  }
  // Both keys are resolved at once to single entities. The flint row becomes a recipe holding the
  // flint item and the flint research.
  for (const FireRow& row : fire_rows()) {
    world.new_entity().add(FireRecipe{.name = std::string(row.name),
                                      .description = "",
                                      .fuel = keys(row.fuel),
                                      .research = keys(row.research)});
  }
  for (const CraftRow& row : craft_rows()) {
    // Declared inside the loop because the list is moved away at the end of each pass; the next
    // row needs a fresh one.
    ECS::EntityList research;
    research.reserve(row.research.size());
    for (ResearchKey key : row.research) research.push_back(keys(key));
    // For the plain bow this passes work 3, the bow research, inputs of one stick and one sinew,
    // and an output of one bow. The list of research must not be read after this call.
    const ECS::Entity e = add_recipe(world, std::string(row.name), row.work, std::move(research),
                                     counts(row.inputs, keys), counts(row.outputs, keys));
    // Runs after add_recipe because the components need an entity to go on. A row with two hazards
    // gets both, and a row with none leaves the recipe as it is.
    for (const RowComponent& c : row.hazards) c.add_to(e, keys);
  }
}
