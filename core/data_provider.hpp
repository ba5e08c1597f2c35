#pragma once
// A storage back end for saved records: texts under text keys. Its storage
// operations answer through a callback, at once or later, but always on the
// game thread; ShouldAutoLoad and Name answer at once.

#include <functional>
#include <optional>
#include <string>

namespace Ondravex::Data {

class DataProvider {
public:
    // Nothing (std::nullopt) when the back end holds no text for the key.
    using LoadedCallback = std::function<void(std::optional<std::string> text)>;
    using ResultCallback = std::function<void(bool succeeded)>;

    virtual ~DataProvider() = default;

    // Whether the record set is built and loaded before the first scene.
    virtual bool ShouldAutoLoad() = 0;
    virtual void Load(const std::string& dataKey, LoadedCallback onLoaded) = 0;
    virtual void Save(const std::string& dataKey, const std::string& dataValue,
                      ResultCallback onSaved) = 0;
    virtual void HasData(const std::string& dataKey, ResultCallback onValidated) = 0;
    virtual void DeleteAll(ResultCallback onCleared) = 0;
    virtual void DeleteData(const std::string& dataKey, ResultCallback onDeleted) = 0;
    // Shown in the start-up messages.
    virtual std::string Name() = 0;
};

}  // namespace Ondravex::Data
