/*
 * Routes each text request to the look-up installed for that exact shape of call, chosen by group,
 * language and arguments. Each Localize method tests only its own look-up, with no fallback
 * between them: with KeyValue installed but KeyGroupValue empty, Localize translates while
 * LocalizeGroup still answers the key. The look-ups are static and shared by the whole program,
 * and the reset hook empties them, so they have to be installed after it has run.
 */
#include "core/ondravex_localizer.hpp"

#include "core/composite_format.hpp"
#include "engine/app/startup_hooks.hpp"

namespace Ondravex {

namespace {

// A look-up added to the class needs its own line here, or it outlives the reset.
const engine::StaticReset kResetHooks([] {
    OndravexLocalizer::KeyValue = nullptr;
    OndravexLocalizer::KeyValueParam = nullptr;
    OndravexLocalizer::KeyGroupValue = nullptr;
    OndravexLocalizer::KeyGroupValueParam = nullptr;
    OndravexLocalizer::TargetedKeyValue = nullptr;
    OndravexLocalizer::TargetedKeyValueParam = nullptr;
    OndravexLocalizer::TargetedKeyGroupValue = nullptr;
    OndravexLocalizer::TargetedKeyGroupValueParam = nullptr;
});

}  // namespace

std::string OndravexLocalizer::NotFound(std::string_view key) {
    std::string text(kTranslationNotFound);
    text += key;
    return text;
}

std::string OndravexLocalizer::Localize(const std::string& key) {
    return KeyValue ? KeyValue(key) : key;
}

std::string OndravexLocalizer::Localize(const std::string& key, const Args& args) {
    // With no look-up, the key itself serves as the format text for args.
    return KeyValueParam ? KeyValueParam(key, args) : CompositeFormat(key, args);
}

// Without a look-up the group is dropped and the bare key is answered, so MoneyData's name is then
// "Money".
std::string OndravexLocalizer::LocalizeGroup(const std::string& key, const std::string& group) {
    return KeyGroupValue ? KeyGroupValue(key, group) : key;
}

std::string OndravexLocalizer::LocalizeGroup(const std::string& key, const std::string& group,
                                             const Args& args) {
    return KeyGroupValueParam ? KeyGroupValueParam(key, group, args) : CompositeFormat(key, args);
}

std::string OndravexLocalizer::LocalizeTo(const std::string& key,
                                          const std::string& languageIdentifier) {
    // The language has no effect until a look-up is installed.
    return TargetedKeyValue ? TargetedKeyValue(key, languageIdentifier) : key;
}

std::string OndravexLocalizer::LocalizeTo(const std::string& key,
                                          const std::string& languageIdentifier, const Args& args) {
    return TargetedKeyValueParam ? TargetedKeyValueParam(key, languageIdentifier, args)
                                 : CompositeFormat(key, args);
}

std::string OndravexLocalizer::LocalizeGroupTo(const std::string& key, const std::string& group,
                                               const std::string& languageIdentifier) {
    return TargetedKeyGroupValue ? TargetedKeyGroupValue(key, group, languageIdentifier) : key;
}

std::string OndravexLocalizer::LocalizeGroupTo(const std::string& key, const std::string& group,
                                               const std::string& languageIdentifier,
                                               const Args& args) {
    return TargetedKeyGroupValueParam
               ? TargetedKeyGroupValueParam(key, group, languageIdentifier, args)
               : CompositeFormat(key, args);
}

}  // namespace Ondravex
