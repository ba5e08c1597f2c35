/*
 * A static object registers GameFishItem under its type tag at start-up.
 */
#include "fishing/game_fish_item.hpp"

#include "storage/item_content.hpp"

namespace {

const Ondravex::Storage::ItemTypeRegistration<GameFishItem> kRegistration("GameFishItem");

}  // namespace
