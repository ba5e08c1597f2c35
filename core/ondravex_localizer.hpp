#pragma once
// The one door from a text key to the text of the current language. It holds
// no tables: the game installs eight look-ups at start-up, and until it does
// every call answers the key itself, formatted with its arguments.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Ondravex {

class OndravexLocalizer {
public:
    using Args = std::vector<std::string>;

    // The look-ups; an empty one means "not installed". group names a string
    // table, languageIdentifier a language other than the current one ("en", "id").
    static inline std::function<std::string(const std::string& key)> KeyValue;
    static inline std::function<std::string(const std::string& key, const Args& args)>
        KeyValueParam;
    static inline std::function<std::string(const std::string& key, const std::string& group)>
        KeyGroupValue;
    static inline std::function<std::string(const std::string& key, const std::string& group,
                                            const Args& args)>
        KeyGroupValueParam;
    static inline std::function<std::string(const std::string& key,
                                            const std::string& languageIdentifier)>
        TargetedKeyValue;
    static inline std::function<std::string(
        const std::string& key, const std::string& languageIdentifier, const Args& args)>
        TargetedKeyValueParam;
    static inline std::function<std::string(const std::string& key, const std::string& group,
                                            const std::string& languageIdentifier)>
        TargetedKeyGroupValue;
    static inline std::function<std::string(const std::string& key, const std::string& group,
                                            const std::string& languageIdentifier,
                                            const Args& args)>
        TargetedKeyGroupValueParam;

    // What an installed look-up answers for an entry that no table holds.
    static constexpr std::string_view kTranslationNotFound = "Translation Not Found : ";
    static std::string NotFound(std::string_view key);

    // An installed look-up's answer is returned as it is: formatting it with
    // the arguments is the look-up's own task.
    static std::string Localize(const std::string& key);
    static std::string Localize(const std::string& key, const Args& args);
    static std::string LocalizeGroup(const std::string& key, const std::string& group);
    static std::string LocalizeGroup(const std::string& key, const std::string& group,
                                     const Args& args);
    static std::string LocalizeTo(const std::string& key, const std::string& languageIdentifier);
    static std::string LocalizeTo(const std::string& key, const std::string& languageIdentifier,
                                  const Args& args);
    static std::string LocalizeGroupTo(const std::string& key, const std::string& group,
                                       const std::string& languageIdentifier);
    static std::string LocalizeGroupTo(const std::string& key, const std::string& group,
                                       const std::string& languageIdentifier, const Args& args);
};

}  // namespace Ondravex
