#pragma once
// Puts the language version of the opening cutscene on its timeline player
// and plays it: English when the saved locale names English, Indonesian otherwise.

#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "engine/timeline/playable_director.hpp"

class FirstCutsceneLocalizer : public engine::Behaviour {
public:
    engine::Ref<engine::TimelineAsset> EnglishCutscene;
    engine::Ref<engine::TimelineAsset> IndonesianCutscene;

    void Awake() override;
};
