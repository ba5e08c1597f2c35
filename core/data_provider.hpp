#pragma once
// A storage back end for saved records: texts under text keys. Its storage
// operations answer through a callback, at once or later, but always on the
// game thread; ShouldAutoLoad and Name answer at once. A load keeps its back
// end alive until the answers it waits for have come, so a back end that
// holds answers may be kept alive only by them: it must outlast delivering them.

#include <functional>
#include <optional>
#include <string>

namespace Ondravex::Data {

// What a Load found.
struct StoredText {
    // Nothing when the back end holds no text for the key.
    std::optional<std::string> text;
    // The back end could not read the key (a lock, a disk error). This is not
    // "no data": the store may hold progress that must not be saved over.
    bool readFailed = false;
};

class DataProvider {
public:
    using LoadedCallback = std::function<void(StoredText answer)>;
    using ResultCallback = std::function<void(bool succeeded)>;

    virtual ~DataProvider() = default;

    // Whether the record set is built and loaded before the first scene.
    virtual bool ShouldAutoLoad() = 0;
    virtual void Load(const std::string& dataKey, LoadedCallback onLoaded) = 0;
    virtual void Save(const std::string& dataKey, const std::string& dataValue,
                      ResultCallback onSaved) = 0;
    // A back end that cannot tell answers true, so that the Load that follows
    // reports the failed read instead of the record taking it for no data.
    virtual void HasData(const std::string& dataKey, ResultCallback onValidated) = 0;
    virtual void DeleteAll(ResultCallback onCleared) = 0;
    virtual void DeleteData(const std::string& dataKey, ResultCallback onDeleted) = 0;
    // Shown in the start-up messages.
    virtual std::string Name() = 0;
};

}  // namespace Ondravex::Data
