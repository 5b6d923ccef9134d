/*
 * Turns the world into an image that replaces the save file, and at the start reads that file back
 * or keeps an unreadable one under a `.bad` name. Both directions hold the whole image in memory:
 * saving builds it before touching the disk, and loading can write the same bytes out as the copy.
 * A count of saves is the only state kept between calls.
 */
#include "save/save_game.hpp"

#include <exception>
#include <vector>

#include "save/world_file.hpp"

namespace Save {
namespace {

// Removes every component of kind T from the front of the dense array, which a removal
// refills from the back; returns the ids that held it.
template <class T>
std::vector<int32_t> remove_all(ECS::World& world) {
  ECS::NormalPool<T>& pool = world.pool<T>();
  std::vector<int32_t> ids;
  while (!pool.is_empty()) {
    // Index 0 is read afresh on each pass: from ids 5, 8, 9 the removals go 5, 9, 8.
    const ECS::Entity e{pool.dense_entities()[0], &world};
    ids.push_back(e.id);
    pool.remove(e);
  }
  return ids;
}

uint64_t saves = 0;

std::string kept_as(const std::string& copy) { return "Испорченный сейв сохранён как " + copy; }

// `error` must hold an exception, since rethrowing a null pointer is undefined; the rethrow is
// what gives access to its type.
std::string message_of(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

void save_game(ECS::World& world, FileSystem& files, const std::string& path) {
  const std::vector<int32_t> quitting = remove_all<QuitEvent>(world);
  remove_all<NewGame>(world);
  const std::vector<uint8_t> image = save(world);
  ++saves;
  replace_file(files, path, image);
  for (int32_t id : quitting) {
    // Counter 0 means the removal freed the entity, so its id cannot be used again and the request
    // gets a new one.
    const ECS::Entity e = world.counter(id) != 0 ? ECS::Entity{id, &world} : world.new_entity();
    e.add(QuitEvent{});
  }
}

StartState load_at_start(ECS::World& world, const LogLine& log, const DescribeFailure& describe,
                         FileSystem& files, const std::string& path) {
  const Resolved file = save_target(files, path);
  if (file.kind == FileKind::kMissing || files.size(file.path) == 0) return StartState::kNewGame;
  const std::vector<uint8_t> image = files.read(file.path);
  std::exception_ptr error;
  try {
    load(world, image);
    return StartState::kLoaded;
  } catch (...) {
    // Kept past the handler, so the logging and the copy below run outside it and may raise on
    // their own.
    error = std::current_exception();
  }
  log("Сейв испорчен: ");
  log(describe ? describe(error) : message_of(error));
  const std::string copy = file.path + ".bad";
  replace_file(files, copy, image);
  log(kept_as(copy));
  return StartState::kUnreadable;
}

uint64_t saves_made() { return saves; }

void mark_new_game(ECS::World& world) { world.new_entity().add(NewGame{}); }

std::optional<std::string> set_aside(FileSystem& files, const std::string& path) {
  const Resolved file = save_target(files, path);
  if (file.kind == FileKind::kMissing) return std::nullopt;
  const std::string copy = file.path + ".bad";
  // The `.bad` name is resolved like the save's own, so a link there is followed, not replaced.
  files.rename(file.path, save_target(files, copy).path);
  return kept_as(copy);
}

}  // namespace Save
