#pragma once
// The back end over the device's key-value store ("Local"). Every operation
// acts at once and answers before it returns; a refused write answers false,
// and a read the store refused is answered as a failed read, not as no data.

#include "core/data_provider.hpp"

namespace Ondravex::Data {

class LocalDataProvider final : public DataProvider {
public:
    bool ShouldAutoLoad() override { return true; }
    // The empty text for an absent key.
    void Load(const std::string& dataKey, LoadedCallback onLoaded) override;
    void Save(const std::string& dataKey, const std::string& dataValue,
              ResultCallback onSaved) override;
    void HasData(const std::string& dataKey, ResultCallback onValidated) override;
    void DeleteAll(ResultCallback onCleared) override;
    void DeleteData(const std::string& dataKey, ResultCallback onDeleted) override;
    std::string Name() override { return "Local"; }
};

}  // namespace Ondravex::Data
