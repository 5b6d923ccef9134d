/*
 * Keeps the item kinds as a constant table and turns it into entities for a new game. The small
 * helpers pair a component with the key of a research or another item, because no entity exists
 * yet when the table is written. `build_item_catalogue` then walks the rows in order, makes an
 * entity for each, lets every listed component resolve its key through `KeyTables`, and enters the
 * finished entity in `LootTable`. That table fills during the same walk, so a row can refer only
 * to items above it. Moving a row therefore changes both which references work and the outcome of
 * later random finds.
 */
#include "camp/item_catalogue.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "camp/catalogue_rows.hpp"
#include "shell/pack.hpp"

namespace {

// One line of the catalogue. It holds keys and text but no entities, so the same rows serve every
// world that is built. The rows are filled by position, so a change in the order of these fields
// means rewriting all of them.
struct ItemRow {
  // Used twice in the build: it selects the icon through `Pack::item_tile`, and it is the key
  // under which the entity is entered in `LootTable`, where later rows and the recipes look it up.
  ItemKey key;
  // A view of a string literal, which lives as long as the program. A name put together at run
  // time would need an owner that outlives the table.
  std::string_view name;
  // Rarity alone does not put a kind among the finds of a place: `bow` has 1 but no place
  // component, so a roll over a place's pool does not meet it. For the hunt, before `boots` is
  // complete, `raw_meat` weighs 1, `sinew` 0.5 and `bone` 0.5, so meat is half of the finds. Once
  // `skin` joins with 0.25 the total is 2.25 and meat falls to about 44 percent.
  int32_t rarity;  // a find weighs the kind 1 / rarity; 0: never found, only made
  // Takes plain components as well as those the helpers pair with a key; an empty list, as for
  // `needle`, leaves the kind with `LootItem` alone. In every row with both a `Launcher` and an
  // `Ammo`, the last number of the first equals the first number of the second, as in
  // `Launcher{20, 1.0, 4}` with `Ammo{4, 10}`. The bows and their arrows, which are separate
  // kinds, share the 3 in the same way.
  std::vector<RowComponent> further;  // added in this order, after `LootItem`
  // The tooltip prints this text first and then lines worked out from the components, so a changed
  // number in a row shows there without an edit to the description. `HelpCraft{500}`, for example,
  // is shown as 50.0%.
  std::string_view description;
};

// The finds skip the kind until this research is complete. The component is left empty here and
// receives its research entity when it is added. `flint` shows how a chain is built: it can be
// found after `R::flint`, and the first one stored unlocks `R::flint_weapon`.
RowComponent after(ResearchKey r) { return {FindableAfter{}, r}; }
// The reverse gate: completing the research takes the kind out of the finds. `fire` uses it with
// `R::flint` while `flint` uses `after` with the same research, so one completion removes the
// first and admits the second.
RowComponent before(ResearchKey r) { return {FindableBefore{}, r}; }
// Works once per game: `UnlockResearchByItem` removes the component from the entity after the
// first stored unit, while the row here keeps it for the next game. Several kinds may name one
// research, as `unloaded_shield` and `loaded_shield` do; whichever is stored first opens it, and
// the other then finds nothing left to unlock.
RowComponent unlocks(ResearchKey r) { return {UnlocksResearch{}, r}; }
// Independent of the gates on finding: `loaded_shield` has no `after`, so it can be found while
// `R::shield` is still incomplete. It also carries `unlocks(R::shield)`, so storing one opens the
// very research that its tooltip asks for.
RowComponent needs(ResearchKey r) { return {RequireResearch{}, r}; }
// `becomes` has to be the key of an earlier row, since item keys are resolved against the table as
// filled so far. That is why `unloaded_jetpack` stands above `loaded_jetpack`.
RowComponent jump(ItemKey becomes) { return {AllowJump{}, becomes}; }
// Has the same need for an earlier row as `jump`. The kinds that use it, `loaded_blaster` and
// `loaded_rocket`, also carry `Launcher` and `Ammo`, and each names its own unloaded kind.
RowComponent transform(ItemKey becomes) { return {AmmoTransform{}, becomes}; }
// Differs from the helpers above in that part of the component is already set: `strength` goes
// unscaled into `drain_chance`, and only the item that the shield becomes waits for the key
// lookup.
RowComponent shield(double strength, ItemKey becomes) {
  return {Shield{.drain_chance = strength}, becomes};
}
// Groups 1 children, 2 hunters, 3 elders, served in the listed order.
RowComponent heals(std::vector<int32_t> groups, double chance) {
  // There is no key to resolve, so the finished `Medicine` is the whole row component. The chance
  // is a fraction: `heals({1, 2}, 0.75)` gives a tooltip of 75.0% that names children and then
  // hunters. Group numbers must stay within 1 to 3, because the tooltip uses each one less 1 as a
  // checked index into its three role names.
  return Medicine{.groups = ECS::Shared(std::move(groups)), .chance = chance};
}

// Entity ids, the order of every pool and of `LootTable` follow the row order. The finds
// walk a place's kinds in pool order, so the outcome of their draws depends on it too.
const std::vector<ItemRow>& rows() {
  using enum ItemKey;
  using R = ResearchKey;
  // clang-format off
  static const std::vector<ItemRow> kRows = {
    // key, name, rarity, further components, description
    {fire, "зародыш огня", 3, {FindableInSeek{}, before(R::flint), ForestItem{}}, "Огонь зародившийся от молнии"},
    {stick, "палка", 1, {FindableInSeek{}, ForestItem{}, Stackable{10}}, "Прямая и прочная палка подходящая для копья"},
    {flint, "кремень", 1, {after(R::flint), FindableInSeek{}, unlocks(R::flint_weapon), MountainItem{}}, "Твердый и блестящий огненный камень"},
    {copper, "медный самородок", 3, {after(R::copper), FindableInSeek{}, unlocks(R::copper_weapon), MountainItem{}}, "Блестящий самородок коричневого цвета"},
    {iron, "кусок железного метеорита", 5, {after(R::iron), FindableInSeek{}, unlocks(R::iron_weapon), MountainItem{}}, "Блестящий черный самородок"},
    {raw_meat, "сырое мясо", 1, {FindableInHunt{}, FoodValue{2}, Stackable{100}}, "Кусок сырого мяса. Утоляет голод"},
    {sinew, "жила", 2, {FindableInHunt{}, Stackable{10}}, "Длинная жила которую можно использовать для создания вещей"},
    {skin, "шкура", 4, {after(R::boots), FindableInHunt{}}, "Нетронутый кусок шкуры"},
    {herbal, "целебные травы", 3, {after(R::healing), FindableInSeek{}, ForestItem{}}, "Травы подходящие для изготовления лекарства"},
    {mushroom, "мухомор", 2, {after(R::berserk), FindableInSeek{}, Wearable{}, Unspiritual{}, ForestItem{}, GrantsOnlyMelee{}, GrantsDoubleSpeed{}, GrantsAutoMove{}}, "Гриб вызывающий боевое безумие. Позволяет перемещаться дважды за ход, но боец использует только оружие ближнего боя и вы не можете управлять им"},
    {snake, "ядовитая змея", 4, {after(R::poison), FindableInSeek{}, Unspiritual{}, ForestItem{}}, "Змея с ядовитыми зубами"},
    {frog, "ядовитая лягушка", 5, {after(R::deadly_poison), FindableInSeek{}, Unspiritual{}, ForestItem{}}, "Смертельно ядовитая лягушка"},
    {spice, "специи", 3, {after(R::cook), FindableInSeek{}, ForestItem{}}, "Травы улучшающие вкус еды"},
    {gem, "самоцвет", 5, {after(R::spirits3), FindableInSeek{}, MountainItem{}}, "Яркий и блестящий кристалл"},
    {plastal_chunk, "кусок пластали", 1, {FindableInUFO{}, unlocks(R::plastal), Unspiritual{}}, "Кусок железа пришельцев"},
    {plastal_slice, "острый лоскут пластали", 2, {after(R::plastal), FindableInUFO{}, unlocks(R::plastal), Unspiritual{}}, "Кусок железа пришельцев с острой кромкой, подходящий для изготовления оружия"},
    {ellerium_vial, "колба с жидким огнем", 2, {FindableInUFO{}, unlocks(R::ellerium), Unspiritual{}, Radioactive{}}, "Маленький шар с жидким огнем пришельцев"},
    {ellerium_barrel, "бочка жидкого огня", 5, {FindableInUFO{}, unlocks(R::ellerium), Unspiritual{}, Radioactive{}}, "Большой шар с жидким огнем пришельцев. Выглядит опасным."},
    {small_wolf, "волчонок", 5, {after(R::wolf), FindableInSeek{}, ForestItem{}}, "Детеныш волка, пойманный в клетку"},
    {wild_horse, "дикая лошадь", 4, {after(R::riding), FindableInSeek{}, ForestItem{}}, "Дикая лошадь, пойманная в загон"},
    {cooked_meat, "жареное мясо", 2, {FoodValue{5}, Stackable{100}}, "Приготовленное на костре мясо, внусное и питательное"},
    {jerky_meat, "вяленое мясо", 1, {FoodValue{1}, IsSafeFood{}, Stackable{100}}, "Вяленое мясо, может храниться годами"},
    {dish, "изысканное блюдо", 3, {FoodValue{10}, Stackable{100}}, "Невероятно вкусное блюдо из растений и мяса"},
    {unloaded_shield, "разряженный щит", 2, {FindableInUFO{}, unlocks(R::shield), Unspiritual{}}, "Предмет пришельцев защищающий от атак. Этот выглядит разряженным"},
    {unloaded_blaster, "разряженный бласта", 2, {FindableInUFO{}, unlocks(R::blaster), Unspiritual{}}, "Оружие пришельцев убивающее на расстоянии. Это - выглядит разряженным"},
    {unloaded_jetpack, "разряженная прыга", 2, {FindableInUFO{}, unlocks(R::jetpack), Unspiritual{}}, "Ранец пришельцев позволяющий прыгнуть на любое расстояние. Этот выглядит разряженным"},
    {unloaded_rocket, "разряженная ракта", 5, {FindableInUFO{}, unlocks(R::rocket), Unspiritual{}}, "Странная трубка пришельцев. Не заряжена"},
    {loaded_shield, "щит", 4, {FindableInUFO{}, unlocks(R::shield), Wearable{}, Unspiritual{}, shield(100.0, unloaded_shield), needs(R::shield), AmmoCharge{}}, "Предмет пришельцев защищающий от атак. Этот - заряжен."},
    {loaded_blaster, "бласта", 4, {FindableInUFO{}, unlocks(R::blaster), Wearable{}, Unspiritual{}, Launcher{20, 1.0, 4}, Ammo{4, 10}, AmmoCharge{}, needs(R::blaster), transform(unloaded_blaster)}, "Оружие пришельцев убивающее на расстоянии. Это - заряжено."},
    {loaded_jetpack, "прыга", 4, {FindableInUFO{}, unlocks(R::jetpack), Wearable{}, Unspiritual{}, jump(unloaded_jetpack), needs(R::jetpack), AmmoCharge{}}, "Ранец пришельцев позволяющий прыгнуть на любое расстояние. Этот - заряжен."},
    {loaded_rocket, "ракта", 5, {unlocks(R::rocket), Wearable{}, Unspiritual{}, Launcher{20, 1.0, 5}, Ammo{5, 10}, needs(R::rocket), transform(unloaded_rocket), AmmoHitsUFO{}}, "Странная трубка пришельцев. Заряжена и может сбить Юфу."},
    {grenade, "граната для пращи", 0, {Wearable{}, Unspiritual{}, Ammo{2, 10}}, "Жидкий огонь в снаряде для пращи"},
    {charge, "заряд эллерия", 0, {Unspiritual{}}, "Сложное устройство содержащее эллерий и пригодное для заряда щита, бласта или прыги"},
    {handmade_charge, "самодельный заряд эллерия", 0, {Unspiritual{}}, "Самодельный заряд щита, бласта или прыги"},
    {handmade_rocketcharge, "самодельный заряд ракты", 0, {Unspiritual{}}, "Воспроизведенный по указаниям духов снаряд для ракты. Может уничтожить Юфу."},
    {bone_spear, "костяное копье", 0, {Wearable{}, Launcher{2, 0.4, 1}, Ammo{1, 1}, Stackable{3}, AmmoCanMelee{}}, "Метательный дротик с наконечником из кости."},
    {flint_head, "кремневый наконечник", 0, {}, "Наконечник из обточенного кремня"},
    {flint_spear, "кремневый дротик", 0, {Wearable{}, Launcher{2, 0.5, 1}, Ammo{1, 2}, Stackable{3}, AmmoCanMelee{}}, "Метательный дротик с наконечником из обточенного кремня"},
    {flint_arrow, "кремневая стрела", 0, {Wearable{}, Ammo{3, 1}, Stackable{10}}, "Стрела для лука с наконечником из обточенного кремня"},
    {copper_head, "медный наконечник ", 0, {}, "Наконечник из меди"},
    {copper_spear, "медный дротик", 0, {Wearable{}, Launcher{3, 0.6, 1}, Ammo{1, 2}, Stackable{3}, AmmoCanMelee{}}, "Метательный дротик с наконечником из меди"},
    {copper_arrow, "медная стрела", 0, {Wearable{}, Ammo{3, 2}, Stackable{10}}, "Стрела для лука с наконечником из меди"},
    {iron_head, "железный наконечник", 0, {}, "Наконечник из метеоритного железа"},
    {iron_spear, "железный дротик", 0, {Wearable{}, Launcher{3, 0.8, 1}, Ammo{1, 2}, Stackable{3}, AmmoCanMelee{}}, "Метательный дротик с наконечником из метеоритного железа"},
    {iron_arrow, "железная стрела", 0, {Wearable{}, Ammo{3, 3}, Stackable{10}}, "Стрела для лука с наконечником из метеоритного железа"},
    {plastal_head, "пласталевый наконечник", 0, {}, "Наконечник из железа пришельцев"},
    {plastal_spear, "пласталевый дротик", 0, {Wearable{}, Launcher{3, 0.95, 1}, Ammo{1, 2}, Stackable{3}, AmmoCanMelee{}}, "Метательный дротик с наконечником из железа пришельцев"},
    {plastal_arrow, "пласталевая стрела", 0, {Wearable{}, Ammo{3, 4}, Stackable{10}}, "Стрела для лука с наконечником из железа пришельцев"},
    {flint_digger, "кремневая копалка", 0, {HelpCraft{500}}, "Палка-копалка с режущей частью из обточенного кремня"},
    {copper_digger, "медная копалка", 0, {HelpCraft{1000}}, "Палка-копалка с режущей частью из меди"},
    {iron_digger, "железная копалка", 0, {HelpCraft{2000}}, "Палка-копалка с режущей частью с наконечником из метеоритного железа"},
    {plastal_digger, "пласталевая копалка", 0, {HelpCraft{3000}}, "Палка-копалка с режущей частью с наконечником из железа пришельцев"},
    {house, "хижина", 0, {Unspiritual{}, Unmovable{}, HelpReproduce{}}, "Хижина с уютным гамаком"},
    {bunker, "землянка", 0, {Unspiritual{}, Unmovable{}, SaveItems{10}}, "Землянка с незаметным входом для хранения предметов."},
    {bone_spear_poisoned, "отравленное костяное копье", 0, {Wearable{}, Launcher{2, 0.4, 1}, Ammo{1, 1}, Stackable{3}, AmmoCanMelee{}, AmmoStuns{}}, "Метательный дротик с наконечником из кости. Отравлен змеиным ядом"},
    {flint_spear_poisoned, "отравленный кремневый дротик", 0, {Wearable{}, Launcher{2, 0.5, 1}, Ammo{1, 2}, Stackable{3}, AmmoCanMelee{}}, "Метательный дротик с наконечником из обточенного кремня. Отравлен змеиным ядом"},
    {flint_arrow_poisoned, "отравленная кремневая стрела", 0, {Wearable{}, Ammo{3, 1}, Stackable{10}, AmmoStuns{}}, "Стрела для лука с наконечником из обточенного кремня. Отравлена змeиным ядом"},
    {copper_spear_poisoned, "отравленный медный дротик", 0, {Wearable{}, Launcher{3, 0.6, 1}, Ammo{1, 2}, Stackable{3}, AmmoCanMelee{}, AmmoStuns{}}, "Метательный дротик с наконечником из меди. Отравлен змеиным ядом"},
    {copper_arrow_poisoned, "отравленная медная стрела", 0, {Wearable{}, Ammo{3, 2}, Stackable{10}, AmmoStuns{}}, "Стрела для лука с наконечником из меди. Отравлена змeиным ядом"},
    {iron_spear_poisoned, "отравленный железный дротик", 0, {Wearable{}, Launcher{3, 0.8, 1}, Ammo{1, 2}, Stackable{3}, AmmoCanMelee{}, AmmoStuns{}}, "Метательный дротик с наконечником из метеоритного железа. Отравлен змеиным ядом"},
    {iron_arrow_poisoned, "отравленная железная стрела", 0, {Wearable{}, Ammo{3, 3}, Stackable{10}, AmmoStuns{}}, "Стрела для лука с наконечником из метеоритного железа. Отравлена змeиным ядом"},
    {plastal_spear_poisoned, "отравленный пласталевый дротик", 0, {Wearable{}, Launcher{3, 0.95, 1}, Ammo{1, 2}, Stackable{3}, AmmoCanMelee{}, AmmoStuns{}}, "Метательный дротик с наконечником из железа пришельцев. Отравлен змеиным ядом"},
    {plastal_arrow_poisoned, "отравленная пласталевая стрела", 0, {Wearable{}, Ammo{3, 4}, Stackable{10}, AmmoStuns{}}, "Стрела для лука с наконечником из железа пришельцев. Отравлена змeиным ядом"},
    {bone_spear_deadly, "смертельное костяное копье", 0, {Wearable{}, Launcher{2, 0.4, 1}, Ammo{1, 3}, Stackable{3}}, "Метательный дротик с наконечником из кости. Отравлен ядом кураре"},
    {flint_spear_deadly, "смертельный кремневый дротик", 0, {Wearable{}, Launcher{2, 0.5, 1}, Ammo{1, 5}, Stackable{3}}, "Метательный дротик с наконечником из обточенного кремня. Отравлен ядом кураре"},
    {flint_arrow_deadly, "смертельная кремневая стрела", 0, {Wearable{}, Ammo{3, 4}, Stackable{10}}, "Стрела для лука с наконечником из обточенного кремня. Отравлена ядом кураре"},
    {copper_spear_deadly, "смертельный медный дротик", 0, {Wearable{}, Launcher{3, 0.6, 1}, Ammo{1, 5}, Stackable{3}}, "Метательный дротик с наконечником из меди. Отравлен ядом кураре"},
    {copper_arrow_deadly, "смертельная медная стрела", 0, {Wearable{}, Ammo{3, 5}, Stackable{10}}, "Стрела для лука с наконечником из меди. Отравлена ядом кураре"},
    {iron_spear_deadly, "смертельный железный дротик", 0, {Wearable{}, Launcher{3, 0.8, 1}, Ammo{1, 5}, Stackable{3}}, "Метательный дротик с наконечником из метеоритного железа. Отравлен ядом кураре"},
    {iron_arrow_deadly, "смертельная железная стрела", 0, {Wearable{}, Ammo{3, 6}, Stackable{10}}, "Стрела для лука с наконечником из метеоритного железа. Отравлена ядом кураре"},
    {plastal_spear_deadly, "смертельный пласталевый дротик", 0, {Wearable{}, Launcher{3, 0.95, 1}, Ammo{1, 5}, Stackable{3}}, "Метательный дротик с наконечником из железа пришельцев. Отравлен ядом кураре"},
    {plastal_arrow_deadly, "смертельная пласталевая стрела", 0, {Wearable{}, Ammo{3, 7}, Stackable{10}}, "Стрела для лука с наконечником из железа пришельцев. Отравлена ядом кураре"},
    {warrior_wolf, "боевой волк ", 2, {Wearable{}, CreateWolf{}}, "Волк нападающий на врагов"},
    {warrior_horse, "оседланная лошадь", 3, {Wearable{}, AddSpeed{4}}, "Лошадь для быстрого перемещения в бою"},
    {boots, "сапоги", 0, {Wearable{}, AddSpeed{2}}, "Сапоги из выделанной кожи. Позволяют быстрее перемещаться"},
    {medicine, "лекарство", 0, {heals({1, 2}, 0.75)}, "Лекарство из трав, могущее помочь больному или раненому"},
    {crunch, "костыль", 0, {Unspiritual{}, heals({3}, 0.5)}, "Костыль позволяющий старику передвигаться без посторонней помощи"},
    {vampire_vial, "порция крови", 4, {heals({2, 3}, 1.0)}, "Порция детской крови для поддержания жизни охотников или стариков"},
    {poison, "порция яда", 0, {Unspiritual{}}, "Порция яда для нанесения на оружие"},
    {deadly_poison, "порция кураре", 0, {Unspiritual{}}, "Порция смертельно ядовитого яда для нанесения на оружие"},
    {lasso, "аркан", 0, {Unspiritual{}}, "Аркан для ловли и укрощения лошадей"},
    {harness, "сбруя", 0, {Unspiritual{}}, "Стремена позволяющие управлять лошадью в бою"},
    {bone, "кость", 2, {FindableInHunt{}, Stackable{10}}, "Тонкая и острая кость подходящая для изготовления игл и наконечников"},
    {needle, "иголка", 0, {}, "Игла для обработки шкур"},
    {bow, "лук", 1, {Wearable{}, Launcher{6, 0.7, 3}}, "Абсолютное оружие убивающее на расстоянии"},
    {sling, "праща", 0, {Wearable{}, Launcher{3, 0.5, 2}, Ammo{2, 1}, AmmoInfinite{}}, "Праща для стрельбы камнями. Не требует боеприпасов"},
    {longbow, "длинный лук", 2, {Wearable{}, Launcher{8, 0.9, 3}}, "Усиленная версия абсолютного оружия"},
  };
  // clang-format on
  return kRows;
}

}  // namespace

// Has to finish before `build_recipes`, which is handed the item table filled here. Nothing is
// rolled back on a failure part way: the entities and table entries of the rows already handled
// stay in the world.
void build_item_catalogue(ECS::World& world, const ECS::KeyMap<ResearchKey>& research) {
  // The empty table goes into the world before the first entity is made, so the loop fills the
  // world's own table and no copy has to be stored at the end.
  world.set(LootTable{});
  // A reference into the world's component, used until the loop ends; `LootTable` must not be set
  // again in between.
  ECS::KeyMap<ItemKey>& table = *world.get<LootTable>().items;
  // The first call of `rows()` builds the static table; later calls, including those for another
  // new game, return the same one.
  table.reserve(rows().size());
  // Holds pointers to the two tables and not their contents, so one `keys` made before the loop
  // still sees each item that the loop enters later.
  const KeyTables keys{.research = &research, .items = &table};

  for (const ItemRow& row : rows()) {
    // The views are copied into strings here, so the entity owns its texts. `LootItem` goes on
    // first, ahead of everything the row lists.
    const ECS::Entity e =
        world.new_entity().add(LootItem{.name = std::string(row.name),
                                        .description = std::string(row.description),
                                        .rarity = row.rarity,
                                        .icon = Pack::item_tile(row.key)});
    // The kind's own key is not in the table yet, so a row cannot name itself as what it becomes.
    // The components are read as constants, which leaves the rows unchanged for the next build.
    for (const RowComponent& c : row.further) c.add_to(e, keys);
    // Entered last, so what later rows look up is an entity with all its components. When
    // `loaded_shield` is reached, `unloaded_shield` has passed through here and its key resolves.
    table.set(row.key, e);
  }
}
