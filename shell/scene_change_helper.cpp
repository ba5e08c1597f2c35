/*
 * Draws each button before judging its press, so the open scene's button stays visible but loads
 * nothing.
 */
#include "shell/scene_change_helper.hpp"

#include "engine/gui/gui.hpp"
#include "engine/scene/scene_manager.hpp"

void SceneChangeHelper::OnGUI() {
    for (const SceneButton& button : kButtons) {
        if (!engine::GUI::Button(button.position, button.label)) continue;
        if (engine::SceneManager::GetActiveScene().buildIndex() == button.buildIndex) continue;
        engine::SceneManager::LoadScene(button.buildIndex);
    }
}
