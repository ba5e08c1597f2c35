/*
 * Writes the application version to the label once at start, doing nothing without a label.
 */
#include "shell/version_text.hpp"

#include "engine/app/application.hpp"
#include "engine/object/game_object.hpp"
#include "engine/ui/text.hpp"

void VersionText::Start() {
    if (!text) text = GetComponent<engine::Text>();
    if (engine::Text* label = text.Get()) label->text = "v" + engine::Application::version();
}
