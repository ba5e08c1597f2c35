#pragma once
// The record set: one object of every saved record type, in the fixed order
// of the table the game hands over, saved, loaded and deleted through the
// current DataProvider. The class also holds the current set (Main), the back
// end and that table.

#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/base_data.hpp"
#include "core/data_provider.hpp"
#include "engine/event/event.hpp"
#include "engine/object/type_name.hpp"

namespace Ondravex::Data {

class GameData : public std::enable_shared_from_this<GameData> {
public:
    using RecordFactory = std::unique_ptr<BaseData> (*)();
    using ResultCallback = std::function<void(bool succeeded)>;
    using LoadedCallback = std::function<void()>;

    // With overrideMain the set becomes Main before its records are made. Each
    // record is registered in Instance (while the game runs) and relays its
    // OnSaved to OnSavedData.
    static std::shared_ptr<GameData> Create(bool overrideMain,
                                            std::span<const RecordFactory> recordTypes);
    // A fresh set of every record type; its records replace the old ones in Instance.
    static std::shared_ptr<GameData> GetNewInstance(bool overrideMain);

    // The record types of every new set, in their fixed order. The game hands
    // its table over while the program starts, before any start-up hook runs;
    // the framework knows no record type of the game's.
    static void SetRecordTypes(std::span<const RecordFactory> recordTypes);
    static std::span<const RecordFactory> RecordTypes();

    // The current set: none until one is built with overrideMain.
    static std::shared_ptr<GameData>& Main();
    // The current back end: none until a start-up hook sets one.
    static std::shared_ptr<Data::DataProvider>& DataProvider();

    // The start-up hook before the first scene: the local store when no back
    // end is set, then, when the back end asks for it, a new Main, loaded.
    static void Init();

    const std::vector<std::unique_ptr<BaseData>>& GetDatas() const { return Datas; }

    // Saves every record in order. When every record has answered, OnSavedAll
    // is raised, then onSaved hears whether every save succeeded.
    void SaveAllData(ResultCallback onSaved = {});
    // Loads every record in order; onLoaded runs once every record has
    // answered. A stored text never stops it, and nothing thrown while a
    // record loads escapes: it is logged and the record counts as answered.
    void LoadAllData(LoadedCallback onLoaded = {});
    void DeleteData(const std::string& key, ResultCallback onDeleted = {});
    void DeleteAllData(ResultCallback onDeleted = {});

    // The first record that is a T; std::out_of_range when there is none.
    template <class T>
    T& GetData() const;
    template <class T>
    void SaveData(ResultCallback onSaved = {}) const {
        GetData<T>().Save(std::move(onSaved));
    }

    // The same on Main; std::out_of_range while there is no Main.
    template <class T>
    static T& Get() {
        return RequireMain().GetData<T>();
    }
    template <class T>
    static void Save(ResultCallback onSaved = {}) {
        RequireMain().SaveData<T>(std::move(onSaved));
    }
    static void SaveAll(ResultCallback onSaved = {});
    static void LoadAll(LoadedCallback onLoaded = {});
    static void Delete(const std::string& key, ResultCallback onDeleted = {});
    static void DeleteAll(ResultCallback onDeleted = {});

    engine::ListenerToken ListenOnAllDataSaved(std::function<void()> listener);
    void UnListenOnAllDataSaved(engine::ListenerToken listener);
    engine::ListenerToken ListenOnDataSaved(std::function<void(BaseData&)> listener);
    void UnlistenOnDataSaved(engine::ListenerToken listener);

    std::vector<std::unique_ptr<BaseData>> Datas;
    // Raised when a save-all of this set has heard from every record.
    engine::Event<> OnSavedAll;
    // Raised whenever one of this set's records was saved, by whoever saved it.
    engine::Event<BaseData&> OnSavedData;

    // Only Create makes sets, so that every set is shared and replies can tell
    // whether it still exists.
    struct ConstructionKey {
    private:
        friend class GameData;
        ConstructionKey() = default;
    };
    explicit GameData(ConstructionKey) {}

private:
    static GameData& RequireMain();
    void Build(std::span<const RecordFactory> recordTypes);
};

// The factory of one record type, for the table of record types.
template <class T>
std::unique_ptr<BaseData> MakeRecord() {
    return std::make_unique<T>();
}

template <class T>
T& GameData::GetData() const {
    for (const auto& record : Datas) {
        if (auto* typed = dynamic_cast<T*>(record.get())) return *typed;
    }
    throw std::out_of_range("The record set holds no " + engine::SimpleTypeName<T>());
}

}  // namespace Ondravex::Data
