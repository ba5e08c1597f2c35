#pragma once
// The game's own fish, as the content authors list them. In an items file,
// under the type tag "GameFishItem":
//   {"type": "GameFishItem", "Key": "Sardine", "Name": "Sardine", "Price": 7,
//    "Icon": "Icon_Sardine", "MaxStack": 16, "Tag": "Fish"}
// The fish chest labels its slots with the sale price of fish of this kind,
// and the fish seller asks the chest for items of this kind.

#include "fishing/fish_item.hpp"

class GameFishItem
    : public Ondravex::Storage::ItemClass<GameFishItem, Ondravex::Fishing::FishItem> {};
