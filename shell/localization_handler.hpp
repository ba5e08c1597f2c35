#pragma once
// Connects every text look-up of the game to the localization service: the
// framework localizer's eight hooks, the dialogue runner's four and the
// quest manager's two, installed once before the first scene.

class LocalizationHandler {
public:
    // The start-up hook. Each installed hook answers the miss text
    // ("Translation Not Found : " + key) when the table or the entry is missing.
    static void HandleLocalization();
};
