/*
 * Starts the engine once, then ends one engine frame per pass and draws the world into the next.
 * BasicSystems runs EngineSystem first: its init loads the constants and fonts, and its execute
 * calls finish_frame, so the quit check reads new input and whatever is drawn later in the pass is
 * shown by the following finish_frame. The camera is handed over before the entities are drawn.
 */
#include "app/basic_systems.hpp"

#include <utility>

#include "app/shell_errors.hpp"
#include "ecs/values.hpp"
#include "ecs/world.hpp"
#include "engine/backend.hpp"
#include "engine/engine.hpp"
#include "engine/float_cast.hpp"
#include "engine/keys.hpp"
#include "save/game_checks.hpp"
#include "shell/constants.hpp"
#include "shell/fonts.hpp"
#include "shell/gui_panels.hpp"
#include "shell/pack.hpp"
#include "shell/pack_needs.hpp"

namespace {

constexpr const char* kResourceFolder = "resources";

bool engine_started = false;
std::function<void()> after_frame;

using Engine::f;

// A missing key throws instead of yielding a default. The reference points into the map, so it is
// good only while that entry stays.
template <class V>
const V& entry(const ECS::InsertionMap<std::string, V>& map, const std::string& key) {
  const V* v = map.find(key);
  if (v == nullptr) throw ECS::errors::missing_hash_key(key);
  return *v;
}

// Materials of the classes beyond the two built-in ones, then the collision rules.
void set_up_materials() {
  const MaterialTables& t = material_tables();
  for (const auto& [body, id] : t.ids) {
    // The built-in classes have ids but no parameters in the default tables, so without this skip
    // entry() would throw for them.
    if (body == "Engine::StaticBody" || body == "Engine::KinematicBody") continue;
    const std::array<double, 4>& p = entry(t.params, body);
    Material(id, f(p[0]), f(p[1]), f(p[2]), 0, f(p[3]));
  }
  // Both names of a rule go through ids, so a rule may also name a built-in class.
  for (const auto& [bodies, value] : t.collisions) {
    MaterialCollisions(entry(t.ids, bodies.first), entry(t.ids, bodies.second), value);
  }
}

}  // namespace

void finish_frame() {
  EngineProcess();
  reset_panels();
  if (after_frame) after_frame();
}

void set_after_frame(std::function<void()> hook) { after_frame = std::move(hook); }

// The tables are read once, during the engine's start; a change made after that has no effect
// until forget_engine_start.
MaterialTables& material_tables() {
  static MaterialTables tables;
  return tables;
}

void forget_engine_start() { engine_started = false; }

void EngineSystem::init() {
  if (engine_started) return;
  // Set before the steps that can throw, so a failed start also makes later inits return at once.
  engine_started = true;
  EngineSet(Engine::kSetFullscreen, 0);
  EngineSet(Engine::kSetVsync, 1);
  EngineSet(Engine::kSetWidth, 1024);
  EngineSet(Engine::kSetHeight, 768);
  Engine::require_pack(game_pack_needs());
  if (!EngineInit(kResourceFolder)) throw shell_text::engine_not_started(Engine::start_failure());
  set_up_materials();
  int32_t size = 0;
  const uint8_t* bytes = RawResource(Pack::kConstantsRaw, &size);
  GameConstants loaded = load_constants(bytes, size);
  // A new game the save file would refuse at the next start would lose every game.
  Save::check_new_game_constants(loaded);
  // Not reached when the check throws, so refused constants are never installed.
  set_constants(std::move(loaded));
  create_font_table();
}

void EngineSystem::execute() { finish_frame(); }

void ShouldQuitSystem::execute() {
  // A request that lasts several frames adds one entity per frame; the main loop asks only whether
  // the pool is empty.
  if (KeyState(Engine::kKeyClose) != Engine::kUp) world().new_entity().add(QuitEvent{});
}

void CameraSystem::init() { world().set(CameraPosition{}); }

void CameraSystem::execute() {
  const CameraPosition& c = world().get<CameraPosition>();
  Camera(f(c.x), f(c.y), f(c.scale_x), f(c.scale_y), c.angle);
}

std::optional<ECS::Filter> RenderSystem::filter(ECS::World& world) {
  // The filter promises at least one of the two kinds, not which, so render() looks for each.
  return ECS::Filter::of<RenderPosition>(world).any_of<RenderSprite, RenderTile>();
}

namespace {

// Without the optional kinds: scale 1, angle 0, layer 1, white. A sprite and a tile on the
// same entity are both drawn, the sprite first.
void render(ECS::Entity e, const RenderPosition& p) {
  const RenderScale* scale = e.try_get<RenderScale>();
  const double sx = scale ? scale->x : 1.0;
  const double sy = scale ? scale->y : 1.0;
  const RenderRotation* rotation = e.try_get<RenderRotation>();
  const float angle = rotation ? rotation->angle : 0.0f;
  const RenderLayer* layer = e.try_get<RenderLayer>();
  // Called even without a RenderLayer, so that the layer of the entity drawn before does not carry
  // over.
  SetLayer(layer ? layer->layer : 1);
  const RenderColor* color = e.try_get<RenderColor>();
  const uint32_t colour = color ? static_cast<uint32_t>(color->color) : Colour::kWhite;
  if (const RenderSprite* s = e.try_get<RenderSprite>()) {
    // Position and offset are added as doubles and narrowed to float once.
    Sprite(s->sprite.id, f(p.x + s->dx), f(p.y + s->dy), f(sx), f(sy), angle, colour);
  }
  if (const RenderTile* t = e.try_get<RenderTile>()) {
    DrawTiled(t->sprite, t->tile, f(p.x + t->dx), f(p.y + t->dy), f(sx), f(sy), angle, colour);
  }
}

}  // namespace

void RenderSystem::process(ECS::Entity e) { render(e, e.get<RenderPosition>()); }

void RenderSystem::process_matches(const ECS::Filter& filter) {
  filter.each<RenderPosition>([](ECS::Entity e, const RenderPosition& p) { render(e, p); });
}

BasicSystems::BasicSystems(ECS::World& world) : Systems(world) {
  add<EngineSystem>().add<ShouldQuitSystem>().add<CameraSystem>().add<RenderSystem>();
}
