/*
 * Builds sets of saved records and passes save, load and delete requests on to the records or to
 * the current data provider. Init settles the provider and, if that provider asks for it, builds
 * the main set through GetNewInstance, Create and Build, then loads it; the type table must be
 * handed over before that. Save-all and load-all ask the records in order and count the answers in
 * a shared Replies, so an answer may come at once or later.
 */
#include "core/game_data.hpp"

#include <exception>
#include <utility>

#include "core/instance.hpp"
#include "core/local_data_provider.hpp"
#include "engine/app/application.hpp"
#include "engine/app/startup_hooks.hpp"
#include "engine/log/log.hpp"
#include "engine/object/object.hpp"

namespace Ondravex::Data {

namespace {

struct ClassWide {
    // Made after the object table, so that at exit the records of Main are
    // gone before the table they are entered in.
    ClassWide() { engine::ObjectTable::Resolve(0, 0); }
    std::shared_ptr<GameData> main;
    std::shared_ptr<Data::DataProvider> provider;
};

ClassWide& State() {
    static ClassWide state;
    return state;
}

// Kept apart from the class-wide state that the test reset clears: the table
// is the game's own, handed over once when the program starts.
std::span<const GameData::RecordFactory>& HandedTypes() {
    // A view only: the array behind it belongs to the caller and must outlive every later
    // GetNewInstance.
    static std::span<const GameData::RecordFactory> types;
    return types;
}

const engine::StaticReset kResetClassWide([] {
    State().main.reset();
    State().provider.reset();
});

const engine::StartupHook kInit(engine::StartupPhase::BeforeFirstSceneLoad,
                                [] { GameData::Init(); });

// Counts the answers of one save-all or load-all.
struct Replies {
    std::size_t expected = 0;
    std::size_t received = 0;
    bool allSucceeded = true;
};

// Returns a share of its own, so the provider outlives the call even if it is replaced meanwhile.
// On null the error is already logged, but the caller still has to answer its callback.
std::shared_ptr<Data::DataProvider> CurrentProvider(std::string_view action) {
    std::shared_ptr<Data::DataProvider> provider = GameData::DataProvider();
    if (!provider)
        engine::Log::Error("No data provider is set, so nothing was " + std::string(action));
    return provider;
}

}  // namespace

std::shared_ptr<GameData>& GameData::Main() {
    return State().main;
}

std::shared_ptr<Data::DataProvider>& GameData::DataProvider() {
    return State().provider;
}

std::shared_ptr<GameData> GameData::Create(bool overrideMain,
                                           std::span<const RecordFactory> recordTypes) {
    auto set = std::make_shared<GameData>(ConstructionKey{});
    // Done before Build, so a record factory that asks for Main gets this set, holding just the
    // records made so far.
    if (overrideMain) Main() = set;
    set->Build(recordTypes);
    return set;
}

std::shared_ptr<GameData> GameData::GetNewInstance(bool overrideMain) {
    if (RecordTypes().empty()) {
        engine::Log::Error("No record types were handed over, so the new record set is empty");
    }
    return Create(overrideMain, RecordTypes());
}

void GameData::SetRecordTypes(std::span<const RecordFactory> recordTypes) {
    HandedTypes() = recordTypes;
}

std::span<const GameData::RecordFactory> GameData::RecordTypes() {
    return HandedTypes();
}

void GameData::Build(std::span<const RecordFactory> recordTypes) {
    // Weak, because the set owns the records and they own the listeners: a shared pointer in the
    // listener would close a cycle, and the set would never be freed.
    const std::weak_ptr<GameData> set = weak_from_this();
    Datas.reserve(recordTypes.size());
    for (const RecordFactory make : recordTypes) {
        std::unique_ptr<BaseData> record = make();
        // Moving the unique_ptr into Datas below leaves the record at this same address.
        BaseData* relayed = record.get();
        // The listener lives in the record, so the record is alive whenever it runs.
        record->OnSaved.AddListener([set, relayed] {
            if (const auto owner = set.lock()) owner->OnSavedData.Invoke(*relayed);
        });
        // Instance::Set throws outside play, hence the test.
        if (engine::Application::isPlaying()) Instance::Set(*record);
        Datas.push_back(std::move(record));
    }
}

void GameData::Init() {
    if (!DataProvider()) DataProvider() = std::make_shared<LocalDataProvider>();
    // Without auto-load no main set is made here, so Get throws and SaveAll answers false until
    // one is built.
    if (!DataProvider()->ShouldAutoLoad()) return;
    GetNewInstance(true);
    Main()->LoadAllData();
}

void GameData::SaveAllData(ResultCallback onSaved) {
    // A listener may replace this set while it saves; it lasts until the loop ends.
    const std::shared_ptr<GameData> keepAlive = shared_from_this();
    const auto replies = std::make_shared<Replies>(Replies{.expected = Datas.size()});
    const std::weak_ptr<GameData> set = keepAlive;
    for (std::size_t i = 0; i < replies->expected; ++i) {
        Datas[i]->Save([replies, set, onSaved](bool stored) {
            if (!stored) replies->allSucceeded = false;
            // With three records of which the second fails, the first two answers return here; the
            // third goes on, and onSaved hears false.
            if (++replies->received != replies->expected) return;
            // The reply holds the set weakly. If the set is gone by the last answer, the event is
            // skipped but onSaved still runs.
            if (const auto owner = set.lock()) owner->OnSavedAll.Invoke();
            if (onSaved) onSaved(replies->allSucceeded);
        });
    }
}

void GameData::LoadAllData(LoadedCallback onLoaded) {
    // The loop works on references into Datas, which must not go away if a callback replaces Main.
    const std::shared_ptr<GameData> keepAlive = shared_from_this();
    const auto replies = std::make_shared<Replies>(Replies{.expected = Datas.size()});
    for (std::size_t i = 0; i < replies->expected; ++i) {
        BaseData& record = *Datas[i];
        // Shared by the copies of reply. Load may answer and then throw, and the handler answers
        // again: without the flag, the first of two records could bring the count to 2 before the
        // second was asked.
        const auto answered = std::make_shared<bool>(false);
        auto reply = [replies, answered, onLoaded] {
            if (*answered) return;
            *answered = true;
            if (++replies->received == replies->expected && onLoaded) onLoaded();
        };
        // A fault while one record loads must not stop the others.
        try {
            record.Load(reply);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(record.Key()) + ": loading failed: " + e.what());
            reply();
        } catch (...) {
            engine::Log::Error(std::string(record.Key()) + ": loading failed");
            reply();
        }
    }
}

void GameData::DeleteData(const std::string& key, ResultCallback onDeleted) {
    Delete(key, std::move(onDeleted));
}

void GameData::DeleteAllData(ResultCallback onDeleted) {
    DeleteAll(std::move(onDeleted));
}

// The reference carries no share of the set, so do not keep it past a change of Main.
GameData& GameData::RequireMain() {
    if (!Main()) throw std::out_of_range("No record set has been made the main one yet");
    return *Main();
}

void GameData::SaveAll(ResultCallback onSaved) {
    if (Main()) {
        Main()->SaveAllData(std::move(onSaved));
        return;
    }
    engine::Log::Error("No record set has been made the main one yet, so nothing was saved");
    if (onSaved) onSaved(false);
}

// With no main set the callback still runs, so a caller waiting on it goes on; only the log tells
// that nothing was loaded.
void GameData::LoadAll(LoadedCallback onLoaded) {
    if (Main()) {
        Main()->LoadAllData(std::move(onLoaded));
        return;
    }
    engine::Log::Error("No record set has been made the main one yet, so nothing was loaded");
    if (onLoaded) onLoaded();
}

// Needs a provider but no main set, and does not itself touch the records in memory.
void GameData::Delete(const std::string& key, ResultCallback onDeleted) {
    if (const auto provider = CurrentProvider("deleted")) {
        provider->DeleteData(key, std::move(onDeleted));
    } else if (onDeleted) {
        onDeleted(false);
    }
}

void GameData::DeleteAll(ResultCallback onDeleted) {
    if (const auto provider = CurrentProvider("deleted")) {
        provider->DeleteAll(std::move(onDeleted));
    } else if (onDeleted) {
        onDeleted(false);
    }
}

// Listeners belong to this one set: a new main set starts without them. Removal needs the returned
// token.
engine::ListenerToken GameData::ListenOnAllDataSaved(std::function<void()> listener) {
    return OnSavedAll.AddListener(std::move(listener));
}

void GameData::UnListenOnAllDataSaved(engine::ListenerToken listener) {
    OnSavedAll.RemoveListener(listener);
}

engine::ListenerToken GameData::ListenOnDataSaved(std::function<void(BaseData&)> listener) {
    return OnSavedData.AddListener(std::move(listener));
}

void GameData::UnlistenOnDataSaved(engine::ListenerToken listener) {
    OnSavedData.RemoveListener(listener);
}

}  // namespace Ondravex::Data
