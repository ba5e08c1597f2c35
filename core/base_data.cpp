/*
 * Moves a record between memory and a key-value store, with the answers delivered through
 * callbacks. The overloads without a provider look up the current one and forward to those that
 * take one, or answer the callback themselves when none is set. A load asks whether the key
 * exists, then reads its text, then parses it, and each stage checks that the record still lives.
 * A failed read sets a flag that blocks saving until a later load gets an answer from the store,
 * so stored progress is not overwritten.
 */
#include "core/base_data.hpp"

#include <exception>
#include <memory>
#include <utility>

#include "core/data_provider.hpp"
#include "core/game_data.hpp"
#include "engine/log/log.hpp"
#include "engine/object/ref.hpp"

namespace Ondravex::Data {

namespace {

// The provider current at the call, kept alive for the call's length.
std::shared_ptr<DataProvider> CurrentProvider(const BaseData& record, std::string_view action) {
    // Holding a copy of the pointer keeps the provider alive even if the current one is replaced
    // during the call.
    std::shared_ptr<DataProvider> provider = GameData::DataProvider();
    if (!provider) {
        engine::Log::Error(std::string(record.Key()) + ": no data provider is set, so it was not " +
                           std::string(action));
    }
    return provider;
}

// For a record keyed "Wallet" the text goes to "Wallet.corrupt". The load finishes only once that
// save has answered, and onLoaded runs whether or not the copy was kept.
void KeepUnreadable(DataProvider& provider, const std::string& key, const std::string& text,
                    BaseData::LoadedCallback onLoaded) {
    const std::string keptKey = key + std::string(BaseData::kCorruptSuffix);
    engine::Log::Error(key + ": the stored text could not be read in full; the record keeps its " +
                       "values and the text is kept under \"" + keptKey + "\"");
    provider.Save(keptKey, text, [key, keptKey, onLoaded = std::move(onLoaded)](bool kept) {
        if (!kept) {
            engine::Log::Error(key + ": the unreadable text could not be kept under \"" + keptKey +
                               "\"");
        }
        if (onLoaded) onLoaded();
    });
}

}  // namespace

void BaseData::Save(DataProvider& provider, ResultCallback onSaved) {
    const std::string key(Key());
    // This check comes before ToJson, so a blocked save neither builds the text nor reaches the
    // provider.
    if (storedTextUnread_) {
        engine::Log::Warning(key + ": not saved, since the stored text could not be read in this " +
                             "run and may hold progress this record lacks");
        if (onSaved) onSaved(false);
        return;
    }
    const std::string text = ToJson();
    provider.Save(
        key, text,
        [record = engine::Ref<BaseData>(this), onSaved = std::move(onSaved)](bool stored) {
            // The record may be gone when the answer comes; OnSaved is then skipped, but the
            // caller still hears the result.
            if (stored) {
                if (BaseData* self = record.Get()) self->OnSaved.Invoke();
            }
            if (onSaved) onSaved(stored);
        });
}

void BaseData::Save(ResultCallback onSaved) {
    if (const auto provider = CurrentProvider(*this, "saved")) {
        Save(*provider, std::move(onSaved));
    } else if (onSaved) {
        onSaved(false);
    }
}

void BaseData::Load(std::shared_ptr<DataProvider> provider, LoadedCallback onLoaded) {
    const std::string key(Key());
    if (!provider) {
        engine::Log::Error(key + ": no data provider was given, so it was not loaded");
        if (onLoaded) onLoaded();
        return;
    }
    const engine::Ref<BaseData> record(this);
    // Taken before the capture below moves the pointer away and leaves the parameter empty.
    DataProvider& asked = *provider;
    // Answers may come on a later frame, when another back end is current; the
    // load keeps the one it asked until it has answered.
    asked.HasData(key, [provider = std::move(provider), key, record,
                        onLoaded = std::move(onLoaded)](bool present) mutable {
        BaseData* self = record.Get();
        if (self == nullptr || !present) {
            if (self != nullptr) {
                // The store did answer and holds nothing under the key, so there is no text left
                // to protect and saving is allowed again.
                self->storedTextUnread_ = false;
                self->NoData();
            }
            if (onLoaded) onLoaded();
            return;
        }
        DataProvider& reading = *provider;
        reading.Load(key, [provider = std::move(provider), key, record,
                           onLoaded = std::move(onLoaded)](StoredText answer) mutable {
            BaseData* loaded = record.Get();
            if (loaded == nullptr) {
                if (onLoaded) onLoaded();
                return;
            }
            if (answer.readFailed) {
                loaded->Unread();
                if (onLoaded) onLoaded();
                return;
            }
            // Cleared before parsing: a text that was read but does not parse no longer blocks
            // saving, which is why it is copied to another key below.
            loaded->storedTextUnread_ = false;
            if (!answer.text || answer.text->empty()) {
                loaded->NoData();
                if (onLoaded) onLoaded();
                return;
            }
            const engine::json::ReadResult result = loaded->FromJson(*answer.text);
            // A text that parsed with even one warning is also kept, since the next save would
            // drop whatever was not taken from it.
            if (result.parsed && result.warnings.empty()) {
                if (onLoaded) onLoaded();
                return;
            }
            KeepUnreadable(*provider, key, *answer.text, std::move(onLoaded));
        });
    });
}

void BaseData::Load(LoadedCallback onLoaded) {
    if (auto provider = CurrentProvider(*this, "loaded")) {
        Load(std::move(provider), std::move(onLoaded));
    } else if (onLoaded) {
        onLoaded();
    }
}

void BaseData::Delete(DataProvider& provider, ResultCallback onDeleted) {
    provider.DeleteData(std::string(Key()), std::move(onDeleted));
}

void BaseData::Delete(ResultCallback onDeleted) {
    if (const auto provider = CurrentProvider(*this, "deleted")) {
        Delete(*provider, std::move(onDeleted));
    } else if (onDeleted) {
        onDeleted(false);
    }
}

engine::ListenerToken BaseData::ListenOnSaved(std::function<void()> listener) {
    return OnSaved.AddListener(std::move(listener));
}

void BaseData::UnlistenOnSaved(engine::ListenerToken listener) {
    OnSaved.RemoveListener(listener);
}

void BaseData::NoData() {
    if (noDataInitialized) return;
    // A record's own first values must not stop the other records from loading.
    try {
        OnNoData();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(Key()) +
                           ": filling in its first values failed: " + e.what());
    }
    // Reached after a caught exception too, so a failed OnNoData is not tried again on the next
    // load.
    noDataInitialized = true;
}

void BaseData::Unread() {
    storedTextUnread_ = true;
    engine::Log::Error(std::string(Key()) + ": the store could not be read; the record keeps " +
                       "its values and is not saved over the stored text in this run");
}

}  // namespace Ondravex::Data
